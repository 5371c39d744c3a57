// The creature: first image, wandering bounds, eating, the big-experience
// celebration and the evolution walk, on the virtual clock at 1/60 s frames.
#include "support/CreatureWorld.h"

#include "creature/CharacterLayer.h"
#include "app/GameManager.h"
#include "save/SaveKeys.h"

#include "engine/scene/Sprite.h"

namespace creature_test {
namespace {

// Puts one creature on a running scene. The plain pointer does not own the layer, which goes when
// the World clears its stage.
class CharacterLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Form 1 matches the default form of image(), so tests that do not care about forms can
        // name a variant only.
        SaveKeys::form().set(1);
        creature = world.scene().addChild(CharacterLayer::create(), 2);
        ASSERT_NE(creature, nullptr);
    }

    // Starts the creature and runs its first frame.
    void activate(bool bonus = false) {
        // The first frame loads the image and picks a position. Resetting the counter and events
        // afterwards makes frame 0 the moment a test begins its own action, but recorded sound
        // effects are kept.
        creature->active(bonus);
        world.step();
        world.resetFrames();
        world.clearEvents();
    }

    std::string shownImage() const { return creature->sprite()->frame().name; }
    // In the tests below, variant 0 is the resting image, 1 the walking one, 2 follows a meal, and
    // 3 and 4 alternate while celebrating.
    std::string image(int variant, int form = 1) const { return GameManager::characterName(variant, form); }

    World world;
    CharacterLayer* creature = nullptr;
};

TEST_F(CharacterLayerTest, NothingHappensBeforeActive) {
    world.step(30);
    // The value -1 means that no form has been loaded yet. It cannot be 0, because 0 is a form
    // with its own image.
    EXPECT_EQ(creature->formNumber(), -1);
    EXPECT_EQ(creature->state(), CharacterLayer::kStateIdle);
    EXPECT_TRUE(shownImage().empty());
}

TEST_F(CharacterLayerTest, FirstFrameLoadsTheImageAtARandomPointEvenWithoutAForm) {
    SaveKeys::form().set(0);
    // The draws are queued before activation because the first frame consumes them, x before y.
    world.random().push({40, 7});  // randomPoint: x = 40 % 540 + 100, y = 7 % 240 + 350
    activate();
    EXPECT_EQ(creature->formNumber(), 0);
    EXPECT_EQ(shownImage(), image(0, 0));
    EXPECT_EQ(creature->sprite()->position(), (engine::Point{140, 357}));
    EXPECT_GT(creature->getHeiht(), 0);
}

TEST_F(CharacterLayerTest, BonusModeWearsFormThirteenWhateverTheSavedForm) {
    SaveKeys::form().set(4);
    activate(true);
    EXPECT_EQ(creature->getStory(), 13);
    EXPECT_EQ(shownImage(), image(0, 13));
}

TEST_F(CharacterLayerTest, ANewSavedFormIsPickedUpOnTheNextFrame) {
    activate();
    // Queued after activation, so the form change gets these draws: 200 % 540 + 100 = 300 and 100
    // % 240 + 350 = 450. The position is drawn before any wandering check, which would otherwise
    // take 200, a multiple of 50, as the start of a step.
    world.random().push({200, 100});
    SaveKeys::form().set(2);
    world.step();
    EXPECT_EQ(creature->formNumber(), 2);
    EXPECT_EQ(shownImage(), image(0, 2));
    EXPECT_EQ(creature->sprite()->position(), (engine::Point{300, 450}));
}

// One wandering step from (x, y) with the draws dx, left/right, dy, down/up.
struct WanderCase {
    const char* what;
    engine::Point from;
    std::uint32_t dx;
    std::uint32_t horizontal;  // below 5: left
    std::uint32_t dy;
    std::uint32_t vertical;    // below 5: down
    engine::Point to;
    // The unflipped sprite faces left, so this is compared directly with isFlippedX().
    bool facesRight;
};

class WanderBoundsTest : public CharacterLayerTest, public ::testing::WithParamInterface<WanderCase> {};

