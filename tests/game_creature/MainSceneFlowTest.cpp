// The creature, the food and the two dialogs as the main scene drives them:
// the first visible food under the finger in tag order, the gains while awake
// and after an ending, and a full bar leading through the walk, the evolution
// and the new form's story, shown once.
#include "support/CreatureWorld.h"
#include "support/MainScene.h"

#include "creature/CharacterLayer.h"
#include "dialogs/EvolutionLayer.h"
#include "creature/FoodLayer.h"
#include "app/GameManager.h"
#include "save/SaveKeys.h"
#include "scenes/GameScene.h"
#include "dialogs/StoryLayer.h"

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace creature_test {
namespace {

using namespace std::chrono_literals;

// Runs the real GameScene and drives it by taps and frames, checking foods, creature, dialogs,
// saved keys and posted events together. SetUp writes the save before the scene is created, reads
// form 1's gain and goal from the story list, spreads the foods and clears the events, so each
// test starts from an idle scene with zero counts. A tap feeds one food, the gain goes into the
// saved experience, and a full bar leads through the evolution dialog to the next form's story.
// Foods can drift whenever frames run, so tests put them back in place where a position matters.
class MainSceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The save has to be complete before createScene(), so that the scene starts as form 1
        // with an empty bar and no story to open.
        SaveKeys::form().set(1);
        SaveKeys::formReached(1).set(true);
        SaveKeys::storyShown(1).set(true);  // form 1's story was read
        SaveKeys::experience().set(0.0f);
        SaveKeys::flush();
        game = world.enter<GameScene>(GameScene::createScene());
        ASSERT_NE(game, nullptr);
        world.step();
        // The gain and the goal come from the game's own list, so the expectations follow when its
        // values are changed.
        const engine::Value storys = GameManager::loadList(GameManager::kStoryListFormat);
        small = storys["1"]["Small"].asFloat();
        goal = static_cast<int>(storys["1"]["Exp"].asInt());
        // With a gain of zero the experience checks would pass without any feeding, so setup stops
        // here instead.
        ASSERT_GT(small, 0);
        ASSERT_GT(goal, 0);
        spreadFoods();
        world.clearEvents();
    }

    // Every food in a place of its own, away from the others.
    void spreadFoods() {
        for (int i = 0; i < GameScene::kFoodCount; ++i) {
            const float step = static_cast<float>(i);
            // Each food sits 80 right of and 40 above the one before; food 3, for example, lands
            // at (360, 480). A tap on one spot is then meant for one food.
            mainscene::food(*game, i)->sprite()->setPosition(120 + 80 * step, 360 + 40 * step);
        }
    }

    // Reads the position at the moment of the call, so a spot taken before a step may no longer be
    // where the food is.
    engine::Point spotOf(int food) const { return mainscene::food(*game, food)->sprite()->position(); }
    float experience() { return SaveKeys::experience().get(); }

    World world;
    GameScene* game = nullptr;
    float small = 0;
    int goal = 0;
};

TEST_F(MainSceneFlowTest, ATouchFeedsTheFirstVisibleFoodUnderTheFingerInTagOrder) {
    // Both foods now lie under the finger, and the lower index has to win. Only one food is fed
    // per touch.
    mainscene::food(*game, 4)->sprite()->setPosition(spotOf(2));
    world.tap(spotOf(2));
    EXPECT_TRUE(mainscene::food(*game, 2)->isBeingEaten());
    EXPECT_FALSE(mainscene::food(*game, 4)->isBeingEaten());
    EXPECT_EQ(mainscene::character(*game)->state(), CharacterLayer::kStateWalkingToFood);
}

