// The creature's progress as tables: when an evolution is due and what the
// bar shows, the gains and their doubling after an ending, entering a form,
// the forms reached and what an ending writes.
#include "RulesWorld.h"

#include "play/FoodReturns.h"
#include "play/Progress.h"
#include "save/SaveKeys.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace rules_test {
namespace {

// The experience is a float and the goal an int. Only the whole part decides whether an evolution
// is due, while the bar shows the fraction too.
struct BarRow {
    const char* name;
    float experience;
    int goal;
    bool due;
    float shown;
    float percentage;
};

// At 99.9 of 100 the whole part is 99, so nothing is due, yet 99.9 is shown. The shown value is
// the smaller of experience and goal, hence -1 for a goal of -1. A goal of 0 or less gives a full
// bar rather than a division by it. An experience of 3.0e38 does not fit an int, and converting it
// would be undefined, so it has to be handled before any such conversion.
const BarRow kBars[] = {
    {"nothing yet", 0.0f, 100, false, 0.0f, 0.0f},
    {"a part on the way", 37.5f, 100, false, 37.5f, 37.5f},
    {"only the whole part counts", 99.9f, 100, false, 99.9f, 99.9f},
    {"the goal reached", 100.0f, 100, true, 100.0f, 100.0f},
    {"beyond the goal shows the goal and a full bar", 250.0f, 100, true, 100.0f, 100.0f},
    // A goal of 0 is reached at once, so its bar is full (in the main scene
    // and the bonus stage alike).
    {"a zero goal is reached and full", 0.0f, 0, true, 0.0f, 100.0f},
    {"a negative goal from a broken list likewise", 5.0f, -1, true, -1.0f, 100.0f},
    // Far beyond any int: still due, and the bar simply full.
    {"an imported experience near the float limit", 3.0e38f, 100, true, 100.0f, 100.0f},
};

class EvolutionDue : public ::testing::TestWithParam<BarRow> {
protected:
    RulesWorld world;
};

TEST_P(EvolutionDue, IsDueOnceTheWholePartReachesTheGoalAndNeverShowsMoreThanIt) {
    const BarRow& row = GetParam();
    EXPECT_EQ(Progress::isEvolutionDue(row.experience, row.goal), row.due) << row.name;
    EXPECT_FLOAT_EQ(Progress::shownExperience(row.experience, row.goal), row.shown) << row.name;
    EXPECT_FLOAT_EQ(Progress::barPercentage(row.experience, row.goal), row.percentage) << row.name;
    SaveKeys::experience().set(row.experience);
    // This overload takes the experience from the store and must agree with the one that is given
    // it.
    EXPECT_EQ(Progress::isEvolutionDue(row.goal), row.due) << row.name << " (saved)";
}

INSTANTIATE_TEST_SUITE_P(Bar, EvolutionDue, ::testing::ValuesIn(kBars));

// The gain is the amount before doubling; after is the total that ends up saved.
struct GainRow {
    const char* name;
    bool endingReached;
    float before;
    float gain;
    float after;
};

const GainRow kGains[] = {
    {"a food before any ending", false, 0.0f, 2.5f, 2.5f},
    {"a food after an ending counts double", true, 0.0f, 2.5f, 5.0f},
    {"a big gain of 7 after an ending gives 14", true, 10.0f, 7.0f, 24.0f},
    {"added to what is there", false, 10.0f, 7.0f, 17.0f},
    {"an awake food (1.5 times 10) after an ending", true, 0.0f, 15.0f, 30.0f},
};

class ProgressGain : public ::testing::TestWithParam<GainRow> {
protected:
    RulesWorld world;
};

// The flag saved in the store decides the doubling inside gain(), so it is set first. Only the
// gain is doubled, never what was there: 10 and a gain of 7 make 10 + 14 = 24.
TEST_P(ProgressGain, AddsTheGainDoubledOnceAnEndingHasBeenReached) {
    const GainRow& row = GetParam();
    SaveKeys::endingReached().set(row.endingReached);
    SaveKeys::experience().set(row.before);
    // counted() works on its arguments alone and gain() on the store; checking both against one
    // row keeps them in step.
    EXPECT_FLOAT_EQ(Progress::counted(row.gain, row.endingReached), row.after - row.before) << row.name;
    Progress::gain(row.gain);
    EXPECT_FLOAT_EQ(Progress::experience(), row.after) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Gains, ProgressGain, ::testing::ValuesIn(kGains));

class ProgressTest : public ::testing::Test {
protected:
    // Each food is put 30 s or more into the future on top of the first-run values, so a test can
    // tell that entering a form really cleared the return times.
    void SetUp() override {
        SaveKeys::writeFirstRun();
        for (int slot = 0; slot < FoodReturns::kSlots; ++slot)
            SaveKeys::foodReturn(slot).set(at(30 + slot));
    }
    RulesWorld world;
};

// The experience starts above zero and one story is marked as shown, so that what is reset and
// what is kept can both be seen.
TEST_F(ProgressTest, EnteringAFormReachesItAndStartsItWithNoExperienceAndEveryFood) {
    SaveKeys::experience().set(57.5f);
    SaveKeys::storyShown(1).set(true);
    Progress::enterForm(2);
    EXPECT_EQ(Progress::form(), 2);
    EXPECT_FLOAT_EQ(Progress::experience(), 0.0f);
    EXPECT_TRUE(SaveKeys::formReached(2).get());
    // The test never marks form 1 itself; it counts as reached from the first-run values on.
    EXPECT_TRUE(SaveKeys::formReached(1).get());
    for (int slot = 0; slot < FoodReturns::kSlots; ++slot)
        EXPECT_EQ(SaveKeys::foodReturn(slot).get(), engine::UnixTime{}) << "food " << slot;
    EXPECT_TRUE(Progress::isStoryShown(1)) << "the stories of this playthrough carry over";
    EXPECT_FALSE(Progress::isStoryShown(2));
    EXPECT_EQ(Progress::reachedForms(), 2);
}

// 0 and 13 lie just outside the valid 1 to 12. The keys must not be stored at all, and the count
// stays at the one form of a first run.
TEST_F(ProgressTest, OnlyTheTwelveFormsCanBeReached) {
    Progress::markReached(0);
    Progress::markReached(13);
    EXPECT_FALSE(SaveKeys::formReached(0).isStored());
    EXPECT_FALSE(SaveKeys::formReached(13).isStored());
    EXPECT_EQ(Progress::reachedForms(), 1);
}

TEST_F(ProgressTest, AStoryShownIsKeptForThePlaythrough) {
    EXPECT_FALSE(Progress::isStoryShown(3));
    Progress::markStoryShown(3);
    EXPECT_TRUE(Progress::isStoryShown(3));
    EXPECT_TRUE(SaveKeys::storyShown(3).get());
}

// Forms 1 to 10 are reached beforehand and the ending adds 11, so 12 is the only one missing: the
// count is 11 and not all forms are reached.
TEST_F(ProgressTest, AnEndingRecordsItselfStartsAgainAtFormOneAndDoublesEveryLaterGain) {
    for (int form = 1; form <= 9; ++form) SaveKeys::formReached(form).set(true);
    SaveKeys::formReached(10).set(true);  // an earlier playthrough's ending
    SaveKeys::endingSeen(10).set(true);
    SaveKeys::form().set(11);
    SaveKeys::experience().set(120.0f);
    for (int form = 1; form <= 11; ++form) SaveKeys::storyShown(form).set(true);
    SaveKeys::items().set(2);

    Progress::recordEnding(11);

    EXPECT_EQ(Progress::form(), 1);
    EXPECT_FLOAT_EQ(Progress::experience(), 0.0f);
    EXPECT_TRUE(SaveKeys::endingReached().get());
    EXPECT_TRUE(SaveKeys::formReached(11).get());
    EXPECT_TRUE(SaveKeys::endingSeen(11).get());
    EXPECT_TRUE(SaveKeys::endingSeen(10).get()) << "endings seen carry over";
    EXPECT_FALSE(SaveKeys::endingSeen(12).get());
    EXPECT_EQ(Progress::reachedForms(), 11) << "forms reached carry over";
    EXPECT_FALSE(Progress::allFormsReached());
    // The ending clears the stories of all twelve forms, unlike entering a form, which keeps them.
    for (int form = 1; form <= 12; ++form) EXPECT_FALSE(Progress::isStoryShown(form)) << form;
    for (int slot = 0; slot < FoodReturns::kSlots; ++slot)
        EXPECT_EQ(SaveKeys::foodReturn(slot).get(), engine::UnixTime{}) << "food " << slot;
    EXPECT_EQ(SaveKeys::items().get(), 2) << "what the ending does not list carries over";

    // The next playthrough's gains count double.
    Progress::gain(2.5f);
    EXPECT_FLOAT_EQ(Progress::experience(), 5.0f);
}

// Form 12 is not marked here by hand; recordEnding() has to mark it itself for the set to be
// complete.
TEST_F(ProgressTest, TheLastMissingFinalFormReachesAllTwelve) {
    for (int form = 1; form <= 11; ++form) SaveKeys::formReached(form).set(true);
    Progress::recordEnding(12);
    EXPECT_TRUE(Progress::allFormsReached());
}

// Compares only the keys and their order, without applying the writes; the values are covered by
// the tests that call recordEnding().
TEST(ProgressEnding, WritesTheEndingThenEntersTheFirstFormAsAnEvolutionWould) {
    RulesWorld world;
    std::vector<std::string> keys;
    for (const engine::StoredEntry& write : Progress::endingWrites(10)) keys.push_back(write.key);
    std::vector<std::string> expected{SaveKeys::formReached(10).key(), SaveKeys::endingSeen(10).key()};
    for (int form = 1; form <= 12; ++form) expected.push_back(SaveKeys::storyShown(form).key());
    expected.push_back(SaveKeys::endingReached().key());
    // The closing entries are taken from enteringWrites(1) instead of being listed, so a key added
    // to entering a form is expected of an ending too.
    for (const engine::StoredEntry& write : Progress::enteringWrites(1)) expected.push_back(write.key);
    EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace rules_test