TEST_P(WanderBoundsTest, StepEndsInsideTheBounds) {
    const WanderCase& c = GetParam();
    activate();
    // The largest dx and dy among the cases are 50 and 30. These checks make sure that both stay
    // below the sprite's width and height.
    ASSERT_GT(creature->sprite()->contentSize().width, 50);
    ASSERT_GT(creature->sprite()->contentSize().height, 30);
    // Activation has already chosen a position, so the start point must be set after it.
    creature->sprite()->setPosition(c.from);
    world.random().push({50, c.dx, c.horizontal, c.dy, c.vertical});  // 50 % 50 == 0 starts a step
    world.step();
    EXPECT_EQ(creature->state(), CharacterLayer::kStateWandering);
    EXPECT_EQ(creature->sprite()->isFlippedX(), c.facesRight);
    // The glide lasts two seconds. With the frame stepped above, 121 frames have run and the
    // creature rests at its target.
    world.stepSeconds(2.0);
    EXPECT_FLOAT_EQ(creature->sprite()->position().x, c.to.x);
    EXPECT_FLOAT_EQ(creature->sprite()->position().y, c.to.y);
}

// The target is clamped after the draw is applied: 120 - 50 = 70 becomes 100, 590 + 50 = 640
// becomes 540, 360 - 30 = 330 becomes 350, and 580 + 30 = 610 becomes 590. Facing follows the
// drawn direction and not the real movement, so the second case faces right while sliding back
// from 590 to 540. Cases are named by index because gtest names cannot hold the spaces in the
// descriptions.
INSTANTIATE_TEST_SUITE_P(
    Steps, WanderBoundsTest,
    ::testing::Values(WanderCase{"left of 120 by 50 stops at 100", {120, 400}, 50, 0, 0, 0, {100, 400}, false},
                      WanderCase{"right near the edge stops at 540", {590, 400}, 50, 9, 0, 0, {540, 400}, true},
                      WanderCase{"an ordinary step", {300, 400}, 20, 7, 10, 6, {320, 410}, true},
                      WanderCase{"down never below 350", {200, 360}, 0, 2, 30, 4, {200, 350}, false},
                      WanderCase{"up never above 590", {200, 580}, 0, 2, 30, 5, {200, 590}, false},
                      WanderCase{"down from below 350 moves up to 350", {200, 300}, 0, 2, 10, 0, {200, 350}, false}),
    [](const ::testing::TestParamInfo<WanderCase>& param) { return "case" + std::to_string(param.index); });

TEST_F(CharacterLayerTest, AWanderingStepGlidesTwoSecondsAndStandsUntilSixteen) {
    activate();
    // The first 0 starts a step and the others give it no distance, so images and state run their
    // course while the creature stays in place.
    world.random().push({0, 0, 0, 0, 0});
    world.step();
    ASSERT_EQ(creature->state(), CharacterLayer::kStateWandering);
    world.stepSeconds(1.0);
    EXPECT_EQ(shownImage(), image(1));  // step image for the first 2 s
    world.stepSeconds(2.0);
    EXPECT_EQ(shownImage(), image(0));
    // This reaches frame 1 + 60 + 120 + 774 = 955, just short of 16 s at frame 960. The next 12
    // frames pass it, and the fallback draw of 1 keeps a new step from starting.
    world.stepSeconds(12.9);
    EXPECT_EQ(creature->state(), CharacterLayer::kStateWandering);
    world.stepSeconds(0.2);
    EXPECT_EQ(creature->state(), CharacterLayer::kStateIdle);
}

// Gains as the creature hands them to "OUIK", before and after an ending.
struct GainCase {
    bool afterEnding;
    float foodGain;
    int bigAmount;
    float expectedFood;
    float expectedBig;
};

class GainTest : public CharacterLayerTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(GainTest, FoodGainIsAddedAtOnceAndDoubledAfterAnEnding) {
    const GainCase& c = GetParam();
    SaveKeys::endingReached().set(c.afterEnding);
    // Starting from 1 rather than 0 shows that the gain is added and does not replace the saved
    // value.
    SaveKeys::experience().set(1.0f);
    activate();
    // No frame is stepped after this call, so the gain must be saved inside prey() and not when
    // the meal ends. After an ending, 2.5 counts as 5 and the total is 6.
    creature->prey(0.1f, c.foodGain, {300, 400});
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 1.0f + c.expectedFood);
}

