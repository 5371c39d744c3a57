// Actions on the fixed 1/60 s step: exact landing frames, leftover time,
// composition, cancellation and targets that go away.
#include "support/CoreWorld.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::CoreWorld;
using testsupport::kFrame;
using engine::Node;

// Ticks `node` frame by frame and returns the frame (1-based) in which
// `fired` first became true, or 0 within `limit` frames.
template <class Done>
int frameWhen(Node& node, Done fired, int limit = 2000) {
    // The check follows the tick, so something that happens during the first tick gives frame 1,
    // and 0 is free to mean that it never happened.
    for (int frame = 1; frame <= limit; ++frame) {
        node.tick(kFrame);
        if (fired()) return frame;
    }
    return 0;
}

// A delay and the 1-based frame in which the callback after it must run.
struct LandingCase {
    float seconds;
    int frame;
};

TEST(Actions, DelayThenCallbackLandsOnTheExactFrame) {
    // The frame is the delay times 60: 0.05 s gives 3 and 10 s gives 600. A delay of zero still
    // needs one tick to run, so it lands on frame 1 like a delay of one frame. The long cases
    // would show rounding errors that add up over many steps.
    const std::vector<LandingCase> cases = {{0, 1}, {kFrame, 1}, {0.05f, 3}, {0.2f, 12}, {0.5f, 30},
                                            {1, 60}, {3, 180}, {10, 600}};
    for (const auto& c : cases) {
        Node node;
        bool fired = false;
        node.run(engine::sequence(engine::delay(c.seconds), engine::callback([&] { fired = true; })));
        EXPECT_EQ(frameWhen(node, [&] { return fired; }), c.frame) << c.seconds << " s";
    }
}

TEST(Actions, LeftoverTimePassesAlongASequence) {
    Node node;
    std::vector<int> frames;
    // The callbacks capture this by reference and it is also the loop counter below, so each one
    // notes the frame being ticked when it runs.
    int frame = 0;
    std::vector<engine::ActionPtr> steps;
    for (int i = 0; i < 6; ++i) {
        steps.push_back(engine::delay(0.5f));
        steps.push_back(engine::callback([&] { frames.push_back(frame); }));
    }
    node.run(engine::sequence(std::move(steps)));
    for (frame = 1; frame <= 200; ++frame) node.tick(kFrame);
    // Six delays of 30 frames with no drift. If a step dropped the time left over from the one
    // before it, or each callback cost a frame, the later numbers would slip.
    EXPECT_EQ(frames, (std::vector<int>{30, 60, 90, 120, 150, 180}));
}

TEST(Actions, AnActionStartedDuringAFrameFirstAdvancesOnTheNext) {
    Node node;
    int ranAt = 0, frame = 0;
    node.run(engine::callback([&] {
        // Adds to the node's actions while the node is stepping through them. The outer callback
        // runs in frame 1, and the inner one must wait for frame 2 instead of joining the pass
        // under way.
        node.run(engine::callback([&] { ranAt = frame; }));
    }));
    for (frame = 1; frame <= 3; ++frame) node.tick(kFrame);
    EXPECT_EQ(ranAt, 2);
}

TEST(Actions, ABadFrameStepNeitherStallsNorJumpsAnAction) {
    Node node;
    bool fired = false;
    node.run(engine::sequence(engine::delay(0.5f), engine::callback([&] { fired = true; })));
    // Neither a NaN nor a negative step may count as time: afterwards the delay still needs its
    // full 30 frames, and a NaN added to the elapsed time would keep it from ever ending.
    node.tick(std::nanf(""));
    node.tick(-1);
    EXPECT_EQ(frameWhen(node, [&] { return fired; }), 30);
}

