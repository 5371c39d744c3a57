// When eaten foods come back, as tables: a minute away, returns queued at
// least 5 s apart while the last one handed out lies ahead, present only once
// the clock has passed the saved time, and times a clock set back left
// further ahead than any play can queue pulled back (a minute from now on the
// main screen, now in the bonus stage).
#include "RulesWorld.h"

#include "play/FoodReturns.h"
#include "save/SaveKeys.h"

#include <gtest/gtest.h>

namespace rules_test {
namespace {

struct QueueRow {
    const char* name;
    std::int64_t latest;  // the last return handed out, from t0
    std::int64_t now;     // when the food is eaten, from t0
    std::int64_t back;    // its return, from t0
};

const QueueRow kQueue[] = {
    {"the last return long gone", 0, 50, 110},
    {"the last return already passed", 40, 50, 110},
    {"a minute on is already 5 s after the last", 100, 50, 110},
    {"queued 5 s after the last", 120, 50, 125},
    {"a last return beyond an hour ahead (a clock set back) starts the queue again", 50 + 7200, 50, 110},
};

class FoodQueue : public ::testing::TestWithParam<QueueRow> {
protected:
    RulesWorld world;
};

TEST_P(FoodQueue, AnEatenFoodReturnsAMinuteLaterAndFiveSecondsAfterTheLastReturn) {
    const QueueRow& row = GetParam();
    SaveKeys::latestFoodReturn().set(at(row.latest));
    EXPECT_EQ(FoodReturns::returnTime(at(row.now), at(row.latest)), at(row.back)) << row.name;
    FoodReturns::eaten(3, false, at(row.now));
    EXPECT_EQ(SaveKeys::foodReturn(3).get(), at(row.back)) << row.name;
    EXPECT_EQ(SaveKeys::latestFoodReturn().get(), at(row.back)) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Queue, FoodQueue, ::testing::ValuesIn(kQueue));

struct PresenceRow {
    const char* name;
    bool bonus;
    std::int64_t saved;  // from now
    bool present;
    std::int64_t savedAfter;
};

const PresenceRow kPresence[] = {
    {"never eaten", false, -1780000000, true, -1780000000},
    {"back a second ago", false, -1, true, -1},
    {"a time equal to now is still away", false, 0, false, 0},
    {"away another minute", false, 60, false, 60},
    {"an hour ahead is still a time some play queues", false, 3600, false, 3600},
    {"beyond an hour ahead: a minute from now", false, 3601, false, 60},
    {"six hours ahead: a minute from now", false, 6 * 3600, false, 60},
    {"bonus: eaten this second", true, 0, false, 0},
    {"bonus: eaten a second ago", true, -1, true, -1},
    {"bonus: a day ahead comes back with the next second", true, 86400, false, 0},
};

class FoodPresence : public ::testing::TestWithParam<PresenceRow> {
protected:
    RulesWorld world;
};

TEST_P(FoodPresence, AFoodIsPresentOnceTheClockHasPassedItsTime) {
    const PresenceRow& row = GetParam();
    if (row.bonus) {
        SaveKeys::bonusFoodEaten(2).set(at(row.saved));
    } else {
        SaveKeys::foodReturn(2).set(at(row.saved));
    }
    EXPECT_EQ(FoodReturns::isPresent(2, row.bonus, kNow), row.present) << row.name;
    const engine::UnixTime after = row.bonus ? SaveKeys::bonusFoodEaten(2).get() : SaveKeys::foodReturn(2).get();
    EXPECT_EQ(after, at(row.savedAfter)) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Clock, FoodPresence, ::testing::ValuesIn(kPresence));

TEST(FoodReturns, ABonusFoodSavesWhenItWasEatenAndLeavesTheMainQueueAlone) {
    RulesWorld world;
    FoodReturns::eaten(2, true, kNow);
    EXPECT_EQ(SaveKeys::bonusFoodEaten(2).get(), kNow);
    EXPECT_FALSE(SaveKeys::foodReturn(2).isStored());
    EXPECT_FALSE(SaveKeys::latestFoodReturn().isStored());
}

TEST(FoodReturns, AllBackClearsEveryMainSlot) {
    RulesWorld world;
    for (int slot = 0; slot < FoodReturns::kSlots; ++slot) SaveKeys::foodReturn(slot).set(at(60));
    FoodReturns::allBack();
    for (int slot = 0; slot < FoodReturns::kSlots; ++slot)
        EXPECT_TRUE(FoodReturns::isPresent(slot, false, kNow)) << "food " << slot;
}

}  // namespace
}  // namespace rules_test