TEST_F(MainSceneFlowTest, AHiddenFoodIsPassedOverForTheNextOneUnderTheFinger) {
    mainscene::food(*game, 4)->sprite()->setPosition(spotOf(2));
    // A return time ahead of the clock hides food 2 on the next frame without feeding it, so the
    // creature stays idle.
    SaveKeys::foodReturn(2).set(world.now() + 30s);
    world.step();
    ASSERT_FALSE(mainscene::food(*game, 2)->sprite()->isVisible());
    // Lined up again because a frame has run since, and either food may have been moved in it.
    mainscene::food(*game, 4)->sprite()->setPosition(spotOf(2));
    world.tap(spotOf(2));
    EXPECT_FALSE(mainscene::food(*game, 2)->isBeingEaten());
    EXPECT_TRUE(mainscene::food(*game, 4)->isBeingEaten());
}

TEST_F(MainSceneFlowTest, TheCreatureWalksToStandLevelWithTheFood) {
    FoodLayer* food = mainscene::food(*game, 3);
    world.tap(spotOf(3));
    world.step(6);
    const engine::Point reached = mainscene::character(*game)->sprite()->position();
    EXPECT_FLOAT_EQ(reached.x, food->getLowerPoint().x);
    // The sprite's position is its middle, so half the creature's height above the food's bottom
    // edge puts both on the same ground line.
    EXPECT_FLOAT_EQ(reached.y, food->getLowerPoint().y + mainscene::character(*game)->getHeiht() / 2);
}

TEST_F(MainSceneFlowTest, ATouchWhileTheCreatureWalksToAFoodFeedsNothing) {
    world.tap(spotOf(0));
    world.step(10);
    world.tap(spotOf(1));
    EXPECT_FALSE(mainscene::food(*game, 1)->isBeingEaten());
    // Exactly one gain: the first tap was credited, the second neither fed food 1 nor added
    // anything.
    EXPECT_FLOAT_EQ(experience(), small);
}

TEST_F(MainSceneFlowTest, AnEatenFoodIsGoneAMinuteAndTheCreatureAnnouncesTheMeal) {
    // Noted before the tap, because the minute counts from the moment of eating and not from the
    // end of the half second that follows.
    const engine::UnixTime eatenAt = world.now();
    world.tap(spotOf(5));
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("ENDPREY"), 1);
    EXPECT_FALSE(mainscene::food(*game, 5)->sprite()->isVisible());
    EXPECT_EQ(SaveKeys::foodReturn(5).get(), eatenAt + 60s);
}

// The gain of one food on the main scene: "Small", × 1.5 while awake, × 2
// after an ending.
struct FeedGainCase {
    bool awake;
    bool afterEnding;
    float factor;
};

class FeedGainTest : public MainSceneFlowTest, public ::testing::WithParamInterface<FeedGainCase> {};

TEST_P(FeedGainTest, OneFoodAddsTheFormsSmallGain) {
    const FeedGainCase& c = GetParam();
    // Set while the scene is already running, so the doubling has to be looked up when a food is
    // eaten.
    SaveKeys::endingReached().set(c.afterEnding);
    if (c.awake) {
        // Staying untouched for the asleep time plus half a second wakes the creature. The foods
        // may drift meanwhile, so they are spread again before the tap.
        world.stepSeconds(Awakening::kAsleepSeconds + 0.5);
        spreadFoods();
    }
    ASSERT_EQ(mainscene::flag(*game, "awake"), c.awake);
    world.tap(spotOf(1));
    // Checked straight after the tap with no further frame, so the gain is added at the touch and
    // not when the creature arrives.
    EXPECT_FLOAT_EQ(experience(), small * c.factor);
}

// The two factors multiply: awake after an ending gives 1.5 × 2 = 3.
INSTANTIATE_TEST_SUITE_P(Modes, FeedGainTest,
                         ::testing::Values(FeedGainCase{false, false, 1.0f}, FeedGainCase{true, false, 1.5f},
                                           FeedGainCase{false, true, 2.0f}, FeedGainCase{true, true, 3.0f}));

