// How long a tree is sure to change nothing: the waits of its actions and
// schedules, nothing while anything else runs, and the stage's scene changes.
// The window sleeps through that time, so any answer too long drops frames.
// The frame skips subtrees where nothing runs; work that comes and goes, and
// subtrees that move, keep that count right.
#include "support/CoreWorld.h"

#include "engine/actions/Actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using engine::ActionPtr;
using engine::Node;
using testsupport::CoreWorld;
using testsupport::kFrame;

// The answer for a tree where nothing runs: there is no next change to wake up for.
constexpr double kForever = std::numeric_limits<double>::infinity();
constexpr double kNear = 1e-4;

// Drives a node directly in fixed steps, without a stage. Fifteen frames are a quarter of a
// second.
void tick(Node& node, int frames) {
    for (int i = 0; i < frames; ++i) node.tick(kFrame);
}

// The action is kept as a function that builds it, because a node takes over the action it runs
// and each case needs a fresh one.
struct QuietCase {
    const char* what;
    std::function<ActionPtr()> action;
    int frames;    // run before asking
    double quiet;  // seconds
};

TEST(QuietTime, OfAnActionIsOnlyTheTimeItWaits) {
    const engine::Point somewhere{100, 0};
    // The quiet time is what is left of the wait: 1 - 15/60 = 0.75. The breath takes one second a
    // round, so 70 frames are 1/6 second into the second rest and leave 1/2 - 1/6 = 1/3; at 40
    // frames it is swelling, which gives 0. Side by side the shortest answer wins, and a blink
    // counts as busy throughout, not just when it flips.
    const QuietCase cases[] = {
        {"a delay", [] { return engine::delay(1); }, 15, 0.75},
        {"a delay not yet advanced", [] { return engine::delay(1); }, 0, 1.0},
        {"a delay before a move", [&] { return engine::sequence(engine::delay(1), engine::moveTo(1, somewhere)); }, 15, 0.75},
        {"the move after it", [&] { return engine::sequence(engine::delay(1), engine::moveTo(1, somewhere)); }, 75, 0},
        {"a delay before a call", [] { return engine::sequence(engine::delay(0.5f), engine::callback([] {})); }, 15, 0.25},
        {"a breath's rest, second time round",
         [] { return engine::repeatForever(engine::sequence(engine::delay(0.5f), engine::scaleTo(0.5f, 2))); }, 70, 1.0 / 3},
        {"a breath's swell", [] { return engine::repeatForever(engine::sequence(engine::delay(0.5f), engine::scaleTo(0.5f, 2))); },
         40, 0},
        {"two delays side by side", [] { return engine::parallel(engine::delay(1), engine::delay(2)); }, 15, 0.75},
        {"a delay beside a move", [&] { return engine::parallel(engine::delay(1), engine::moveTo(2, somewhere)); }, 15, 0},
        {"a fade", [] { return engine::fadeTo(1, 0); }, 15, 0},
        {"a blink", [] { return engine::blink(1, 3); }, 15, 0},
    };
    for (const QuietCase& c : cases) {
        Node node;
        node.run(c.action());
        tick(node, c.frames);
        EXPECT_NEAR(node.quietSeconds(), c.quiet, kNear) << c.what;
    }
}

TEST(QuietTime, OfAnActionOnAnotherNodeIsItsWait) {
    Node runner;
    Node other;
    // The wait belongs to the node that runs the action, not to its target, so the runner is the
    // one that is ticked and asked.
    runner.run(engine::targeted(&other, engine::delay(1)));
    tick(runner, 15);
    EXPECT_NEAR(runner.quietSeconds(), 0.75, kNear);
}