TEST_P(GainTest, BigGainIsAddedAtOnceAndDoubledAfterAnEnding) {
    const GainCase& c = GetParam();
    SaveKeys::endingReached().set(c.afterEnding);
    SaveKeys::experience().set(1.0f);
    activate();
    // The big gain follows the same rule: after an ending, 7 counts as 14 and the total is 15.
    creature->exp(c.bigAmount);
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 1.0f + c.expectedBig);
}

INSTANTIATE_TEST_SUITE_P(Gains, GainTest,
                         ::testing::Values(GainCase{false, 2.5f, 7, 2.5f, 7.0f}, GainCase{true, 2.5f, 7, 5.0f, 14.0f},
                                           GainCase{true, 3.75f, 18, 7.5f, 36.0f}));

TEST_F(CharacterLayerTest, EatingRunWalksEatsAndPostsEndPreyAtHalfASecond) {
    activate();
    const engine::Point target{400, 420};
    // The first argument is the walking time in seconds: 0.1 s is 6 frames, after which the
    // creature stands at the food.
    creature->prey(0.1f, 1.0f, target);
    EXPECT_EQ(creature->state(), CharacterLayer::kStateWalkingToFood);
    EXPECT_FALSE(creature->isPrey());
    EXPECT_TRUE(creature->sprite()->isFlippedX());  // the food is to the right

    world.step(6);
    EXPECT_EQ(creature->sprite()->position(), target);
    EXPECT_EQ(shownImage(), image(1));
    world.step(9);  // 0.25 s
    EXPECT_EQ(shownImage(), image(0));
    world.step(14);  // 0.483 s
    EXPECT_EQ(world.count("ENDPREY"), 0);
    EXPECT_EQ(creature->state(), CharacterLayer::kStateWalkingToFood);
    world.step(1);  // 0.5 s
    EXPECT_EQ(world.firstFrameOf("ENDPREY"), 30);
    const engine::Value storys = GameManager::loadList(GameManager::kStoryListFormat);
    // The sound comes from the story list entry of the current form. The leading slash makes the
    // suffix match a whole file name.
    EXPECT_EQ(world.audio().framesOf("/" + storys["1"]["Se"].asString()), (std::vector<long>{30}));
    EXPECT_EQ(world.count("ENDBONUSPREY"), 0);
    // The creature is ready for food again as soon as the event is posted, although the images of
    // the meal play on until about 2 s.
    EXPECT_TRUE(creature->isPrey());
    world.stepSeconds(0.5);
    EXPECT_EQ(shownImage(), image(2));
    world.stepSeconds(0.92);  // 1.92 s
    EXPECT_EQ(shownImage(), image(0));
    EXPECT_EQ(world.count("ENDPREY"), 1);
}

TEST_F(CharacterLayerTest, NoWanderingBeforeTheEatingRunHasPlayedOut) {
    world.random().setFallback(0);  // every idle frame would start a step
    activate();
    ASSERT_EQ(creature->state(), CharacterLayer::kStateWandering);
    creature->prey(0.1f, 1.0f, {200, 400});  // interrupts the step at once
    EXPECT_EQ(creature->state(), CharacterLayer::kStateWalkingToFood);
    world.step(30);
    // The state is already idle from frame 30, so it alone would let a step begin. The action
    // under kPreyActionTag is what holds wandering back, and it must still be there in each of
    // these frames.
    for (int frame = 30; frame < 119; ++frame) {
        ASSERT_EQ(creature->state(), CharacterLayer::kStateIdle) << "frame " << frame;
        ASSERT_NE(creature->sprite()->actionByTag(CharacterLayer::kPreyActionTag), nullptr) << "frame " << frame;
        world.step();
    }
    // The loop leaves off at frame 119. Three more frames let the run finish and an idle frame
    // draw the fallback 0, which starts a step.
    world.step(3);
    EXPECT_EQ(creature->state(), CharacterLayer::kStateWandering);
}

TEST_F(CharacterLayerTest, BonusEatingPostsEndBonusPreyOnly) {
    activate(true);
    creature->prey(0.1f, 1.0f, {200, 400});
    world.stepSeconds(2.0);
    EXPECT_EQ(world.count("ENDBONUSPREY"), 1);
    EXPECT_EQ(world.count("ENDPREY"), 0);
    EXPECT_EQ(world.firstFrameOf("ENDBONUSPREY"), 30);
    // In bonus mode the sound comes from the "Bonus" entry and not from one keyed by a form
    // number.
    const engine::Value storys = GameManager::loadList(GameManager::kStoryListFormat);
    EXPECT_EQ(world.audio().framesOf("/" + storys["Bonus"]["Se"].asString()), (std::vector<long>{30}));
}