TEST(Actions, MoveFadeAndScaleReachTheirEndsExactly) {
    Node node;
    node.setPosition(0, 100);
    node.setOpacity(0);
    // The three children last 1, 0.5 and 2 seconds, so each ends at a different point of the
    // checks below.
    node.run(engine::parallel(engine::moveTo(1, {60, 40}), engine::fadeIn(0.5f), engine::scaleTo(2, 3)));
    for (int i = 0; i < 30; ++i) node.tick(kFrame);
    // After 0.5 s the move is halfway: x goes from 0 to 60 and stands at 30, y from 100 to 40 and
    // stands at 70. The fade is complete, and the scale, a quarter of the way from 1 to 3, stands
    // at 1.5.
    EXPECT_NEAR(node.position().x, 30, 1e-3);
    EXPECT_NEAR(node.position().y, 70, 1e-3);
    EXPECT_EQ(node.opacity(), 255);
    EXPECT_NEAR(node.scaleX(), 1.5f, 1e-3);
    for (int i = 0; i < 30; ++i) node.tick(kFrame);
    // Compared exactly, unlike the halfway values: an action has to set its end value and not a
    // sum of steps close to it.
    EXPECT_EQ(node.position(), (engine::Point{60, 40}));
    // Brings the total to 119 frames, one short of the 2 s scale, so the action is still running;
    // the next tick ends it.
    for (int i = 0; i < 59; ++i) node.tick(kFrame);
    EXPECT_EQ(node.runningActionCount(), 1);
    node.tick(kFrame);
    EXPECT_EQ(node.scaleX(), 3);
    EXPECT_EQ(node.scaleY(), 3);
    EXPECT_EQ(node.runningActionCount(), 0);
}

TEST(Actions, FadesReadTheirStartWhenTheyStart) {
    Node node;
    node.setOpacity(200);
    // The second fade must take its start from the opacity the first one leaves. Halfway through
    // it the value is 50, half of 100; had it read 200 when it was built, it would be 100.
    node.run(engine::sequence(engine::fadeTo(0.5f, 100), engine::fadeOut(0.5f)));
    for (int i = 0; i < 30; ++i) node.tick(kFrame);
    EXPECT_EQ(node.opacity(), 100);
    for (int i = 0; i < 15; ++i) node.tick(kFrame);
    EXPECT_EQ(node.opacity(), 50);
    for (int i = 0; i < 15; ++i) node.tick(kFrame);
    EXPECT_EQ(node.opacity(), 0);
}

TEST(Actions, BlinkTogglesAndRestoresTheVisibilityItStartedWith) {
    for (bool startVisible : {true, false}) {
        Node node;
        node.setVisible(startVisible);
        // Two blinks in 60 frames make 30 frames each, hidden for 15 and then shown for 15. The
        // samples below are taken well inside those stretches, so they do not depend on the exact
        // frame of a switch.
        node.run(engine::blink(1, 2));
        std::vector<bool> seen;
        for (int i = 0; i < 60; ++i) {
            node.tick(kFrame);
            seen.push_back(node.isVisible());
        }
        // Each of the two blinks: hidden for its first half, shown for its second.
        EXPECT_FALSE(seen[5]);
        EXPECT_TRUE(seen[20]);
        EXPECT_FALSE(seen[35]);
        EXPECT_TRUE(seen[50]);
        // The last blink ends in its shown half, so for a node that started hidden this holds only
        // because the action puts the first visibility back at its end.
        EXPECT_EQ(node.isVisible(), startVisible);
        EXPECT_EQ(node.runningActionCount(), 0);
    }
}

TEST(Actions, ShowAndHideAreInstant) {
    Node node;
    node.run(engine::sequence(engine::hide(), engine::delay(kFrame), engine::show()));
    node.tick(kFrame);
    EXPECT_TRUE(node.isVisible());  // hide, one frame, show: all within the first frame
    node.run(engine::hide());
    node.tick(kFrame);
    EXPECT_FALSE(node.isVisible());
}

TEST(Actions, RepeatRunsItsChildTheGivenNumberOfTimes) {
    Node node;
    int calls = 0;
    node.run(engine::repeat(engine::sequence(engine::delay(0.25f), engine::callback([&] { ++calls; })), 3));
    // One round is 0.25 s or 15 frames, so the third is due on frame 45. Frame 44 must still show
    // two calls.
    for (int i = 0; i < 44; ++i) node.tick(kFrame);
    EXPECT_EQ(calls, 2);
    node.tick(kFrame);
    EXPECT_EQ(calls, 3);
    for (int i = 0; i < 60; ++i) node.tick(kFrame);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node.runningActionCount(), 0);

    int instant = 0;
    // Rounds that take no time all run within a single tick, so four calls are seen after one
    // frame. A count of zero, below, runs the child not at all.
    node.run(engine::repeat(engine::callback([&] { ++instant; }), 4));
    node.tick(kFrame);
    EXPECT_EQ(instant, 4);
    node.run(engine::repeat(engine::callback([&] { ++instant; }), 0));
    node.tick(kFrame);
    EXPECT_EQ(instant, 4);
}

