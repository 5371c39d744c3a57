// The share window: 10 s open in every 60 s with a 10-to-1 countdown, held
// back for 900 s after a bonus stage, kept in reach when the clock is set
// back, and never looking up a digit that is not there.
#include "support/MainWorld.h"
#include "support/MainScene.h"

#include "scenes/CountdownDigits.h"

#include "dialogs/ShareLayer.h"
#include "save/SaveKeys.h"

namespace main_test {
namespace {

using namespace std::chrono_literals;

class ShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveKeys::storyShown(1).set(true);
        game = world.start();
        ASSERT_NE(game, nullptr);
        start = world.now();
    }

    // The digits shown, as a number (tens * 10 + units), or -1 when not one
    // of each group is shown.
    int countdownShown() {
        int tens = -1, units = -1, shown = 0;
        for (int d = 0; d < 10; ++d) {
            engine::Node* t = mainscene::shareCountdown(*game)->childByTag(GameScene::kTensDigitTag + d);
            engine::Node* u = mainscene::shareCountdown(*game)->childByTag(GameScene::kUnitsDigitTag + d);
            if (t && t->isVisible()) tens = d, ++shown;
            if (u && u->isVisible()) units = d, ++shown;
        }
        return shown == 2 ? tens * 10 + units : -1;
    }
    void at(engine::UnixTime t) {
        world.clock().set(t);
        world.step();
    }

    World world;
    GameScene* game = nullptr;
    engine::UnixTime start;
};

TEST_F(ShareTest, TheWindowOpensAfterFiftySecondsAndCountsDownTen) {
    at(start + 49s);
    EXPECT_FALSE(mainscene::flag(*game, "shareOpen"));
    EXPECT_FALSE(mainscene::shareContainer(*game)->isVisible());

    at(start + 50s);
    EXPECT_TRUE(mainscene::flag(*game, "shareOpen"));
    EXPECT_TRUE(mainscene::shareContainer(*game)->isVisible());
    at(start + 51s);
    EXPECT_EQ(countdownShown(), 9);
    at(start + 59s);
    EXPECT_EQ(countdownShown(), 1);

    at(start + 60s);  // ten seconds after it opened
    EXPECT_FALSE(mainscene::flag(*game, "shareOpen"));
    EXPECT_FALSE(mainscene::shareContainer(*game)->isVisible());
    at(start + 109s);
    EXPECT_FALSE(mainscene::flag(*game, "shareOpen"));
    at(start + 110s);
    EXPECT_TRUE(mainscene::flag(*game, "shareOpen"));
}

TEST_F(ShareTest, TheOfferWaitsNineHundredSecondsAfterABonusStage) {
    SaveKeys::lastBonusStart().set(start);
    at(start + 50s);
    EXPECT_TRUE(mainscene::flag(*game, "shareOpen"));
    EXPECT_FALSE(mainscene::shareContainer(*game)->isVisible());
    SaveKeys::lastBonusStart().set(start - 900s);
    at(start + 51s);
    EXPECT_TRUE(mainscene::shareContainer(*game)->isVisible());
}

TEST_F(ShareTest, ALastBonusStageAheadOfTheClockHoldsTheOfferBackNineHundredSecondsAtMost) {
    // The stage began "tomorrow": the clock has since been set back a day.
    SaveKeys::lastBonusStart().set(start + 86400s);
    at(start + 50s);
    EXPECT_TRUE(mainscene::flag(*game, "shareOpen"));
    EXPECT_FALSE(mainscene::shareContainer(*game)->isVisible());
    EXPECT_EQ(SaveKeys::lastBonusStart().get(), start + 50s);
    at(start + 950s);   // the window closed long ago; it opens again 50 s on
    at(start + 1000s);
    EXPECT_TRUE(mainscene::flag(*game, "shareOpen"));
    EXPECT_TRUE(mainscene::shareContainer(*game)->isVisible());
}

TEST_F(ShareTest, AClockSetBackWhileOpenKeepsTheCountdownAtTenAtMost) {
    at(start + 50s);
    ASSERT_TRUE(mainscene::flag(*game, "shareOpen"));
    at(start - 3600s);
    EXPECT_TRUE(mainscene::flag(*game, "shareOpen"));
    EXPECT_EQ(mainscene::shareDeadline(*game), start - 3600s + 10s);
    EXPECT_EQ(countdownShown(), 10);
    at(start - 3600s + 10s);
    EXPECT_FALSE(mainscene::flag(*game, "shareOpen"));
}

TEST_F(ShareTest, AClockSetBackWhileClosedReopensWithinFiftySeconds) {
    at(start + 20s);
    at(start - 7200s);
    EXPECT_FALSE(mainscene::flag(*game, "shareOpen"));
    EXPECT_EQ(mainscene::shareDeadline(*game), start - 7200s + 50s);
    at(start - 7200s + 50s);
    EXPECT_TRUE(mainscene::flag(*game, "shareOpen"));
}

TEST_F(ShareTest, AMissingDigitIsNeverLookedAt) {
    mainscene::shareCountdown(*game)->childByTag(GameScene::kTensDigitTag + 0)->removeFromParent();
    mainscene::shareCountdown(*game)->childByTag(GameScene::kUnitsDigitTag + 5)->removeFromParent();
    world.step();
    for (int s = 50; s <= 61; ++s) at(start + engine::Seconds{s});
    EXPECT_FALSE(mainscene::flag(*game, "shareOpen"));
    at(start + 110s);
    at(start + 115s);  // units digit 5 is gone: only the tens digit shows
    EXPECT_EQ(countdownShown(), -1);
}

TEST_F(ShareTest, PressingShareOpensTheShareDialogAndItsCloseReturnsToPlay) {
    at(start + 50s);
    world.press(mainscene::shareMenu(*game));
    EXPECT_TRUE(mainscene::flag(*game, "busy"));
    EXPECT_FALSE(mainscene::flag(*game, "commandsEnabled"));
    world.step();
    ASSERT_TRUE(mainscene::dialog<ShareLayer>(*game)->isVisible());
    world.press(mainscene::dialog<ShareLayer>(*game)->closeMenu());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSESHARE"), 1);
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
    EXPECT_TRUE(mainscene::flag(*game, "commandsEnabled"));
    EXPECT_EQ(mainscene::number(*game, "adCounter"), 0);  // a share visit does not count
}

}  // namespace
}  // namespace main_test
