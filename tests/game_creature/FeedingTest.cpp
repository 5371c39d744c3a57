// Feeding: a touch feeds the first visible food under the finger in tag
// order, with the form's gain (1.5 times while awake), and nothing when the
// bar is full; feeding never locks the commands.
#include "support/MainWorld.h"
#include "support/MainScene.h"

#include "creature/CharacterLayer.h"
#include "creature/FoodLayer.h"
#include "save/SaveKeys.h"

#include "engine/scene/Sprite.h"

namespace main_test {
namespace {

// Runs feeding through real touches on the whole game scene, so the scene's choice of food is
// tested along with the food and the creature.
class FeedingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Marked before the scene is started, so the game begins with the first story already
        // shown.
        SaveKeys::storyShown(1).set(true);
        game = world.start();
        ASSERT_NE(game, nullptr);
        world.step(2);
        // Checking each food and its sprite here lets the tests use them without further null
        // checks.
        for (int i = 0; i < GameScene::kFoodCount; ++i) {
            ASSERT_NE(mainscene::food(*game, i), nullptr);
            ASSERT_NE(mainscene::food(*game, i)->sprite(), nullptr);
        }
    }
    // Puts foods 0 and 1 on top of each other at `spot`, the rest far away.
    void stackFoods() {
        for (int i = 0; i < GameScene::kFoodCount; ++i) {
            FoodLayer* food = mainscene::food(*game, i);
            // Actions may run on the layer or on its sprite. Both are stopped, since either could
            // move the food away from where it is placed.
            food->stopAllActions();
            food->sprite()->stopAllActions();
            food->sprite()->setPosition(i < 2 ? spot : engine::Point{600, 60});
        }
    }

    World world;
    GameScene* game = nullptr;
    const engine::Point spot{300, 520};
};

TEST_F(FeedingTest, ATouchOnTwoFoodsFeedsOnlyTheOneWithTheLowerTag) {
    stackFoods();
    // Both foods must accept the point, or feeding just one would say nothing about tag order. On
    // a food, isPrey tests a point, while on the creature it tells whether it can eat.
    ASSERT_TRUE(mainscene::food(*game, 0)->isPrey(spot));
    ASSERT_TRUE(mainscene::food(*game, 1)->isPrey(spot));
    // The tap is handled without stepping a frame, so the food is claimed and the gain saved
    // during the touch itself.
    world.tap(spot);
    EXPECT_TRUE(mainscene::food(*game, 0)->isBeingEaten());
    EXPECT_FALSE(mainscene::food(*game, 1)->isBeingEaten());
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), static_cast<float>(kSmall));
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
    EXPECT_TRUE(mainscene::flag(*game, "commandsEnabled"));
    world.stepSeconds(1);
    EXPECT_EQ(world.count("ENDPREY"), 1);
}

TEST_F(FeedingTest, TheLowerTagWinsOnlyWhileItIsShown) {
    stackFoods();
    mainscene::food(*game, 0)->sprite()->setVisible(false);
    mainscene::food(*game, 0)->setVisible(false);
    world.tap(spot);
    EXPECT_FALSE(mainscene::food(*game, 0)->isBeingEaten());
    EXPECT_TRUE(mainscene::food(*game, 1)->isBeingEaten());
}

TEST_F(FeedingTest, ATouchWhileTheCreatureIsEatingFeedsNothingMore) {
    stackFoods();
    world.tap(spot);
    ASSERT_TRUE(mainscene::food(*game, 0)->isBeingEaten());
    // Food 2 gets a spot of its own under the second touch, so the refusal comes from the busy
    // creature and not from a miss or from tag order.
    mainscene::food(*game, 2)->sprite()->setPosition({450, 400});
    world.tap({450, 400});
    EXPECT_FALSE(mainscene::food(*game, 2)->isBeingEaten());
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), static_cast<float>(kSmall));
}

TEST_F(FeedingTest, AFullBarEatsNothing) {
    // The bar counts as full at exactly the goal, not only above it.
    SaveKeys::experience().set(static_cast<float>(kGoal));
    stackFoods();
    world.tap(spot);
    EXPECT_FALSE(mainscene::food(*game, 0)->isBeingEaten());
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), static_cast<float>(kGoal));
}

TEST_F(FeedingTest, ATouchBesideEveryFoodDoesNothing) {
    stackFoods();
    // This point is far from both the stack at (300, 520) and the other foods at (600, 60).
    world.tap({40, 900});
    for (int i = 0; i < GameScene::kFoodCount; ++i) EXPECT_FALSE(mainscene::food(*game, i)->isBeingEaten()) << i;
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 0.0f);
}

TEST_F(FeedingTest, AnAwakeCreatureGainsHalfAsMuchAgain) {
    world.stepSeconds(120.1);
    ASSERT_TRUE(mainscene::flag(*game, "awake"));
    while (!mainscene::character(*game)->isPrey()) world.step();
    // The loop above waits until the creature can eat, as a touch before that would feed nothing.
    // Stacking comes last because foods may move while frames run.
    stackFoods();
    world.tap(spot);
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), static_cast<float>(kSmall * 1.5));
}

TEST_F(FeedingTest, AFullBarAfterEatingStartsTheWalkOnTheNextIdleFrame) {
    // One small gain is missing, so a single meal brings the bar exactly to the goal.
    SaveKeys::experience().set(static_cast<float>(kGoal - kSmall));
    stackFoods();
    world.tap(spot);
    // Stops in the very frame that posts ENDPREY, with two seconds as the limit. One frame further
    // and the pending flag would already be cleared.
    for (int f = 0; f < framesOf(2) && world.count("ENDPREY") == 0; ++f) world.step();
    ASSERT_EQ(world.count("ENDPREY"), 1);
    EXPECT_TRUE(mainscene::flag(*game, "evolutionPending"));
    world.step();
    EXPECT_FALSE(mainscene::flag(*game, "evolutionPending"));
    EXPECT_TRUE(mainscene::flag(*game, "busy"));
    EXPECT_FALSE(mainscene::foodContainer(*game)->isVisible());
    EXPECT_EQ(mainscene::character(*game)->state(), CharacterLayer::kStateWalkingToCentre);
    EXPECT_EQ(world.audio().currentMusic(), "");
}

}  // namespace
}  // namespace main_test