TEST(Actions, RepeatForeverNeverEndsAndAnInstantBodyRunsOncePerFrame) {
    Node node;
    int timed = 0, instant = 0;
    node.run(engine::repeatForever(engine::sequence(engine::delay(0.1f), engine::callback([&] { ++timed; }))));
    // A body without length would loop for ever inside one tick if it were restarted while time is
    // left, so it is held to one run per frame.
    node.run(engine::repeatForever(engine::callback([&] { ++instant; })));
    for (int i = 0; i < 600; ++i) node.tick(kFrame);
    // Each round lasts 6 frames, and 600 frames make exactly 100 rounds, so no time is lost
    // between them.
    EXPECT_EQ(timed, 100);
    EXPECT_EQ(instant, 600);
    EXPECT_EQ(node.runningActionCount(), 2);
    // A negative duration marks an action that has no end.
    EXPECT_LT(engine::repeatForever(engine::delay(1))->duration(), 0);
}

TEST(Actions, ParallelEndsWithItsLongestChild) {
    Node node;
    int ended = 0, frame = 0, endedAt = 0;
    // The longest child is neither the first nor the last, so ending with either of those would
    // give the wrong frame: 30 or 15 instead of 60.
    node.run(engine::sequence(engine::parallel(engine::delay(0.5f), engine::delay(1), engine::moveTo(0.25f, {1, 1})),
                              engine::callback([&] {
                                  ++ended;
                                  endedAt = frame;
                              })));
    for (frame = 1; frame <= 120; ++frame) node.tick(kFrame);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(endedAt, 60);
    // Children side by side last as long as the longest, 1 s; one after another their times add up
    // to 1.5 s.
    EXPECT_FLOAT_EQ(engine::parallel(engine::delay(0.5f), engine::delay(1))->duration(), 1);
    EXPECT_FLOAT_EQ(engine::sequence(engine::delay(0.5f), engine::delay(1))->duration(), 1.5f);
}

TEST(Actions, StoppingInsideACallbackEndsTheRestOfTheSequence) {
    Node node;
    int after = 0;
    // The second callback would follow in the same tick. Stopping from inside the first must
    // therefore end the sequence while it is being stepped, not just take it off the node's list.
    node.run(engine::sequence(engine::callback([&] { node.stopAllActions(); }), engine::callback([&] { ++after; })));
    // Also stopped from within a repeat, which must not restart it.
    node.run(engine::repeatForever(engine::sequence(engine::delay(0.1f), engine::callback([&] { node.stopAllActions(); }),
                                                    engine::callback([&] { ++after; }))));
    for (int i = 0; i < 60; ++i) node.tick(kFrame);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node.runningActionCount(), 0);
}

TEST(Actions, TagsFindAndStopActions) {
    Node node;
    // run() hands back a plain pointer to the action; the test uses it while the action is running
    // and not after the stop below.
    engine::Action* moving = node.run(engine::moveTo(1, {10, 0}));
    moving->setTag(5);
    node.run(engine::delay(1))->setTag(6);
    EXPECT_EQ(node.actionByTag(5), moving);
    EXPECT_EQ(node.actionByTag(7), nullptr);
    node.stopActionsByTag(5);
    EXPECT_EQ(node.actionByTag(5), nullptr);
    EXPECT_EQ(node.runningActionCount(), 1);
    node.tick(kFrame);
    // The move was stopped before its first tick, so it never touched the position.
    EXPECT_EQ(node.position().x, 0);
}

TEST(Actions, TargetedActionWorksOnAnotherNodeAndSurvivesItsDestruction) {
    Node owner;
    auto other = std::make_unique<Node>();
    int after = 0;
    owner.run(engine::sequence(engine::targeted(other.get(), engine::moveTo(1, {60, 0})),
                               engine::callback([&] { ++after; })));
    // Ticking the owner is what moves the other node, which is not ticked itself. Halfway through
    // the second it stands at 30 while the owner stays at 0.
    for (int i = 0; i < 30; ++i) owner.tick(kFrame);
    EXPECT_NEAR(other->position().x, 30, 1e-3);
    EXPECT_EQ(owner.position().x, 0);
    other.reset();
    owner.tick(kFrame);  // the target is gone: the targeted step ends, the sequence goes on
    EXPECT_EQ(after, 1);
    EXPECT_EQ(owner.runningActionCount(), 0);

    // Gone before the sequence even reaches the targeted step.
    Node again;
    auto gone = std::make_unique<Node>();
    again.run(engine::sequence(engine::delay(0.1f), engine::targeted(gone.get(), engine::moveTo(1, {1, 1}))));
    gone.reset();
    // The delay takes 6 frames, so the seventh tick is past the point where the sequence comes to
    // the target that no longer exists.
    for (int i = 0; i < 7; ++i) again.tick(kFrame);
    EXPECT_EQ(again.runningActionCount(), 0);
}

