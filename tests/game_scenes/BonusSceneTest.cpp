// The bonus stage as its own running scene: its layout, the start banner
// before play, the 30-second countdown (and a clock that jumps either way),
// feeding while the bar is not full, and its one end with "ENDBONUS".
#include "support/MainWorld.h"

#include "scenes/BonusScene.h"
#include "scenes/CountdownDigits.h"
#include "scenes/ExperienceBar.h"
#include "creature/CharacterLayer.h"
#include "creature/FoodLayer.h"
#include "platform/GameLauncher.h"
#include "save/SaveKeys.h"

#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

namespace main_test {
namespace {

using namespace std::chrono_literals;

// The test content's bonus food ("Small" of the "Bonus" entry).
constexpr double kBonusSmall = 20.0;
// The start banner glides in, rests and glides out before play begins.
constexpr double kBannerSeconds = 4.5;

// Tests set the saved values first and then enter, so the scene starts from them. SetUp gives form
// 2 and no experience; a test that needs another amount overwrites it before calling enter().
class BonusTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveKeys::form().set(2);
        SaveKeys::experience().set(0.0f);
    }
    void enter() {
        auto scene = BonusScene::createScene();
        ASSERT_NE(scene, nullptr);
        // The pointer is taken while `scene` still owns the tree; after the move below, the local
        // is empty.
        bonus = dynamic_cast<BonusScene*>(scene->children().front());
        ASSERT_NE(bonus, nullptr);
        world.stage().runWithScene(std::move(scene));
        world.step();
        // Events posted while entering are dropped, so later counts cover what the test itself
        // causes.
        world.clearEvents();
    }
    void enterAndPlay() {
        // An ASSERT inside a helper leaves just that helper. This wrapper stops the caller as
        // well, which would otherwise go on with a null `bonus`.
        ASSERT_NO_FATAL_FAILURE(enter());
        world.stepSeconds(kBannerSeconds);
        ASSERT_TRUE(bonus->isPlaying());
    }
    // The digits shown, as a number, or -1 when not exactly one of each shows.
    int countdownShown() const {
        // For 21 the tens digit 2 and the ones digit 1 are visible, `shown` is 2 and the result is
        // 2 * 10 + 1. For 9 the tens digit 0 must be visible too, or the result is -1.
        int tens = -1, ones = -1, shown = 0;
        for (int d = 0; d < 10; ++d) {
            // The ten digits of a column have consecutive tags, so the tag gives the digit. A
            // removed digit is null and is skipped.
            engine::Node* t = bonus->countdown()->childByTag(BonusScene::kTensDigitTag + d);
            engine::Node* o = bonus->countdown()->childByTag(BonusScene::kOnesDigitTag + d);
            if (t && t->isVisible()) tens = d, ++shown;
            if (o && o->isVisible()) ones = d, ++shown;
        }
        return shown == 2 ? tens * 10 + ones : -1;
    }
    void tapFood(int index) { world.tapNode(*bonus->food(index)->sprite()); }

    World world;
    // Not owned: the stage holds the scene, so this is valid while the scene is on it.
    BonusScene* bonus = nullptr;
};

TEST_F(BonusTest, TheStageDressesTheCreatureAndSixBonusFoodsAndShowsTheForm) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(bonus->goal(), kGoal);
    EXPECT_TRUE(bonus->character()->isBonus());
    EXPECT_EQ(bonus->character()->getStory(), 13);
    for (int i = 0; i < BonusScene::kFoodCount; ++i) {
        ASSERT_NE(bonus->food(i), nullptr);
        EXPECT_TRUE(bonus->food(i)->isBonus());
        EXPECT_EQ(bonus->food(i)->index(), i);
    }
    EXPECT_EQ(bonus->experienceBar()->text().text(), "0/100");
    EXPECT_EQ(countdownShown(), 30);  // the full time waits while the banner crosses
    // Both banners wait outside the 0 to 640 range, the start banner on the left and the end
    // banner on the right.
    EXPECT_LT(bonus->startBanner()->position().x, 0);
    EXPECT_GT(bonus->endBanner()->position().x, 640);
    EXPECT_EQ(world.audio().currentMusic(), "");
}

TEST_F(BonusTest, PlayBeginsWhenTheStartBannerHasCrossed) {
    ASSERT_NO_FATAL_FAILURE(enter());
    const engine::UnixTime entered = world.now();
    // Two seconds into the 4.5 the banner rests in the middle, 320 being half of 640.
    world.stepSeconds(2.0);
    EXPECT_NEAR(bonus->startBanner()->position().x, 320, 1);
    tapFood(0);
    world.step();
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 0.0f);  // no touches before play
    EXPECT_FALSE(bonus->isPlaying());

    // With the 2.0 seconds above this completes the 4.5 of the crossing.
    world.stepSeconds(kBannerSeconds - 2.0);
    ASSERT_TRUE(bonus->isPlaying());
    EXPECT_GT(bonus->startBanner()->position().x, 640);
    const engine::UnixTime started = world.now();
    EXPECT_NEAR(static_cast<double>((started - entered).count()), kBannerSeconds, 1);
    // The thirty seconds count from the start of play, not from entering, so the banner costs the
    // player no time. The same moment is saved as the last bonus start.
    EXPECT_EQ(bonus->endTime(), started + 30s);
    EXPECT_EQ(SaveKeys::lastBonusStart().get(), started);
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bonus.mp3");
    world.step();
    EXPECT_EQ(countdownShown(), 30);
}

