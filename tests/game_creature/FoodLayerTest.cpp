// The food: images per form, the eat test, going away and coming back on the
// wall clock ("R8YU_", "RTYI", "S34K"), and drifting.
#include "support/CreatureWorld.h"

#include "creature/FoodLayer.h"
#include "save/SaveKeys.h"
#include "app/GameManager.h"

#include "engine/scene/Sprite.h"

namespace creature_test {
namespace {

using namespace std::chrono_literals;

// Runs one food inside a World and checks it through its sprite and the saved keys. SetUp stores
// form 1, addFood() activates a food and runs the frame that loads and places it, and eat() takes
// it through its delay until the return time is saved. Tests steer the outcome by pushing random
// draws and setting the clock, and both must be in place before the step that reads them. Hiding,
// returning, drifting and form changes show up in the food's own frame update, so a step comes
// before those checks.
class FoodLayerTest : public ::testing::Test {
protected:
    void SetUp() override { SaveKeys::form().set(1); }

    // A food of `index` started in its mode, its first frame run.
    FoodLayer* addFood(int index, bool bonus = false) {
        FoodLayer* food = world.scene().addChild(FoodLayer::create(), 1, 1000 + index);
        EXPECT_NE(food, nullptr);
        food->active(index, bonus);
        // This first frame already uses two draws for the starting point, so draws meant for it
        // must be pushed before addFood() is called.
        world.step();
        return food;
    }

    // Eats `food` at the current second and lets its 0.1 s delay run out.
    void eat(FoodLayer& food) {
        // Six frames cover the 0.1 s delay. Afterwards the return time is stored, but the tests
        // that need the sprite hidden run one more frame first.
        food.prey(0.1f);
        world.step(6);
    }