TEST(QuietTime, OfANodeIsItsShortestWaitBelowItAndNoneWhileItUpdates) {
    Node nothing;
    EXPECT_EQ(nothing.quietSeconds(), kForever) << "nothing runs: quiet for good";

    Node parent;
    Node* slow = parent.addChild(std::make_unique<Node>());
    Node* fast = slow->addChild(std::make_unique<Node>());
    slow->run(engine::delay(2));
    fast->run(engine::delay(1));
    tick(parent, 15);
    // After a quarter second the waits left are 1.75 on the slow node and 0.75 two levels down.
    // The parent must report the smaller one, or it would sleep past the end of the fast delay.
    EXPECT_NEAR(parent.quietSeconds(), 0.75, kNear);
    // The delay is still running beside the new move, but any action that changes something brings
    // the answer down to zero.
    fast->run(engine::moveTo(1, {5, 5}));
    EXPECT_EQ(parent.quietSeconds(), 0) << "a move deep down";

    Node scheduled;
    scheduled.schedule([](float) {}, 0.5f);
    tick(scheduled, 12);
    // Twelve frames are 0.2 seconds, which leaves 0.3 of the half-second interval.
    EXPECT_NEAR(scheduled.quietSeconds(), 0.3, kNear);
    scheduled.schedule([](float) {}, 0);
    EXPECT_EQ(scheduled.quietSeconds(), 0) << "a schedule of every frame";

    Node updating;
    updating.startUpdate();
    EXPECT_EQ(updating.quietSeconds(), 0);

    Node waited;
    waited.run(engine::delay(0.1f));
    // The delay is over after 6 frames. The other 4 make sure that a finished action is let go and
    // no longer counts as work.
    tick(waited, 10);
    EXPECT_EQ(waited.quietSeconds(), kForever) << "a wait that is over holds nothing back";
}

TEST(QuietTime, FollowsWorkAsItComesAndGoesAndAsSubtreesLeave) {
    Node root;
    Node* branch = root.addChild(std::make_unique<Node>());
    Node* deep = branch->addChild(std::make_unique<Node>());
    // The action is given while this node has no parent. Attaching it must therefore report work
    // that began earlier to the new ancestors, or the frame would skip the branch.
    auto later = std::make_unique<Node>();
    later->run(engine::moveTo(1, {5, 5}));
    Node* busyBranch = branch->addChild(std::move(later));
    EXPECT_EQ(root.quietSeconds(), 0) << "a busy subtree brings its work along";
    busyBranch->removeFromParent();
    EXPECT_EQ(root.quietSeconds(), kForever) << "and takes it away";

    // From here on each kind of work is started and stopped two levels below the root, and the
    // root must see each change at once, without a tick in between.
    deep->run(engine::moveTo(1, {5, 5}));
    EXPECT_EQ(root.quietSeconds(), 0);
    deep->stopAllActions();
    EXPECT_EQ(root.quietSeconds(), kForever) << "stopped";
    deep->startUpdate();
    EXPECT_EQ(root.quietSeconds(), 0);
    deep->stopUpdate();
    EXPECT_EQ(root.quietSeconds(), kForever);
    const engine::ScheduleId id = deep->schedule([](float) {}, 1);
    // Nothing has been ticked since the schedule was made, so its full second is left.
    EXPECT_NEAR(root.quietSeconds(), 1, kNear);
    deep->unschedule(id);
    EXPECT_EQ(root.quietSeconds(), kForever);
}

TEST(IdleSubtrees, WorkGivenToAnIdleSiblingDuringAFrameRunsFromTheNextOnTime) {
    Node parent;
    Node* starter = parent.addChild(std::make_unique<Node>());
    Node* idle = parent.addChild(std::make_unique<Node>());
    int firedAt = 0;
    int frame = 0;
    starter->run(engine::sequence(engine::delay(0.5f), engine::callback([&] {
        // This runs in the middle of a frame, when the idle sibling has no work yet and comes
        // later in the child order. Its new action must not be advanced by the frame that started
        // it.
        idle->run(engine::sequence(engine::delay(0.5f), engine::callback([&] { firedAt = frame; })));
    })));
    // The counter lives outside the loop so that the callback can read the current frame. The
    // limit of 120 ends the loop if the callback never fires.
    for (frame = 1; frame <= 120 && firedAt == 0; ++frame) parent.tick(kFrame);
    // A result of 59 would mean that the starting frame was counted as well, and 61 that one frame
    // was lost.
    EXPECT_EQ(firedAt, 60) << "started in the 30th frame, it waits the 30 frames after it";
}

TEST(QuietTime, OfTheStageIsNoneWhileItsScenesChange) {
    CoreWorld world;
    engine::Scene* first = world.runScene();
    first->run(engine::delay(1));
    world.frames(15);
    EXPECT_NEAR(world.stage.quietSeconds(), 0.75, kNear);
    world.stage.replaceScene(std::make_unique<engine::Scene>());
    // The running scene still has 0.75 seconds of waiting left, but a change that is queued
    // outweighs it.
    EXPECT_EQ(world.stage.quietSeconds(), 0) << "the next frame puts another scene up";
    world.frames(1);
    // One frame was enough to apply the change. The delay went away with the old scene, and the
    // new one has nothing to run.
    EXPECT_EQ(world.stage.quietSeconds(), kForever);
}

}  // namespace
