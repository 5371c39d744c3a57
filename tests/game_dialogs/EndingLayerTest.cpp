// The ending of a play-through with the real narration layer: what it writes
// and in which order, the black screen under the narrations, the final
// form's narration, the 5 s of black after each, the grand ending once all
// twelve forms have been reached, and "CLOSEENDING" at the end.
#include "StoryWorld.h"
#include "app/Events.h"

#include "dialogs/EndingLayer.h"
#include "dialogs/NarrationLayer.h"
#include "save/SaveKeys.h"

#include "engine/storage/KeyValueStore.h"

namespace story_test {
namespace {

// Runs the ending together with a real narration layer in one world, so that the two layers
// advance each other through events: the ending asks for a narration, the narration reports its
// close, and the ending then waits in black before going on. Tests fill the save store first, call
// open(), and check the store at once, since the writes belong to the opening itself. After that
// they step the world and read the event log, whose frame numbers are used to measure the pauses.
class EndingTest : public ::testing::Test {
protected:
    // The world receives its narration list when it is constructed, before either layer is
    // created.
    EndingTest() : world({shortNarrations()}) {
        narration = world.add(NarrationLayer::create());
        ending = world.add(EndingLayer::create());
    }
    // The store at the end of a play-through in `form`, with `reached` forms
    // (and their endings) reached before.
    void arriveAt(int form, const std::vector<int>& reached) {
        // All twelve reached flags are cleared first, so only the forms named by the caller count
        // towards the grand ending. The stories are marked as shown so that their clearing by the
        // ending can be seen.
        for (int n = 1; n <= 12; ++n) {
            SaveKeys::formReached(n).set(false);
            SaveKeys::storyShown(n).set(true);
        }
        for (int n : reached) SaveKeys::formReached(n).set(true);
        // The form being played counts as reached too. A caller therefore need not list it, and
        // listing it does no harm.
        SaveKeys::formReached(form).set(true);
        SaveKeys::form().set(form);
        SaveKeys::experience().set(2700.0f);
        // Six distinct times, 100 to 105 s after the clock's start. None equals the empty time the
        // ending must leave behind, so a slot that was skipped would show.
        for (int food = 0; food < 6; ++food)
            SaveKeys::foodReturn(food).set(testsupport::kClockStart + engine::Seconds{100 + food});
        SaveKeys::flush();
    }
    std::vector<std::string> narrations() const {
        std::vector<std::string> names;
        // Keeps the order of posting, which is what the rows compare. Each "OPENNARRATION" must
        // carry a string, otherwise std::get throws and the test fails.
        for (const testsupport::SeenEvent& event : world.events())
            if (event.name == "OPENNARRATION") names.push_back(std::get<std::string>(event.payload));
        return names;
    }
    // Frames between the n-th (from 0) posts of two events.
    long framesBetween(const std::string& first, int firstIndex, const std::string& second, int secondIndex) const {
        // Frames start at -1 to mean "not found", and the result is -1 when either post is
        // missing. That is far from the pause expected, so a lost event fails the comparison.
        long a = -1;
        long b = -1;
        int seenFirst = 0;
        int seenSecond = 0;
        for (const testsupport::SeenEvent& event : world.events()) {
            // The counter moves only when the name matches, because && stops early. For index 1,
            // the first match compares 0 with 1 and is passed over, and the second compares 1 with
            // 1 and is taken.
            if (event.name == first && seenFirst++ == firstIndex) a = event.frame;
            if (event.name == second && seenSecond++ == secondIndex) b = event.frame;
        }
        return a < 0 || b < 0 ? -1 : b - a;
    }

    World world;
    NarrationLayer* narration = nullptr;
    EndingLayer* ending = nullptr;
};

// One play-through's ending: the forms reached before, and the narrations
// that follow (the grand ending's once all twelve are reached).
struct EndingRow {
    const char* label;
    int form;
    // May include the form itself, as in the row where form 10 ends a second time.
    std::vector<int> reachedBefore;
    std::vector<std::string> narrations;
};

class PlayThroughEnding : public EndingTest, public ::testing::WithParamInterface<EndingRow> {};

TEST_P(PlayThroughEnding, RecordsItPlaysItsNarrationsOverBlackAndReturnsToFormOne) {
    const EndingRow& row = GetParam();
    arriveAt(row.form, row.reachedBefore);
    SaveKeys::items().set(2);
    // For the rows that end in form 10 this is left false, so the check after opening proves that
    // opening set it.
    SaveKeys::endingSeen(10).set(row.form != 10 && !row.reachedBefore.empty());

    ending->open(false);
    // No frame has run yet, so everything checked from here to the loop is written inside open().
    // The saved form is already 1, yet the narration still belongs to the form just played, so the
    // ending has to take that form before it resets the store.
    EXPECT_TRUE(SaveKeys::formReached(row.form).get());
    EXPECT_TRUE(SaveKeys::endingSeen(row.form).get());
    EXPECT_EQ(SaveKeys::form().get(), 1);
    EXPECT_TRUE(SaveKeys::endingReached().get());
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 0.0f);
    for (int n = 1; n <= 12; ++n) EXPECT_FALSE(SaveKeys::storyShown(n).get()) << n;
    for (int food = 0; food < 6; ++food) EXPECT_EQ(SaveKeys::foodReturn(food).get(), engine::UnixTime{}) << food;
    EXPECT_EQ(SaveKeys::items().get(), 2) << "the items carry over";
    for (int n : row.reachedBefore) EXPECT_TRUE(SaveKeys::formReached(n).get()) << n;
    EXPECT_TRUE(ending->isVisible());
    EXPECT_TRUE(narration->isVisible());