    World world;
    const engine::UnixTime t0 = kClockStart;
};

TEST_F(FoodLayerTest, FirstFrameShowsTheFormsFoodAtARandomPointFacingTheCentre) {
    // The first draw is added to x = 100 and the second to y = 350, so 40 and 7 give (140, 357).
    world.random().push({40, 7});
    FoodLayer* food = addFood(0);
    EXPECT_TRUE(food->sprite()->isVisible());
    EXPECT_EQ(food->sprite()->frame().name, "item/item_01.png");
    EXPECT_EQ(food->sprite()->position(), (engine::Point{140, 357}));
    EXPECT_TRUE(food->sprite()->isFlippedX());  // left of the centre
}

struct ImageCase {
    int form;
    bool bonus;
    const char* normal;
    const char* alternate;
};

// Combines the food fixture with a table row, so SetUp still stores form 1 and the test body then
// overwrites it with the row's form.
class FoodImageTest : public FoodLayerTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(FoodImageTest, ImageFollowsTheFormOrTheBonusStage) {
    const ImageCase& c = GetParam();
    // The form has to be stored before addFood(), because the first frame picks the image from it.
    SaveKeys::form().set(c.form);
    FoodLayer* food = addFood(0, c.bonus);
    EXPECT_EQ(food->getFoodName(false), c.normal);
    EXPECT_EQ(food->getFoodName(true), c.alternate);
    EXPECT_EQ(food->sprite()->frame().name, c.normal);
}

// Forms 3 and 9 need a leading zero in the file name while 10 and 12 do not. The two bonus rows
// use different forms and expect the same pair of images, so the form plays no part there.
INSTANTIATE_TEST_SUITE_P(Forms, FoodImageTest,
                         ::testing::Values(ImageCase{3, false, "item/item_03.png", "item/item_03_2.png"},
                                           ImageCase{9, false, "item/item_09.png", "item/item_09_2.png"},
                                           ImageCase{10, false, "item/item_10.png", "item/item_10_2.png"},
                                           ImageCase{12, false, "item/item_12.png", "item/item_12_2.png"},
                                           ImageCase{4, true, "item/item_bonus.png", "item/item_bonus_2.png"},
                                           ImageCase{11, true, "item/item_bonus.png", "item/item_bonus_2.png"}));

// Opposite corners of the box count as hits, while a point one unit beyond the right edge or below
// the bottom edge misses.
TEST_F(FoodLayerTest, TheEatTestIsTheImageRectangleEdgesIncluded) {
    FoodLayer* food = addFood(0);
    const engine::Rect box = food->sprite()->boundingBox();
    EXPECT_TRUE(food->isPrey(box.center()));
    EXPECT_TRUE(food->isPrey(box.origin));
    EXPECT_TRUE(food->isPrey({box.maxX(), box.maxY()}));
    EXPECT_FALSE(food->isPrey({box.maxX() + 1, box.center().y}));
    EXPECT_FALSE(food->isPrey({box.center().x, box.minY() - 1}));
}

TEST_F(FoodLayerTest, AHiddenFoodIsNeverHit) {
    FoodLayer* food = addFood(0);
    // Taken while the food still shows, so the miss below comes from the food being hidden and not
    // from a point outside its image.
    const engine::Point middle = food->sprite()->boundingBox().center();
    eat(*food);
    world.step();
    ASSERT_FALSE(food->sprite()->isVisible());
    EXPECT_FALSE(food->isPrey(middle));
}

TEST_F(FoodLayerTest, AFoodThatIsAwayKeepsDrifting) {
    FoodLayer* food = addFood(0);
    eat(*food);
    world.step();
    ASSERT_FALSE(food->sprite()->isVisible());
    // A drift uses five draws: the chance, then a distance and a direction for x, then the same
    // for y. The leading 0 hits the chance, which shows that a hidden food still makes this draw.
    world.random().push({0, 10, 0, 10, 0});
    world.step();
    EXPECT_TRUE(food->isMoving());
}

TEST_F(FoodLayerTest, LowerPointIsTheMiddleOfTheBottomEdge) {
    FoodLayer* food = addFood(0);
    const engine::Rect box = food->sprite()->boundingBox();
    EXPECT_FLOAT_EQ(food->getLowerPoint().x, box.center().x);
    // y grows upwards, so the bottom edge is the box's minY.
    EXPECT_FLOAT_EQ(food->getLowerPoint().y, box.minY());
}

// Return times for one eaten food, relative to t0, with the latest return
// handed out before ("RTYI").
struct AwayCase {
    engine::Seconds latest;
    engine::Seconds now;
    engine::Seconds expected;
};

class FoodAwayTest : public FoodLayerTest, public ::testing::WithParamInterface<AwayCase> {};

// The return time is the later of now + 60 s and the latest return + 5 s. With now at 50 s and the
// latest at 120 s, that is the later of 110 and 125, so 125. With the latest at 100 s, 105 loses
// to 110.
TEST_P(FoodAwayTest, ReturnsAMinuteLaterAndAtLeastFiveSecondsAfterTheLastReturn) {
    const AwayCase& c = GetParam();
    FoodLayer* food = addFood(3);
    // Set after addFood() and before eat(), because the queue is consulted when the food is eaten.
    SaveKeys::latestFoodReturn().set(t0 + c.latest);
    world.clock().set(t0 + c.now);
    eat(*food);
    EXPECT_EQ(SaveKeys::foodReturn(3).get(), t0 + c.expected);
    EXPECT_EQ(SaveKeys::latestFoodReturn().get(), t0 + c.expected);
    EXPECT_FALSE(food->isBeingEaten());
}

INSTANTIATE_TEST_SUITE_P(Queue, FoodAwayTest,
                         ::testing::Values(AwayCase{100s, 50s, 110s}, AwayCase{120s, 50s, 125s},
                                           AwayCase{40s, 50s, 110s}, AwayCase{0s, 50s, 110s}));

// The foods are eaten at 0, 1 and 2 s. The first returns at 60, the second at the later of 61 and
// 65, the third at the later of 62 and 70, so the five-second spacing wins from the second food
// on.
TEST_F(FoodLayerTest, FoodsEatenASecondApartComeBackFiveSecondsApart) {
    FoodLayer* foods[] = {addFood(0), addFood(1), addFood(2)};
    world.clock().set(t0);
    for (FoodLayer* food : foods) {
        eat(*food);
        world.clock().set(world.now() + 1s);
    }
    EXPECT_EQ(SaveKeys::foodReturn(0).get(), t0 + 60s);
    EXPECT_EQ(SaveKeys::foodReturn(1).get(), t0 + 65s);
    EXPECT_EQ(SaveKeys::foodReturn(2).get(), t0 + 70s);
    EXPECT_EQ(SaveKeys::latestFoodReturn().get(), t0 + 70s);
}

TEST_F(FoodLayerTest, AFoodIsAwayUntilTheClockHasPassedItsTimeThenReturnsSomewhereNew) {
    FoodLayer* food = addFood(0);
    world.clock().set(t0);
    eat(*food);
    world.step();
    EXPECT_FALSE(food->sprite()->isVisible());
    // The comparison is strict: at exactly 60 s the food is still away, and 61 s brings it back.
    world.clock().set(t0 + 60s);
    world.step();
    EXPECT_FALSE(food->sprite()->isVisible()) << "a stored time equal to now is still away";
    world.clock().set(t0 + 61s);
    // Returning draws a fresh point by the same rule as the first placement: 100 + 300 and 350 +
    // 200 give (400, 550).
    world.random().push({300, 200});
    world.step();
    EXPECT_TRUE(food->sprite()->isVisible());
    EXPECT_EQ(food->sprite()->position(), (engine::Point{400, 550}));
}

TEST_F(FoodLayerTest, AFoodEatenEarlierIsHiddenFromTheFirstFrame) {
    // Stored under index 4 before the food exists, so its very first frame finds a time still
    // ahead of the clock.
    SaveKeys::foodReturn(4).set(t0 + 30s);
    FoodLayer* food = addFood(4);
    EXPECT_FALSE(food->sprite()->isVisible());
    world.clock().set(t0 + 31s);
    world.step();
    EXPECT_TRUE(food->sprite()->isVisible());
}

TEST_F(FoodLayerTest, AClockSetBackKeepsAnEatenFoodAwayUntilItPassesTheTimeAgain) {
    FoodLayer* food = addFood(0);
    world.clock().set(t0);
    eat(*food);
    // The stored time is now 660 s ahead, which is under an hour, so it is kept as it is and not
    // shortened.
    world.clock().set(t0 - 600s);
    world.step();
    EXPECT_FALSE(food->sprite()->isVisible());
    EXPECT_EQ(SaveKeys::foodReturn(0).get(), t0 + 60s);
    world.clock().set(t0 + 61s);
    world.step();
    EXPECT_TRUE(food->sprite()->isVisible());
}

// Any return more than an hour ahead can only come from a clock set back by
// more than that; the food then stays away a minute from now, not for the
// whole jump.
TEST_F(FoodLayerTest, AClockSetBackByHoursKeepsTheFoodAwayOneMinuteNotHours) {
    FoodLayer* food = addFood(0);
    world.clock().set(t0);
    eat(*food);
    // Six hours back leaves the stored time 21,660 s ahead, past the one-hour limit, so the next
    // frame rewrites it to a minute from the new time.
    const engine::UnixTime back = t0 - engine::Seconds{6 * 3600};
    world.clock().set(back);
    world.step();
    EXPECT_FALSE(food->sprite()->isVisible());
    EXPECT_EQ(SaveKeys::foodReturn(0).get(), back + 60s);
    world.clock().set(back + 61s);
    world.step();
    EXPECT_TRUE(food->sprite()->isVisible());
}

TEST_F(FoodLayerTest, AQueueAheadOfAClockSetBackByHoursStartsAgainFromNow) {
    FoodLayer* food = addFood(0);
    const engine::UnixTime back = t0 - engine::Seconds{6 * 3600};
    // Seen from the clock set back, this latest return lies 21,660 s ahead. Queuing behind it
    // would keep the food away for over six hours, so eating ignores it and overwrites it with now
    // + 60 s.
    SaveKeys::latestFoodReturn().set(t0 + 60s);
    world.clock().set(back);
    eat(*food);
    EXPECT_EQ(SaveKeys::foodReturn(0).get(), back + 60s);
    EXPECT_EQ(SaveKeys::latestFoodReturn().get(), back + 60s);
}

TEST_F(FoodLayerTest, BonusFoodIsAwayOnlyUntilTheSecondChanges) {
    FoodLayer* food = addFood(2, true);
    world.clock().set(t0);
    eat(*food);
    // Bonus food records the second it was eaten, not a return time, and leaves the ordinary
    // return keys and the queue untouched. It stays hidden while the clock still shows that
    // second.
    EXPECT_EQ(SaveKeys::bonusFoodEaten(2).get(), t0);
    EXPECT_FALSE(SaveKeys::foodReturn(2).isStored());
    EXPECT_FALSE(SaveKeys::latestFoodReturn().isStored());
    world.step();
    EXPECT_FALSE(food->sprite()->isVisible());
    world.clock().set(t0 + 1s);
    world.step();
    EXPECT_TRUE(food->sprite()->isVisible());
}

struct DriftChanceCase {
    bool bonus;
    std::uint32_t draw;
    bool drifts;
};

class FoodDriftChanceTest : public FoodLayerTest, public ::testing::WithParamInterface<DriftChanceCase> {};

TEST_P(FoodDriftChanceTest, AnIdleFoodDriftsWhenTheDrawHitsItsChance) {
    const DriftChanceCase& c = GetParam();
    FoodLayer* food = addFood(0, c.bonus);
    // Only the first draw decides whether a drift starts. The four zeros supply distances and
    // directions if it does.
    world.random().push({c.draw, 0, 0, 0, 0});
    world.step();
    EXPECT_EQ(food->isMoving(), c.drifts);
}

// The rows sit on both sides of each limit: 2 drifts and 3 does not for ordinary food, 300 drifts
// and 301 does not for bonus food. Draw 2 also fails for bonus food, so the two chances are
// separate.
INSTANTIATE_TEST_SUITE_P(Chances, FoodDriftChanceTest,
                         ::testing::Values(DriftChanceCase{false, 2, true}, DriftChanceCase{false, 3, false},
                                           DriftChanceCase{true, 2, false}, DriftChanceCase{true, 300, true},
                                           DriftChanceCase{true, 301, false}));

TEST_F(FoodLayerTest, ADriftKeepsToTheBoundsAndLastsTheAnimationsLength) {
    FoodLayer* food = addFood(0);
    ASSERT_GT(food->sprite()->contentSize().width, 50);
    // Close to the lower left limits on purpose: 120 - 50 would be 70 and 360 - 30 would be 330,
    // but the drift stops at x = 100 and y = 350.
    food->sprite()->setPosition(120, 360);
    world.random().push({0, 50, 0, 30, 0});  // left by 50, down by 30
    world.step();
    ASSERT_TRUE(food->isMoving());
    // Unflipped means facing left, since food left of the centre is flipped to face it. A drift to
    // the left therefore clears the flip.
    EXPECT_FALSE(food->sprite()->isFlippedX());
    world.stepSeconds(2.0);
    EXPECT_EQ(food->sprite()->position(), (engine::Point{100, 350}));
    EXPECT_TRUE(food->isMoving()) << "the drift lasts its 2.4 s animation";
    // Brings the total to 2.45 s, just past the 2.4 s animation. The sprite had reached its target
    // before that, so isMoving() follows the animation and not the position.
    world.stepSeconds(0.45);
    EXPECT_FALSE(food->isMoving());
}

TEST_F(FoodLayerTest, BeingEatenStopsTheFoodWhereItIs) {
    FoodLayer* food = addFood(0);
    world.random().push({0, 50, 9, 30, 9});
    world.step(10);
    ASSERT_TRUE(food->isMoving());
    // The stop takes effect inside prey() itself, so the position is read before another frame
    // runs.
    food->prey(0.1f);
    const engine::Point stopped = food->sprite()->position();
    EXPECT_FALSE(food->isMoving());
    EXPECT_TRUE(food->isBeingEaten());
    // Three frames are half of the 0.1 s delay, so the food must still be visible and in place.
    world.step(3);
    EXPECT_EQ(food->sprite()->position(), stopped);
    EXPECT_TRUE(food->sprite()->isVisible());
}

TEST_F(FoodLayerTest, AFormChangeReloadsTheImageAndPlacesTheFoodAnew) {
    FoodLayer* food = addFood(0);
    world.random().push({0, 50, 9, 30, 9});
    world.step();
    ASSERT_TRUE(food->isMoving());
    // The running food notices the stored form on its next frame, which drops the drift and draws
    // a new point: 100 + 500 and 350 + 10. That is right of the centre, so the image is not
    // flipped.
    SaveKeys::form().set(2);
    world.random().push({500, 10});
    world.step();
    EXPECT_EQ(food->sprite()->frame().name, "item/item_02.png");
    EXPECT_EQ(food->sprite()->position(), (engine::Point{600, 360}));
    EXPECT_FALSE(food->isMoving());
    EXPECT_FALSE(food->sprite()->isFlippedX());
}

}  // namespace
}  // namespace creature_test