TEST_F(MainSceneFlowTest, AFullBarStartsTheWalkOnTheNextIdleFrameAndEndsInFormTwosStory) {
    // Half a gain short of the goal, so one food is enough. With a goal of 100 and a gain of 10,
    // the bar goes from 95 to 105.
    SaveKeys::experience().set(static_cast<float>(goal) - small / 2);
    world.tap(spotOf(0));
    world.stepSeconds(0.5);
    ASSERT_EQ(world.count("ENDPREY"), 1);
    // The full bar only sets a flag while the meal runs. The walk to the centre begins on the next
    // idle frame.
    EXPECT_TRUE(mainscene::flag(*game, "evolutionPending"));
    world.step();
    EXPECT_EQ(mainscene::character(*game)->state(), CharacterLayer::kStateWalkingToCentre);
    EXPECT_FALSE(mainscene::foodContainer(*game)->isVisible());
    EXPECT_TRUE(mainscene::flag(*game, "busy"));
    EXPECT_FALSE(mainscene::flag(*game, "commandsEnabled"));

    world.stepSeconds(2.6);
    ASSERT_EQ(world.count("ENDEVOLUTION"), 1);
    EXPECT_FALSE(mainscene::character(*game)->isVisible());
    EvolutionLayer* evolution = mainscene::dialog<EvolutionLayer>(*game);
    EXPECT_TRUE(evolution->isVisible());
    // The new form is saved as soon as the evolution dialog shows, while the scene's own form
    // number is checked as 2 only after that dialog has closed.
    EXPECT_EQ(SaveKeys::form().get(), 2);
    EXPECT_TRUE(SaveKeys::formReached(2).get());
    EXPECT_FLOAT_EQ(experience(), 0.0f);
    // Evolving resets each food's return time to the zero time, so none of the old form's waits
    // carry over.
    for (int i = 0; i < GameScene::kFoodCount; ++i) EXPECT_EQ(SaveKeys::foodReturn(i).get(), engine::UnixTime{});

    // Lets the evolution dialog play out before its close button is tapped.
    world.stepSeconds(8.2);
    world.tapNode(*evolution->closeMenu()->childByTag(EvolutionLayer::kCloseTag));
    world.step(4);
    ASSERT_EQ(world.count("CLOSEEVOLUTION"), 1);
    EXPECT_EQ(mainscene::number(*game, "form"), 2);
    StoryLayer* story = mainscene::dialog<StoryLayer>(*game);
    EXPECT_TRUE(story->isVisible()) << "form 2's story opens on the next idle frame";
    EXPECT_EQ(story->storyNumber(), 2);
    EXPECT_TRUE(SaveKeys::storyShown(2).get());
    EXPECT_TRUE(mainscene::flag(*game, "busy"));

    // Turns to the last page before closing. A story of one page skips the loop.
    while (story->page() + 1 < story->pageCount()) {
        world.tapNode(*story->nextMenu()->childByTag(StoryLayer::kNextTag));
        world.step();
    }
    SaveKeys::reviewRewardGiven().set(true);  // the review reward is no longer owed
    world.tapNode(*story->closeMenu()->childByTag(StoryLayer::kCloseTag));
    world.stepSeconds(0.5);
    ASSERT_EQ(world.count("CLOSESTORY"), 1);
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
    EXPECT_TRUE(mainscene::character(*game)->isVisible());
    EXPECT_TRUE(mainscene::foodContainer(*game)->isVisible());
    EXPECT_EQ(mainscene::character(*game)->formNumber(), 2);
    EXPECT_EQ(mainscene::food(*game, 0)->getFoodName(false), "item/item_02.png");

    // Five more idle seconds would give the scene time to reopen the story. The saved mark for
    // form 2 prevents it, so the close event count stays at one.
    world.stepSeconds(5.0);
    EXPECT_FALSE(story->isVisible()) << "each form's story is shown once";
    EXPECT_EQ(world.count("CLOSESTORY"), 1);
}

}  // namespace
}  // namespace creature_test