// A clock position relative to the start of play, with the digits and end time the stage must show
// there. A negative `endFromClock` means that the end has passed.
struct CountdownRow {
    const char* name;
    engine::Seconds clockFromStart;  // the clock, from the moment play began
    int shown;
    engine::Seconds endFromClock;    // the end time afterwards, from the clock
};

class BonusCountdown : public BonusTest, public ::testing::WithParamInterface<CountdownRow> {};

TEST_P(BonusCountdown, TheDigitsShowTheRemainingSecondsWithinZeroToThirty) {
    const CountdownRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterAndPlay());
    // Worked back from the end time, which is the start plus 30 s.
    const engine::UnixTime start = bonus->endTime() - 30s;
    world.clock().set(start + row.clockFromStart);
    world.step();
    EXPECT_EQ(countdownShown(), row.shown);
    EXPECT_EQ(bonus->endTime() - world.now(), row.endFromClock);
}

// The digits are 30 minus the seconds passed, held within 0 and 30: 9 s gives 21, and 45 s would
// give -15 but shows 0. An hour back would leave 3630 s, so the end time is moved to 30 s from the
// new clock.
INSTANTIATE_TEST_SUITE_P(
    Clock, BonusCountdown,
    ::testing::Values(CountdownRow{"Thirty", 0s, 30, 30s}, CountdownRow{"TwentyOne", 9s, 21, 21s},
                      CountdownRow{"Nine", 21s, 9, 9s}, CountdownRow{"One", 29s, 1, 1s},
                      CountdownRow{"TimeUp", 30s, 0, 0s},
                      // Resumed long after the end time: 00, never a negative digit.
                      CountdownRow{"ResumedAfterTheEnd", 45s, 0, -15s},
                      // The clock set back an hour: the stage keeps its 30 s at most.
                      CountdownRow{"ClockSetBack", -3600s, 30, 30s}),
    [](const ::testing::TestParamInfo<CountdownRow>& param) { return std::string(param.param.name); });

TEST_F(BonusTest, AClockSetBackDuringPlayStillEndsTheStageWithinThirtySeconds) {
    ASSERT_NO_FATAL_FAILURE(enterAndPlay());
    world.stepSeconds(10);
    // A full day back. Without the cap on the remaining time the stage would run for another day;
    // with it, 31 more seconds are enough.
    world.clock().set(world.now() - 86400s);
    world.stepSeconds(31);
    EXPECT_TRUE(bonus->hasEnded());
}

TEST_F(BonusTest, AMissingDigitIsNeverShownNorLookedAt) {
    ASSERT_NO_FATAL_FAILURE(enterAndPlay());
    // With the 2 gone from the tens and the 5 from the ones, a remaining time of 25 has neither of
    // its digits. The scene must get through that step without using the missing nodes.
    bonus->countdown()->childByTag(BonusScene::kTensDigitTag + 2)->removeFromParent();
    bonus->countdown()->childByTag(BonusScene::kOnesDigitTag + 5)->removeFromParent();
    world.clock().set(bonus->endTime() - 25s);
    world.step();
    EXPECT_EQ(countdownShown(), -1);  // only the ones digit 5 would show, and it is gone
    EXPECT_TRUE(bonus->countdown()->childByTag(BonusScene::kTensDigitTag + 2) == nullptr);
    // 09 needs none of the removed digits, so the display must come back complete.
    world.clock().set(bonus->endTime() - 9s);
    world.step();
    EXPECT_EQ(countdownShown(), 9);
}

TEST_F(BonusTest, EachTouchedFoodAddsTheBonusGainAtMostOnePerTouch) {
    ASSERT_NO_FATAL_FAILURE(enterAndPlay());
    tapFood(0);  // every food sits on the same spot: only food 0 is eaten
    // The gain is saved at the touch, before the creature reaches the food, while the eaten event
    // is checked half a second later.
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), static_cast<float>(kBonusSmall));
    EXPECT_EQ(bonus->character()->state(), CharacterLayer::kStateWalkingToFood);
    EXPECT_TRUE(bonus->food(0)->isBeingEaten());
    for (int i = 1; i < BonusScene::kFoodCount; ++i) EXPECT_FALSE(bonus->food(i)->isBeingEaten());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("ENDBONUSPREY"), 1);
    EXPECT_EQ(bonus->experienceBar()->text().text(), "20/100");
    EXPECT_FALSE(bonus->hasEnded());
}