    // Long enough for two narrations and their black seconds.
    for (int frame = 0; frame < framesOf(200) && world.count("CLOSEENDING") == 0; ++frame) {
        world.step();
        // The event is looked for again after the step, because the layer may go dark in the very
        // frame that posts it. The check is fatal, so a layer that vanishes early fails once and
        // not on thousands of frames.
        if (world.count("CLOSEENDING") == 0) {
            ASSERT_TRUE(ending->isVisible()) << "black until the end";
        }
    }
    EXPECT_EQ(narrations(), row.narrations);
    EXPECT_EQ(world.count("CLOSENARRATION"), static_cast<int>(row.narrations.size()));
    EXPECT_EQ(world.count("CLOSEENDING"), 1);
    // Index of the last narration's close, which is 0 for a plain ending and 1 when the grand
    // ending follows.
    const int last = static_cast<int>(row.narrations.size()) - 1;
    // Turns the black seconds into frames, with two frames of slack for where the events fall
    // within a step.
    EXPECT_NEAR(static_cast<double>(framesBetween("CLOSENARRATION", last, "CLOSEENDING", 0)),
                EndingLayer::kBlackAfterNarration * kFramesPerSecond, 2.0);
    // Only the grand ending has a second narration, and the same black pause must separate it from
    // the first.
    if (row.narrations.size() == 2) {
        EXPECT_NEAR(static_cast<double>(framesBetween("CLOSENARRATION", 0, "OPENNARRATION", 1)),
                    EndingLayer::kBlackAfterNarration * kFramesPerSecond, 2.0);
    }
    world.step();
    EXPECT_FALSE(ending->isVisible());
    EXPECT_FALSE(ending->isGrandEnding());
    EXPECT_EQ(SaveKeys::form().get(), 1);
}

// The form just played is added to those reached before. Nine plus form 11 makes ten, and ten plus
// form 10 makes eleven, so neither gets the grand ending. Eleven plus form 12 makes twelve and
// does. In the last row all twelve were reached already, so a repeated form gets it as well.
INSTANTIATE_TEST_SUITE_P(
    Endings, PlayThroughEnding,
    ::testing::Values(
        EndingRow{"first_ending_at_eleven", 11, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {"11"}},
        EndingRow{"second_ending_still_one_missing", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}, {"10"}},
        EndingRow{"third_ending_completes_the_forms", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {"12", "Ending"}},
        EndingRow{"later_ending_after_all_forms", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {"10", "Ending"}}),
    [](const ::testing::TestParamInfo<EndingRow>& row) { return std::string(row.param.label); });

TEST_F(EndingTest, OnlyTheStoriesOfFormsOneToTwelveAreClearedAndOtherKeysCarryOver) {
    arriveAt(12, {10});
    // Keys 0 and 13 lie just outside the range cleared, so a loop that ran one step too far at
    // either end would be caught.
    SaveKeys::storyShown(0).set(true);
    SaveKeys::storyShown(13).set(true);
    SaveKeys::endingSeen(10).set(true);
    SaveKeys::serverCheck().set(1);
    ending->open(false);
    EXPECT_TRUE(SaveKeys::storyShown(0).get());
    EXPECT_TRUE(SaveKeys::storyShown(13).get());
    EXPECT_TRUE(SaveKeys::endingSeen(10).get());
    EXPECT_FALSE(SaveKeys::endingSeen(11).get());
    EXPECT_EQ(SaveKeys::serverCheck().get(), 1);
}

// Six seconds is longer than the black pause after a narration. Had the ending taken this close
// for its own, "CLOSEENDING" would have appeared by then.
TEST_F(EndingTest, ANarrationItDidNotStartDoesNotEndIt) {
    world.post(Events::closeNarration);
    world.stepSeconds(6);
    EXPECT_EQ(world.count("CLOSEENDING"), 0);
    EXPECT_FALSE(ending->isVisible());
}

// Stands outside the fixture because it needs a world with a different narration list.
TEST(EndingWithoutNarration, StillEndsAfterItsBlackSeconds) {
    World world({ListFile{"Narrations.plist", ""}});
    ASSERT_NE(world.add(NarrationLayer::create()), nullptr);
    EndingLayer* ending = world.add(EndingLayer::create());
    SaveKeys::form().set(11);
    ending->open(false);
    // The close is logged before any frame has run, so it comes while open() is still at work. The
    // ending must already be waiting for a narration by then, or it would miss the event and stay
    // black.
    EXPECT_EQ(world.count("CLOSENARRATION"), 1);
    // The pause of 5 s and half a second to spare.
    world.stepSeconds(5.5);
    EXPECT_EQ(world.count("CLOSEENDING"), 1);
    EXPECT_EQ(SaveKeys::form().get(), 1);
}

}  // namespace
}  // namespace story_test