TEST_F(CharacterLayerTest, CelebrationShowsJoyImagesAndPostsEndExpBigAtTwoPointOneSeconds) {
    activate();
    creature->exp(5);
    EXPECT_EQ(creature->state(), CharacterLayer::kStateCelebrating);
    EXPECT_FALSE(creature->isPrey());
    // The moments are measured from the start and lie between image changes, so a shift of one
    // frame does not matter. The loop steps only the difference to the previous moment.
    const struct {
        double at;
        int variant;
    } timeline[] = {{0.15, 3}, {0.45, 4}, {0.75, 3}, {1.25, 4}, {1.85, 0}};
    double elapsed = 0;
    for (const auto& moment : timeline) {
        world.stepSeconds(moment.at - elapsed);
        elapsed = moment.at;
        EXPECT_EQ(shownImage(), image(moment.variant)) << "at " << moment.at << " s";
        EXPECT_FALSE(creature->isPrey());
    }
    world.stepSeconds(2.1 - elapsed);
    // The stepped pieces are 9 + 18 + 18 + 30 + 36 + 15 = 126 frames, which is 2.1 s.
    EXPECT_EQ(world.firstFrameOf("ENDEXPBIG"), 126);
    EXPECT_EQ(world.audio().framesOf("/se_01.mp3"), (std::vector<long>{1, 36})) << "at 0 s and at 0.6 s";
    EXPECT_EQ(creature->state(), CharacterLayer::kStateIdle);
}

TEST_F(CharacterLayerTest, EvolutionWalkFacesTheCentreAndEndsThereAfterTwoAndAHalfSeconds) {
    activate();
    // The start point lies left of the centre, so facing the centre means being flipped.
    creature->sprite()->setPosition(150, 400);
    creature->evolution();
    EXPECT_EQ(creature->state(), CharacterLayer::kStateWalkingToCentre);
    EXPECT_FALSE(creature->isPrey());
    EXPECT_TRUE(creature->sprite()->isFlippedX());
    world.stepSeconds(1.0);
    EXPECT_EQ(shownImage(), image(1));
    world.stepSeconds(1.3);
    EXPECT_EQ(shownImage(), image(0));
    EXPECT_EQ(world.count("ENDEVOLUTION"), 0);
    // The pieces add up to 60 + 78 + 12 = 150 frames, exactly 2.5 s, so the event falls in the
    // last frame stepped.
    world.stepSeconds(0.2);
    EXPECT_EQ(world.firstFrameOf("ENDEVOLUTION"), 150);
    EXPECT_EQ(creature->sprite()->position(), GameManager::centerCharacter());
    EXPECT_EQ(creature->state(), CharacterLayer::kStateIdle);
    EXPECT_EQ(creature->sprite()->runningActionCount(), 0);
}

TEST_F(CharacterLayerTest, EvolutionWalkFromTheRightFacesLeft) {
    activate();
    creature->sprite()->setPosition(500, 400);
    creature->evolution();
    // The direction is set within evolution() itself, so no frame is needed before checking it.
    EXPECT_FALSE(creature->sprite()->isFlippedX());
}

TEST_F(CharacterLayerTest, AFormChangeCutsARunShortWithoutItsEvent) {
    activate();
    creature->prey(0.1f, 1.0f, {200, 400});
    // Ten frames in, the walk is over but the event due at frame 30 has not been posted.
    world.step(10);
    SaveKeys::form().set(2);
    world.step();
    EXPECT_EQ(creature->state(), CharacterLayer::kStateIdle);
    EXPECT_EQ(shownImage(), image(0, 2));
    // Three seconds go well past the time the event was due. Code that waits for ENDPREY after
    // prey() cannot count on it when the form changes meanwhile.
    world.stepSeconds(3.0);
    EXPECT_EQ(world.count("ENDPREY"), 0);
}

}  // namespace
}  // namespace creature_test
