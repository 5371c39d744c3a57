// Feeding: a touch feeds the first visible food under the finger in tag
// order, with the form's gain (1.5 times while awake), and nothing when the
// bar is full; feeding never locks the commands.
#include "support/MainWorld.h"

#include "creature/CharacterLayer.h"
#include "creature/FoodLayer.h"

#include "engine/scene/Sprite.h"

namespace main_test {
namespace {

class FeedingTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.store().setBool("OR12_1", true);
        game = world.start();
        ASSERT_NE(game, nullptr);
        world.step(2);
        for (int i = 0; i < GameScene::kFoodCount; ++i) {
            ASSERT_NE(game->food(i), nullptr);
            ASSERT_NE(game->food(i)->sprite(), nullptr);
        }
    }
    // Puts foods 0 and 1 on top of each other at `spot`, the rest far away.
    void stackFoods() {
        for (int i = 0; i < GameScene::kFoodCount; ++i) {
            FoodLayer* food = game->food(i);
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
    ASSERT_TRUE(game->food(0)->isPrey(spot));
    ASSERT_TRUE(game->food(1)->isPrey(spot));
    world.tap(spot);
    EXPECT_TRUE(game->food(0)->isBeingEaten());
    EXPECT_FALSE(game->food(1)->isBeingEaten());
    EXPECT_FLOAT_EQ(world.store().getFloat("OUIK"), static_cast<float>(kSmall));
    EXPECT_FALSE(game->isBusy());
    EXPECT_TRUE(game->hasTouchListener());
    world.stepSeconds(1);
    EXPECT_EQ(world.count("ENDPREY"), 1);
}

TEST_F(FeedingTest, TheLowerTagWinsOnlyWhileItIsShown) {
    stackFoods();
    game->food(0)->sprite()->setVisible(false);
    game->food(0)->setVisible(false);
    world.tap(spot);
    EXPECT_FALSE(game->food(0)->isBeingEaten());
    EXPECT_TRUE(game->food(1)->isBeingEaten());
}

TEST_F(FeedingTest, ATouchWhileTheCreatureIsEatingFeedsNothingMore) {
    stackFoods();
    world.tap(spot);
    ASSERT_TRUE(game->food(0)->isBeingEaten());
    game->food(2)->sprite()->setPosition({450, 400});
    world.tap({450, 400});
    EXPECT_FALSE(game->food(2)->isBeingEaten());
    EXPECT_FLOAT_EQ(world.store().getFloat("OUIK"), static_cast<float>(kSmall));
}

TEST_F(FeedingTest, AFullBarEatsNothing) {
    world.store().setFloat("OUIK", static_cast<float>(kGoal));
    stackFoods();
    world.tap(spot);
    EXPECT_FALSE(game->food(0)->isBeingEaten());
    EXPECT_FLOAT_EQ(world.store().getFloat("OUIK"), static_cast<float>(kGoal));
}

TEST_F(FeedingTest, ATouchBesideEveryFoodDoesNothing) {
    stackFoods();
    world.tap({40, 900});
    for (int i = 0; i < GameScene::kFoodCount; ++i) EXPECT_FALSE(game->food(i)->isBeingEaten()) << i;
    EXPECT_FLOAT_EQ(world.store().getFloat("OUIK"), 0.0f);
}

TEST_F(FeedingTest, AnAwakeCreatureGainsHalfAsMuchAgain) {
    world.stepSeconds(120.1);
    ASSERT_TRUE(game->isAwakening());
    while (!game->character()->isPrey()) world.step();
    stackFoods();
    world.tap(spot);
    EXPECT_FLOAT_EQ(world.store().getFloat("OUIK"), static_cast<float>(kSmall * 1.5));
}

TEST_F(FeedingTest, AFullBarAfterEatingStartsTheWalkOnTheNextIdleFrame) {
    world.store().setFloat("OUIK", static_cast<float>(kGoal - kSmall));
    stackFoods();
    world.tap(spot);
    for (int f = 0; f < framesOf(2) && world.count("ENDPREY") == 0; ++f) world.step();
    ASSERT_EQ(world.count("ENDPREY"), 1);
    EXPECT_TRUE(game->isEvolutionPending());
    world.step();
    EXPECT_FALSE(game->isEvolutionPending());
    EXPECT_TRUE(game->isBusy());
    EXPECT_FALSE(game->foodContainer()->isVisible());
    EXPECT_EQ(game->character()->state(), CharacterLayer::kStateWalkingToCentre);
    EXPECT_EQ(world.audio().currentMusic(), "");
}

}  // namespace
}  // namespace main_test