TEST(Actions, TargetedActionOnANodeRemovedInTheSameFrameIsSafe) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    Node* owner = scene->addChild(std::make_unique<Node>());
    Node* victim = scene->addChild(std::make_unique<Node>());
    // The callback takes no time, so the targeted step would begin in the very tick that removes
    // its node from the scene.
    owner->run(engine::sequence(engine::callback([&] { victim->removeFromParent(); }),
                                engine::targeted(victim, engine::sequence(engine::delay(0.1f), engine::hide()))));
    world.frames(20);
    EXPECT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(owner->runningActionCount(), 0);
}

// A frame with a name and a small rectangle; the animation tests tell frames apart by the name
// alone.
engine::SpriteFrame frameNamed(const std::string& name) {
    engine::SpriteFrame frame;
    frame.name = name;
    frame.rect = {{0, 0}, {10, 10}};
    return frame;
}

TEST(Actions, FrameAnimationShowsEachFrameInTurnAndKeepsTheLast) {
    engine::Sprite sprite(frameNamed("start.png"));
    // Two frames of 0.25 s played twice last 1 s, or 60 ticks. The loop runs 75, so it also covers
    // what is shown after the end.
    sprite.run(engine::frameAnimation({frameNamed("a.png"), frameNamed("b.png")}, 0.25f, 2));
    std::vector<std::string> shown;
    for (int i = 0; i < 75; ++i) {
        sprite.tick(kFrame);
        // Notes a name only when it changes, which turns 75 samples into the order of the
        // pictures.
        if (shown.empty() || shown.back() != sprite.frame().name) shown.push_back(sprite.frame().name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a.png", "b.png", "a.png", "b.png"}));
    EXPECT_EQ(sprite.frame().name, "b.png");
    EXPECT_EQ(sprite.runningActionCount(), 0);
}

TEST(Actions, FrameAnimationSwitchesOnFrameBoundaries) {
    engine::Sprite sprite(frameNamed("start.png"));
    // Each picture lasts 6 ticks. byFrame counts from 0, so index 5 is the sixth tick and already
    // shows the second picture, and index 11 the third.
    sprite.run(engine::frameAnimation({frameNamed("a.png"), frameNamed("b.png"), frameNamed("c.png")}, 0.1f, 1));
    std::vector<std::string> byFrame;
    for (int i = 0; i < 18; ++i) {
        sprite.tick(kFrame);
        byFrame.push_back(sprite.frame().name);
    }
    EXPECT_EQ(byFrame[0], "a.png");
    EXPECT_EQ(byFrame[4], "a.png");
    EXPECT_EQ(byFrame[5], "b.png");   // the 6th frame is 0.1 s in
    EXPECT_EQ(byFrame[11], "c.png");
    EXPECT_EQ(byFrame[17], "c.png");
}

TEST(Actions, FrameAnimationOnAPlainNodeOnlyTakesItsTime) {
    Node node;
    bool after = false;
    // Running the animation on a node that is no sprite logs a message, and the capture has to
    // begin before run() to be sure of catching it.
    testing::internal::CaptureStderr();
    node.run(engine::sequence(engine::frameAnimation({frameNamed("a.png")}, 0.5f), engine::callback([&] { after = true; })));
    const int frame = frameWhen(node, [&] { return after; });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("not a sprite"), std::string::npos);
    // The sequence keeps its timing even though there is nothing to show: 0.5 s is still 30
    // frames.
    EXPECT_EQ(frame, 30);
    // With no frames the length is zero, whatever the time per frame and the number of rounds.
    EXPECT_FLOAT_EQ(engine::frameAnimation({}, 1, 3)->duration(), 0);
}

}  // namespace
