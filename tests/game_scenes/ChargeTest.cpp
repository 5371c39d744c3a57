// The three big-experience charges: spending, the hour-apart chain through
// "QA2W", the marks and the countdown, the notification in slot 2, the
// interstitial after the last charge, a clock set back, and a press that
// finds no charge left.
#include "support/MainWorld.h"
#include "support/MainScene.h"

#include "creature/CharacterLayer.h"
#include "save/SaveKeys.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace main_test {
namespace {

using namespace std::chrono_literals;

class ChargeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveKeys::storyShown(1).set(true);  // no story in the way
        game = world.start();
        ASSERT_NE(game, nullptr);
        world.step();
    }

    // Presses the big-experience button and lets the celebration end.
    void spend() {
        const int before = world.count("ENDEXPBIG");
        world.press(mainscene::expBigMenu(*game));
        for (int i = 0; i < framesOf(10) && world.count("ENDEXPBIG") == before; ++i) world.step();
    }
    engine::UnixTime charge(int i) { return SaveKeys::chargeTime(i).get(); }
    int marksShown() {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += game->childByTag(GameScene::kChargeMarkTag + i)->isVisible() ? 1 : 0;
        return n;
    }

    World world;
    GameScene* game = nullptr;
};

TEST_F(ChargeTest, ThreeChargesRecoverOneHourApartAndTheLastAsksForAnInterstitial) {
    const engine::UnixTime t = world.now();
    EXPECT_EQ(marksShown(), 3);

    spend();
    EXPECT_EQ(charge(0), t + 3600s);
    EXPECT_EQ(SaveKeys::lastChargeRecovery().get(), t + 3600s);
    EXPECT_EQ(world.count("ENDEXPBIG"), 1);
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 12.0f);  // int(12.6)
    EXPECT_EQ(marksShown(), 2);
    EXPECT_TRUE(mainscene::flag(*game, "commandsEnabled"));

    world.clock().set(t + 10s);
    spend();
    EXPECT_EQ(charge(1), t + 7200s);  // an hour after the first's recovery, not after t + 10
    world.stepSeconds(3);
    EXPECT_EQ(world.host().interstitials(), 0);

    spend();
    EXPECT_EQ(charge(2), t + 10800s);
    EXPECT_EQ(marksShown(), 0);
    EXPECT_FALSE(mainscene::flag(*game, "chargeReady"));
    world.stepSeconds(2.2);
    EXPECT_EQ(world.host().interstitials(), 1);

    // Each spending replaced the charge notification; the last one fires when
    // every charge is back.
    const auto shown = world.host().shown(2);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0][0], "charges back");
    EXPECT_EQ(shown[0][1], "3600");
    EXPECT_EQ(shown[1][1], std::to_string(7200 - 10));
    EXPECT_EQ(world.host().cancelled(2), 3);
}

TEST_F(ChargeTest, OneChargeIsBackAfterAnHourAndTheCountdownRunsDown) {
    const engine::UnixTime t = world.now();
    spend();
    world.clock().set(t);
    world.step();
    EXPECT_TRUE(mainscene::recoveryLabel(*game)->isVisible());
    EXPECT_TRUE(mainscene::recoveryPlate(*game)->isVisible()) << "the plate comes with the time";
    EXPECT_EQ(mainscene::recoveryLabel(*game)->text(), "回復まで60:00");

    world.clock().set(t + 3600s - 59s);
    world.step();
    EXPECT_EQ(mainscene::recoveryLabel(*game)->text(), "回復まで00:59");

    world.clock().set(t + 3600s);  // ready in the next second: nothing to count
    world.step();
    EXPECT_FALSE(mainscene::recoveryLabel(*game)->isVisible());
    EXPECT_EQ(marksShown(), 2);

    world.clock().set(t + 3601s);
    world.step();
    EXPECT_EQ(marksShown(), 3);
    EXPECT_FALSE(mainscene::recoveryLabel(*game)->isVisible());
    EXPECT_FALSE(mainscene::recoveryPlate(*game)->isVisible()) << "no empty plate without a time";
}

TEST_F(ChargeTest, ADrainedQueueRecoversAnHourFromNow) {
    const engine::UnixTime t = world.now();
    for (int i = 0; i < 3; ++i) SaveKeys::chargeTime(i).set(t - 100s);
    SaveKeys::lastChargeRecovery().set(t - 100s);
    world.step();
    spend();
    EXPECT_EQ(charge(0), t + 3600s);
}

TEST_F(ChargeTest, WithNoChargeReadyThePressOnlyPlaysTheButton) {
    const engine::UnixTime t = world.now();
    for (int i = 0; i < 3; ++i) SaveKeys::chargeTime(i).set(t + 500s + engine::Seconds{i});
    SaveKeys::lastChargeRecovery().set(t + 502s);
    world.step();
    EXPECT_FALSE(mainscene::flag(*game, "chargeReady"));
    world.host().clearCalls();
    world.press(mainscene::expBigMenu(*game));
    world.stepSeconds(3);
    EXPECT_EQ(world.count("ENDEXPBIG"), 0);
    EXPECT_EQ(world.host().count("showLocalNotification"), 0);
    EXPECT_EQ(charge(0), t + 500s);
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 0.0f);
    EXPECT_TRUE(mainscene::flag(*game, "commandsEnabled"));
}

