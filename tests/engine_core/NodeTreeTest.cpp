// Node ownership and the tree: draw order, removal inside callbacks, and
// everything a node started ending with it.
#include "support/CoreWorld.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchRegistry.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CoreWorld;
using engine::Node;
using engine::NodeRef;

// The void type means these events carry no payload, so post takes just the name.
constexpr engine::EventName<void> kEndPrey{"ENDPREY"};
constexpr engine::EventName<void> kCloseMenu{"CLOSEMENU"};

// Lists the tags in the order children() gives, so the order tests can compare plain numbers
// instead of pointers.
std::vector<int> tagsOf(const Node& node) {
    std::vector<int> tags;
    for (Node* child : node.children()) tags.push_back(child->tag());
    return tags;
}

TEST(NodeTree, ChildrenAreSortedByZThenInsertion) {
    Node root;
    // The arguments after the node are its z and its tag. The tags follow insertion order, so an
    // expected list shows at once how equal z values were settled.
    root.addChild(std::make_unique<Node>(), 2, 1);
    root.addChild(std::make_unique<Node>(), 0, 2);
    root.addChild(std::make_unique<Node>(), 2, 3);
    root.addChild(std::make_unique<Node>(), -1, 4);
    root.addChild(std::make_unique<Node>(), 0, 5);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 2, 5, 1, 3}));
    EXPECT_EQ(root.childByTag(5)->zOrder(), 0);
    EXPECT_EQ(root.childByTag(99), nullptr);

    // A node moved to a z draws above those already there.
    root.childByTag(1)->setZOrder(0);
    // The list reads the same as before, but for another reason: tag 1 was the first at z 2 and is
    // now the last at z 0, behind 2 and 5.
    EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 2, 5, 1, 3}));
    root.childByTag(2)->setZOrder(2);
    // Tag 2 lands behind 3, although it was first added to the root before 3. Changing z counts as
    // a new arrival; the first insertion does not decide the tie.
    EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 5, 1, 3, 2}));
}

TEST(NodeTree, AddChildKeepsAnExistingTagWhenNoneIsGiven) {
    Node root;
    auto child = std::make_unique<Node>();
    child->setTag(12);
    Node* added = root.addChild(std::move(child));
    EXPECT_EQ(added->tag(), 12);
    EXPECT_EQ(added->parent(), &root);
    // A null child is turned away with a null result and leaves the child list untouched, which
    // the count of one below confirms.
    EXPECT_EQ(root.addChild(std::unique_ptr<Node>()), nullptr);
    EXPECT_EQ(root.children().size(), 1u);
}

TEST(NodeTree, RemovalOutsideAFrameDestroysAtOnce) {
    Node root;
    Node* child = root.addChild(std::make_unique<Node>());
    NodeRef<Node> ref(child);
    // The parent owned the child, so this call deletes it and the raw pointer dangles from here
    // on. Only the NodeRef may still be asked.
    child->removeFromParent();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(root.children().empty());
}

TEST(NodeTree, RemovalInsideACallbackWaitsForTheEndOfTheFrame) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    Node* child = scene->addChild(std::make_unique<Node>());
    NodeRef<Node> ref(child);
    bool stillAliveInCallback = false;
    // The callback is an action owned by the very node it removes. Destroying the node at once
    // would free the running action and leave the pointer used below dangling.
    child->run(engine::callback([&] {
        child->removeFromParent();
        // The node is gone from the tree but not destroyed under the callback.
        stillAliveInCallback = static_cast<bool>(ref) && child->parent() == nullptr;
        // Writing to the removed node is part of the test: its memory must stay valid until the
        // frame ends.
        child->setVisible(false);
    }));
    world.frames(1);
    EXPECT_TRUE(stillAliveInCallback);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(scene->children().empty());
}

TEST(NodeTree, RemovingTheParentInsideAChildCallbackIsSafe) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    Node* parent = scene->addChild(std::make_unique<Node>());
    Node* child = parent->addChild(std::make_unique<Node>());
    NodeRef<Node> parentRef(parent), childRef(child);
    int after = 0;
    // The child owns this sequence and the parent owns the child, so removing the parent puts the
    // running action's owner at stake. Callbacks take no time, which is why the second one is due
    // in the same frame.
    child->run(engine::sequence(engine::callback([&] { parent->removeFromParent(); }),
                                engine::callback([&] { ++after; })));
    world.frames(1);
    // The rest of the sequence still ran on the living node within the frame.
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
}

