// The come-back reminder in slot 3: scheduled at creation, pushed back every
// 180 s, moved out of the small hours (UTC+9), and the server check that
// switches the review prompts and the ad dialog on.
#include "support/MainWorld.h"
#include "pomerel/Version.h"
#include "app/Events.h"

#include "app/GameManager.h"
#include "save/SaveKeys.h"

namespace main_test {
namespace {

using namespace std::chrono_literals;

// A wall-clock time at which GameManager::hour() reads `hour` (UTC+9).
engine::UnixTime atHour(int hour) {
    // 32400 s is the nine-hour offset and 86400 s a day. The remainder, here 19600, is the time
    // already passed since midnight in UTC+9; taking it off gives 1779980400, which is that
    // midnight.
    const engine::UnixTime day{1'780'000'000 - (1'780'000'000 + 32400) % 86400};  // 00:00 UTC+9
    // The 17 minutes keep the time off the full hour, so the tests also show that minutes do not
    // affect the delay.
    return day + std::chrono::hours{hour} + std::chrono::minutes{17};
}

// The hour at which the scene is created and the delay in seconds it must ask for.
struct ReminderRow {
    int hour;
    int delay;
};

class ReminderDelay : public ::testing::TestWithParam<ReminderRow> {};

// The usual delay is 172800 s, two full days, so the reminder would arrive at the hour of
// creation. From 2 to 6 it is lengthened to reach seven: at hour 2 the delay is 172800 + 5 * 3600
// = 190800.
TEST_P(ReminderDelay, ASmallHoursReminderWaitsUntilSeven) {
    World world;
    world.clock().set(atHour(GetParam().hour));
    // Makes sure that the clock reads the intended hour before any delay is judged by it.
    ASSERT_EQ(GameManager::hour(), GetParam().hour);
    SaveKeys::storyShown(1).set(true);
    ASSERT_NE(world.start(), nullptr);
    const auto shown = world.host().shown(3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0][1], std::to_string(GetParam().delay));
    // Creation also clears the slot, so a reminder left from an earlier run does not remain beside
    // the new one.
    EXPECT_EQ(world.host().cancelled(3), 1);
}

// The hours 1 and 2, and 6 and 7, are the two edges of the moved range.
INSTANTIATE_TEST_SUITE_P(Hours, ReminderDelay,
                         ::testing::Values(ReminderRow{0, 172800}, ReminderRow{1, 172800}, ReminderRow{2, 190800},
                                           ReminderRow{3, 187200}, ReminderRow{4, 183600}, ReminderRow{5, 180000},
                                           ReminderRow{6, 176400}, ReminderRow{7, 172800},
                                           ReminderRow{23, 172800}),
                         [](const ::testing::TestParamInfo<ReminderRow>& param) {
                             return "hour_" + std::to_string(param.param.hour);
                         });

TEST(Reminder, CreationReschedulesEvenJustAfterAScheduling) {
    World world;
    world.clock().set(atHour(12));
    // One second ago is well within the 180 s wait, which holds for frames but not for creation.
    SaveKeys::reminderScheduled().set(world.now() - 1s);
    SaveKeys::storyShown(1).set(true);
    world.random().push({4});  // 4 mod 3 = 1: the second text
    ASSERT_NE(world.start(), nullptr);
    const auto shown = world.host().shown(3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0][0], "come back B");
    EXPECT_EQ(SaveKeys::reminderScheduled().get(), world.now());
}

// The wait must be exceeded, not just reached: 180 s after the last scheduling nothing happens, at
// 181 s the second reminder goes out.
TEST(Reminder, WhileOnScreenTheReminderIsPushedBackEveryThreeMinutes) {
    World world;
    world.clock().set(atHour(12));
    SaveKeys::storyShown(1).set(true);
    ASSERT_NE(world.start(), nullptr);
    const engine::UnixTime t = world.now();
    world.stepSeconds(179);
    EXPECT_EQ(world.host().shown(3).size(), 1u);
    // The clock is set outright so that the frame falls exactly on the limit.
    world.clock().set(t + 180s);
    world.step();
    EXPECT_EQ(world.host().shown(3).size(), 1u);  // exactly 180 s: not yet
    world.clock().set(t + 181s);
    world.step();
    EXPECT_EQ(world.host().shown(3).size(), 2u);
    // The next wait is counted from this moment.
    EXPECT_EQ(SaveKeys::reminderScheduled().get(), t + 181s);
}