TEST_F(ChargeTest, AChargeGoneBetweenTheFrameAndThePressChangesNothingButTheLock) {
    const engine::UnixTime t = world.now();
    EXPECT_TRUE(mainscene::flag(*game, "chargeReady"));
    // The charges were ready when the frame was drawn; the clock then went
    // back past all of them before the press.
    for (int i = 0; i < 3; ++i) SaveKeys::chargeTime(i).set(t - 5s);
    SaveKeys::lastChargeRecovery().set(t - 5s);
    world.clock().set(t - 3000s);
    world.host().clearCalls();
    world.press(mainscene::expBigMenu(*game));

    EXPECT_TRUE(mainscene::flag(*game, "commandsEnabled"));
    EXPECT_TRUE(mainscene::expBigMenu(*game)->isEnabled());
    EXPECT_EQ(charge(0), t - 5s);
    EXPECT_EQ(SaveKeys::lastChargeRecovery().get(), t - 5s);
    EXPECT_EQ(world.host().count("showLocalNotification"), 0);
    EXPECT_EQ(world.host().cancelled(2), 0);
    world.stepSeconds(3);
    EXPECT_EQ(world.count("ENDEXPBIG"), 0);
    EXPECT_EQ(world.host().interstitials(), 0);
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 0.0f);
}

TEST_F(ChargeTest, AClockSetBackKeepsTheChargesAnHourApart) {
    const engine::UnixTime t = world.now();
    spend();
    spend();
    spend();
    world.clock().set(t - 86400s);  // a day back
    world.step();
    const engine::UnixTime now = world.now();
    // Pulled back into the chain's reach, still an hour apart in their order.
    EXPECT_EQ(charge(0), now + 3600s);
    EXPECT_EQ(charge(1), now + 7200s);
    EXPECT_EQ(charge(2), now + 10800s);
    EXPECT_EQ(SaveKeys::lastChargeRecovery().get(), now + 10800s);
    EXPECT_EQ(mainscene::recoveryLabel(*game)->text(), "回復まで60:00");
    EXPECT_EQ(marksShown(), 0);

    // They come back one at a time, an hour apart, as before the jump.
    world.clock().set(now + 3600s + 1s);
    world.step();
    EXPECT_EQ(marksShown(), 1);
    EXPECT_EQ(mainscene::recoveryLabel(*game)->text(), "回復まで59:59");
    world.clock().set(now + engine::Seconds{3 * 3600} + 1s);
    world.step();
    EXPECT_EQ(marksShown(), 3);
    EXPECT_FALSE(mainscene::recoveryLabel(*game)->isVisible());
}

TEST_F(ChargeTest, ASetBackPullsEachChargeOnlyAsFarAsItsPlaceInTheChain) {
    const engine::UnixTime t = world.now();
    spend();  // charge 0 back at t + 3600s
    world.clock().set(t - 1800s);
    world.step();
    EXPECT_EQ(charge(0), t + 1800s) << "the first pending charge is back an hour from the new now";
    EXPECT_EQ(charge(1), engine::UnixTime{}) << "ready charges stay ready";
    EXPECT_EQ(marksShown(), 2);

    // A clock moved on changes no recovery.
    world.clock().set(t + 600s);
    world.step();
    EXPECT_EQ(charge(0), t + 1800s);
}

TEST_F(ChargeTest, ChargesSpentBeforeTheGameClosedAreBackWhenItOpensLater) {
    const engine::UnixTime t = world.now();
    SaveKeys::chargeTime(0).set(t + 1800s);
    world.step();
    EXPECT_EQ(marksShown(), 2);
    world.clock().advance(engine::Seconds{1801});  // closed for half an hour
    world.step();
    EXPECT_EQ(marksShown(), 3);
}

TEST_F(ChargeTest, AnAwakeCreatureReceivesTheWholePartOfOneAndAHalfTimesBig) {
    world.stepSeconds(120.1);
    ASSERT_TRUE(mainscene::flag(*game, "awake"));
    while (!mainscene::character(*game)->isPrey()) world.step();
    spend();
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 18.0f);  // int(12.6 * 1.5) = int(18.9)
}

TEST_F(ChargeTest, ACelebrationThatFillsTheBarKeepsTheCommandsLocked) {
    SaveKeys::experience().set(95.0f);
    world.step();
    spend();
    EXPECT_TRUE(mainscene::flag(*game, "evolutionPending"));
    EXPECT_FALSE(mainscene::flag(*game, "commandsEnabled"));
    // The next idle frame starts the walk to the centre; the commands stay off.
    world.step();
    EXPECT_FALSE(mainscene::flag(*game, "commandsEnabled"));
    EXPECT_FALSE(mainscene::foodContainer(*game)->isVisible());
}

}  // namespace
}  // namespace main_test