TEST(NodeTree, RemoveAllChildrenInsideATouchOfOneOfThem) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    auto* a = scene->addChild(std::make_unique<engine::Layer>());
    auto* b = scene->addChild(std::make_unique<engine::Layer>());
    NodeRef<Node> aRef(a), bRef(b);
    engine::TouchHandlers handlers;
    // The handler removes the layer it is registered on, along with a sibling that has no
    // listener. Both have to outlive the handler, and bRef checks that from inside.
    handlers.began = [&](const engine::Touch&) {
        scene->removeAllChildren();
        EXPECT_TRUE(bRef);
        return true;
    };
    b->addTouchListener(handlers);
    // No frame is run in this test. The end of the touch dispatch must itself destroy the nodes
    // whose removal was held back.
    world.stage.dispatchTouch(engine::TouchPhase::began, {10, 10});
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
}

TEST(NodeTree, ActionsSchedulesListenersAndSubscriptionsEndWithTheNode) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    int actionRuns = 0, scheduleRuns = 0, events = 0;
    Node* node = scene->addChild(std::make_unique<engine::Layer>());
    // A tenth of a second is 6 frames at 60 a second, so the 12 frames below give two runs.
    node->run(engine::repeatForever(engine::sequence(engine::delay(0.1f), engine::callback([&] { ++actionRuns; }))));
    // An interval of 0 means once a frame, hence 12 runs.
    node->schedule([&](float) { ++scheduleRuns; }, 0);
    node->listen(kEndPrey, [&](const engine::Event&) { ++events; });
    engine::TouchHandlers handlers;
    handlers.began = [](const engine::Touch&) { return true; };
    node->addTouchListener(handlers);
    world.frames(12);
    world.events.post(kEndPrey);
    EXPECT_EQ(actionRuns, 2);
    EXPECT_EQ(scheduleRuns, 12);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(world.stage.touchRegistry().live().size(), 1u);

    node->removeFromParent();
    // Thirty more frames would add five action runs and thirty schedule runs if either had
    // survived the removal, so unchanged counters are real evidence.
    world.frames(30);
    world.events.post(kEndPrey);
    EXPECT_EQ(actionRuns, 2);
    EXPECT_EQ(scheduleRuns, 12);
    EXPECT_EQ(events, 1);
    // Silent counters could hide a registration left behind, so the event bus and the touch
    // registry are also asked whether they still hold one.
    EXPECT_EQ(world.events.listenerCount(kEndPrey), 0);
    EXPECT_TRUE(world.stage.touchRegistry().live().empty());
}

TEST(NodeTree, ANodeRemovedDuringAPostHearsNoLaterEvent) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    Node* first = scene->addChild(std::make_unique<Node>());
    Node* second = scene->addChild(std::make_unique<Node>());
    int secondHeard = 0;
    // The first node subscribed first and hears the event first. The second was already subscribed
    // when the post began, so its delivery has to be dropped in the middle of the dispatch.
    first->listen(kCloseMenu, [&](const engine::Event&) { second->removeFromParent(); });
    second->listen(kCloseMenu, [&](const engine::Event&) { ++secondHeard; });
    world.events.post(kCloseMenu);
    EXPECT_EQ(secondHeard, 0);
    EXPECT_EQ(scene->children().size(), 1u);
}

TEST(NodeTree, NodeRefExpiresWithTheNodeAndDefaultsToNull) {
    NodeRef<Node> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);
    NodeRef<Node> ref;
    {
        // This node lives on the stack and in no tree. Leaving the block destroys it, and the
        // reference must notice that without any parent or frame being involved.
        Node node;
        ref = NodeRef<Node>(&node);
        EXPECT_EQ(ref.get(), &node);
    }
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(NodeTree, UnscheduleInsideItsOwnCallbackStopsIt) {
    Node node;
    int calls = 0;
    // The id is declared before the call so that the lambda can capture it by reference. It gets
    // its value when schedule returns, which is in time because the callback first runs in a later
    // tick.
    engine::ScheduleId id = 0;
    id = node.schedule(
        [&](float) {
            ++calls;
            node.unschedule(id);
        },
        0);
    node.tick(testsupport::kFrame);
    node.tick(testsupport::kFrame);
    EXPECT_EQ(calls, 1);
}