TEST_F(BonusTest, TheFoodThatFillsTheBarEndsTheStageWhenEatenNotAtTheTouch) {
    SaveKeys::experience().set(90.0f);
    ASSERT_NO_FATAL_FAILURE(enterAndPlay());
    tapFood(0);
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 110.0f);
    EXPECT_FALSE(bonus->hasEnded());
    // Stops one frame short of the half second the meal takes; the single step after it must be
    // the one that ends the stage.
    world.step(framesOf(0.5) - 1);
    EXPECT_FALSE(bonus->hasEnded());
    world.step();
    EXPECT_TRUE(bonus->hasEnded());
    // The text is capped for display, while the saved experience was 110, from 90 plus 20.
    EXPECT_EQ(bonus->experienceBar()->text().text(), "100/100");  // never more than the goal
    EXPECT_FLOAT_EQ(bonus->experienceBar()->bar().percentage(), 100.0f);
    EXPECT_EQ(world.audio().currentMusic(), "");
    EXPECT_FALSE(bonus->isPlaying());
}

TEST_F(BonusTest, AFullBarAtTheStartEatsNothingAndRunsTheWholeThirtySeconds) {
    // Above the goal of 100 from the start. The stage ends because of food that fills the bar, not
    // because the bar is full, so here time alone ends it.
    SaveKeys::experience().set(150.0f);
    ASSERT_NO_FATAL_FAILURE(enterAndPlay());
    EXPECT_EQ(bonus->experienceBar()->text().text(), "100/100");
    tapFood(0);
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 150.0f);
    EXPECT_FALSE(bonus->food(0)->isBeingEaten());
    // Play stops between 29 and 30.5 seconds, around the 30 second end.
    world.stepSeconds(29);
    EXPECT_FALSE(bonus->hasEnded());
    world.stepSeconds(1.5);
    EXPECT_TRUE(bonus->hasEnded());
}

TEST_F(BonusTest, TimeRunningOutWhileTheFillingFoodIsEatenEndsTheStageOnce) {
    SaveKeys::experience().set(90.0f);
    ASSERT_NO_FATAL_FAILURE(enterAndPlay());
    // One second is left and the meal takes half of one, so the clock has to be moved again below
    // for time to run out first.
    world.clock().set(bonus->endTime() - 1s);
    world.step();
    tapFood(0);
    // The clock reaches the end time before the creature has eaten.
    world.clock().set(bonus->endTime());
    world.step();
    EXPECT_TRUE(bonus->hasEnded());
    world.stepSeconds(0.5);
    // The meal under way still finishes after the stage has ended, and posts its event once.
    EXPECT_EQ(world.count("ENDBONUSPREY"), 1);
    world.stepSeconds(5);
    // Two reasons to end meet here, the time and the full bar. Five seconds outlast the end
    // banner, so a second ending would have posted again by now.
    EXPECT_EQ(world.count("ENDBONUS"), 1);
}

TEST_F(BonusTest, TheEndBannerCrossesThenEndBonusIsPostedAndTheSceneLeaves) {
    // A scene below, as the main scene is below the real stage.
    auto below = std::make_unique<engine::Scene>();
    // Kept as a raw pointer before the move, to recognise the scene when it runs again.
    engine::Scene* mainScene = below.get();
    world.stage().runWithScene(std::move(below));
    world.step();
    auto scene = BonusScene::createScene();
    ASSERT_NE(scene, nullptr);
    bonus = dynamic_cast<BonusScene*>(scene->children().front());
    // Pushed on top rather than run through enter(), so that there is a scene to return to when
    // the stage leaves.
    world.stage().pushScene(std::move(scene));
    world.step();
    world.stepSeconds(kBannerSeconds);
    ASSERT_TRUE(bonus->isPlaying());
    world.clearEvents();
    world.clock().set(bonus->endTime());
    world.step();
    ASSERT_TRUE(bonus->hasEnded());
    world.stepSeconds(2.0);
    EXPECT_NEAR(bonus->endBanner()->position().x, 320, 1);
    EXPECT_EQ(world.count("ENDBONUS"), 0);
    // Together with the 2.0 seconds above this makes 4.5, the full crossing; the event must not
    // come while the banner rests in the middle.
    world.stepSeconds(2.5);
    EXPECT_EQ(world.count("ENDBONUS"), 1);
    // The scene change is looked for one step after the event. The stack then holds one scene, so
    // the bonus scene was removed and not merely covered.
    world.step();
    EXPECT_EQ(world.stage().runningScene(), mainScene);
    EXPECT_EQ(world.stage().sceneStack().size(), 1u);
}

TEST_F(BonusTest, PlayKeepsTheBannerAndIconsOnAndTheNativeBannerOff) {
    ASSERT_NO_FATAL_FAILURE(enterAndPlay());
    // Both settings are turned against what play needs, and a single step has to put them right.
    // Setting them once on entering would not pass this.
    GameLauncher::adBanner(false);
    GameLauncher::adNativeBanner(true);
    world.step();
    EXPECT_TRUE(AdManager::getInstance().bannerShown());
    EXPECT_TRUE(AdManager::getInstance().iconShown());
    EXPECT_FALSE(AdManager::getInstance().menuIconShown());
    EXPECT_FALSE(AdManager::getInstance().nativeBannerShown());
}

}  // namespace
}  // namespace main_test