TEST(Reminder, AStoreWithoutALastSchedulingReschedulesOnTheFirstFrame) {
    World world;
    world.clock().set(atHour(12));
    SaveKeys::storyShown(1).set(true);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    // Set after the start, because creation stores its own time and would overwrite it. The count
    // below is creation's reminder plus the frame's.
    SaveKeys::reminderScheduled().set(engine::UnixTime{0});
    world.step();
    EXPECT_EQ(world.host().shown(3).size(), 2u);
}

// After a day's step back the time since the last scheduling is -86400 s. Compared with 180 alone,
// it would hold the reminder back for over a day, so a last scheduling in the future has to count
// as due.
TEST(Reminder, AClockSetBackDoesNotHoldTheReminderBack) {
    World world;
    world.clock().set(atHour(12));
    SaveKeys::storyShown(1).set(true);
    ASSERT_NE(world.start(), nullptr);
    world.clock().advance(engine::Seconds{-86400});
    world.step();
    EXPECT_EQ(world.host().shown(3).size(), 2u);
    EXPECT_EQ(SaveKeys::reminderScheduled().get(), world.now());
}

TEST(Reminder, AWordListWithoutTextsSchedulesNothingAndDoesNotFail) {
    World world;
    // The key is there but holds a plain string, not a list of texts to choose from.
    world.content().writeList("Words.plist", "<key>Push1</key><string>back</string>\n");
    SaveKeys::storyShown(1).set(true);
    ASSERT_NE(world.start(), nullptr);
    world.step();
    EXPECT_EQ(world.host().shown(3).size(), 0u);
    // The time is stored although nothing was scheduled, so the attempt is not repeated on each
    // frame.
    EXPECT_EQ(SaveKeys::reminderScheduled().get(), world.now());
}

// The check's value before the scene is created, its value after entering, and whether the version
// was stored along with it.
struct ServerRow {
    const char* name;
    int stored;
    int afterEntering;
    bool versionRecorded;
};

class ServerCheck : public ::testing::TestWithParam<ServerRow> {};

// Entering asks only when the stored value is 1. The answer arrives before the start returns, so
// no frame is needed before the checks.
TEST_P(ServerCheck, OnlyAPendingCheckAsksAndItsAnswerIsStored) {
    World world;
    SaveKeys::storyShown(1).set(true);
    SaveKeys::serverCheck().set(GetParam().stored);
    ASSERT_NE(world.start(), nullptr);
    EXPECT_EQ(SaveKeys::serverCheck().get(), GetParam().afterEntering);
    EXPECT_EQ(SaveKeys::serverCheckVersion().isStored(), GetParam().versionRecorded);
    if (GetParam().versionRecorded) {
        EXPECT_EQ(SaveKeys::serverCheckVersion().get(), pomerel::kVersion);
    }
}

// In "first_run" the value is 0 before and after, so only the absent version shows that nothing
// was asked.
INSTANTIATE_TEST_SUITE_P(States, ServerCheck,
                         ::testing::Values(ServerRow{"first_run", 0, 0, false}, ServerRow{"pending", 1, 0, true},
                                           ServerRow{"withheld", 2, 2, false}),
                         [](const ::testing::TestParamInfo<ServerRow>& param) { return std::string(param.param.name); });

// The answer is posted by hand in place of the server's. Here 5 replaces the stored value, while
// the version stays at "1.0": it is not updated for an answer other than zero.
TEST(ServerCheckAnswer, AnAnswerOtherThanZeroIsStoredAsItComes) {
    World world;
    SaveKeys::storyShown(1).set(true);
    SaveKeys::serverCheckVersion().set(std::string("1.0"));
    ASSERT_NE(world.start(), nullptr);
    engine::Engine::current().events().post(Events::cqCallback, 5);
    EXPECT_EQ(SaveKeys::serverCheck().get(), 5);
    EXPECT_EQ(SaveKeys::serverCheckVersion().get(), "1.0");
}

}  // namespace
}  // namespace main_test