TEST(NodeTree, ScheduleIntervalsCountFrameTime) {
    Node node;
    std::vector<float> seen;
    node.schedule([&](float dt) { seen.push_back(dt); }, 0.5f);
    // 29 frames are about 0.483 seconds, just short of the interval. The 30th must fire, even
    // though a sum of rounded float steps need not be exactly 0.5.
    for (int i = 0; i < 29; ++i) node.tick(testsupport::kFrame);
    EXPECT_TRUE(seen.empty());
    node.tick(testsupport::kFrame);
    ASSERT_EQ(seen.size(), 1u);
    // The callback is handed the time since its last run, half a second, and not the length of the
    // frame that set it off.
    EXPECT_FLOAT_EQ(seen[0], 0.5f);
    for (int i = 0; i < 30; ++i) node.tick(testsupport::kFrame);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(NodeTree, ALongFrameOwesEveryIntervalItHolds) {
    Node node;
    int calls = 0;
    node.schedule([&](float) { ++calls; }, 0.25f);
    // One tick of a whole second holds four quarter-second intervals, and each is paid with its
    // own call: 1.0 / 0.25 = 4.
    node.tick(1.0f);
    EXPECT_EQ(calls, 4);
    // An interval below the frame step's rounding runs once a frame, not forever.
    int tiny = 0;
    // Paying back one interval at a time would mean over 160,000 calls for a single frame, and
    // subtracting so small a step may not change a float at all. The count is therefore held to
    // one a frame.
    node.schedule([&](float) { ++tiny; }, 1e-7f);
    node.tick(testsupport::kFrame);
    node.tick(testsupport::kFrame);
    EXPECT_EQ(tiny, 2);
}

class Counting : public Node {
public:
    void update(float dt) override { total += dt; ++calls; }
    float total = 0;
    int calls = 0;
};

TEST(NodeTree, UpdateRunsFromTheNextFrameUntilStopped) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    auto* node = scene->addChild(std::make_unique<Counting>());
    // The update is asked for between frames, so the next frame already counts and three frames
    // give three calls.
    node->startUpdate();
    world.frames(3);
    EXPECT_EQ(node->calls, 3);
    node->stopUpdate();
    world.frames(3);
    EXPECT_EQ(node->calls, 3);
    EXPECT_FALSE(node->isUpdating());
}

// Logs its lifecycle calls around those of the base class, which pass them on to the children.
// Enter and finish are logged after the base call, so children come first; exit is logged before
// it, so the parent comes first.
class Lifecycle : public Node {
public:
    explicit Lifecycle(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onEnter() override { Node::onEnter(); log_.push_back(name_ + ".enter"); }
    void onEnterTransitionDidFinish() override { Node::onEnterTransitionDidFinish(); log_.push_back(name_ + ".finish"); }
    void onExit() override { log_.push_back(name_ + ".exit"); Node::onExit(); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(NodeTree, EnterAndExitReachTheWholeSubtree) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    // The log is declared after the world and so dies before it. The logging nodes must be gone by
    // then, which the removal at the end sees to; otherwise the scene's teardown would write to a
    // dead vector.
    std::vector<std::string> log;
    auto parent = std::make_unique<Lifecycle>(log, "parent");
    parent->addChild(std::make_unique<Lifecycle>(log, "child"));
    EXPECT_TRUE(log.empty());  // not on stage yet
    // The scene is already running and past its own entry, so the new subtree gets both calls at
    // once. The whole subtree enters before the first finish is sent.
    Node* attached = scene->addChild(std::move(parent));
    EXPECT_EQ(log, (std::vector<std::string>{"child.enter", "parent.enter", "child.finish", "parent.finish"}));
    EXPECT_TRUE(attached->isRunning());
    log.clear();
    attached->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"parent.exit", "child.exit"}));
}

TEST(NodeTree, SceneKnowsItsNodesAndVisibilityFollowsAncestors) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    Node* parent = scene->addChild(std::make_unique<Node>());
    Node* child = parent->addChild(std::make_unique<Node>());
    EXPECT_EQ(child->scene(), scene);
    EXPECT_EQ(scene->scene(), scene);
    EXPECT_TRUE(child->isVisibleOnScreen());
    parent->setVisible(false);
    // Hiding the parent leaves the child's own flag alone. What can be seen on screen is worked
    // out from the ancestors, so showing the parent again needs no repair below it.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleOnScreen());
    Node loose;
    EXPECT_EQ(loose.scene(), nullptr);
}

}  // namespace
