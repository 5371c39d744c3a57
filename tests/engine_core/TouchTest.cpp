// One-by-one touch dispatch: order, claiming, hidden or absent owners, and
// listeners that go away while a touch is under way.
#include "support/CoreWorld.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchRegistry.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CoreWorld;
using engine::Node;
using engine::Touch;
using engine::TouchHandlers;
using engine::TouchPhase;
using engine::TouchPriority;

// Records every phase it hears under `name`; claims when `claim` says so.
TouchHandlers recorder(std::vector<std::string>& log, std::string name, bool claim) {
    // The log is captured by reference, so it must outlive every dispatch that can reach these
    // handlers. The name is copied, because the parameter is gone once recorder has returned.
    TouchHandlers h;
    h.began = [&log, name, claim](const Touch&) {
        log.push_back(name + ".began");
        // The result of began is the claim: true stops the search for further listeners and ties
        // the later phases of this touch to this one, false lets the next listener try.
        return claim;
    };
    h.moved = [&log, name](const Touch&) { log.push_back(name + ".moved"); };
    h.ended = [&log, name](const Touch&) { log.push_back(name + ".ended"); };
    h.cancelled = [&log, name](const Touch&) { log.push_back(name + ".cancelled"); };
    return h;
}

// Sends a start and an end at one point with no move between them. No touch id is given, so each
// tap uses the same default id.
void tap(CoreWorld& world, engine::Point at) {
    world.stage.dispatchTouch(TouchPhase::began, at);
    world.stage.dispatchTouch(TouchPhase::ended, at);
}

TEST(Touch, SceneGraphListenersHearTopmostFirst) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    std::vector<std::string> log;
    // Topmost first is drawing order reversed. high leads with order 5, and within it the child at
    // the default order is heard before high itself, the child at -1 after it. low and later tie
    // at order 0, so the one added last is heard first.
    Node* low = scene->addChild(std::make_unique<engine::Layer>(), 0);
    Node* high = scene->addChild(std::make_unique<engine::Layer>(), 5);
    Node* highChild = high->addChild(std::make_unique<Node>());
    Node* underHigh = high->addChild(std::make_unique<Node>(), -1);
    Node* later = scene->addChild(std::make_unique<engine::Layer>(), 0);
    // Every recorder declines, so the start travels past all five and the log shows the full
    // order. A single claim would cut the list short.
    low->addTouchListener(recorder(log, "low", false));
    high->addTouchListener(recorder(log, "high", false));
    highChild->addTouchListener(recorder(log, "highChild", false));
    underHigh->addTouchListener(recorder(log, "underHigh", false));
    later->addTouchListener(recorder(log, "later", false));
    tap(world, {5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"highChild.began", "high.began", "underHigh.began", "later.began", "low.began"}));
}

TEST(Touch, NegativeFixedFirstThenSceneGraphThenPositiveFixed) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    std::vector<std::string> log;
    Node* node = scene->addChild(std::make_unique<Node>());
    // All five listeners sit on one node, so its place in the scene cannot explain the order, only
    // the priority can. They are added in another sequence than the expected one, so plain
    // insertion order would fail the check.
    node->addTouchListener(recorder(log, "plus2", false), TouchPriority::fixed(2));
    node->addTouchListener(recorder(log, "graph", false));
    node->addTouchListener(recorder(log, "plus1", false), TouchPriority::fixed(1));
    node->addTouchListener(recorder(log, "minus1", false), TouchPriority::fixed(-1));
    node->addTouchListener(recorder(log, "minus5", false), TouchPriority::fixed(-5));
    tap(world, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"minus5.began", "minus1.began", "graph.began", "plus1.began", "plus2.began"}));
}

TEST(Touch, TheClaimerAloneHearsMovesAndTheEnd) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    std::vector<std::string> log;
    Node* below = scene->addChild(std::make_unique<Node>(), 0);
    Node* above = scene->addChild(std::make_unique<Node>(), 1);
    Node* top = scene->addChild(std::make_unique<Node>(), 2);
    below->addTouchListener(recorder(log, "below", false));
    above->addTouchListener(recorder(log, "above", true));
    // top is asked first and declines, so the search goes on to above. Its claim ends the search,
    // which is why below never even hears the start.
    top->addTouchListener(recorder(log, "top", false));
    world.stage.dispatchTouch(TouchPhase::began, {1, 1});
    world.stage.dispatchTouch(TouchPhase::moved, {2, 2});
    world.stage.dispatchTouch(TouchPhase::ended, {3, 3});
    world.stage.dispatchTouch(TouchPhase::moved, {3, 3});  // after the end: nobody
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "above.began", "above.moved", "above.ended"}));
}

TEST(Touch, ASecondStartOfAClaimedTouchCancelsTheFirstClaim) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    std::vector<std::string> log;
    scene->addChild(std::make_unique<Node>())->addTouchListener(recorder(log, "a", true));
    world.stage.dispatchTouch(TouchPhase::began, {1, 1});
    // The default id starts again with no end in between. The old claim has to be cancelled before
    // the new start is offered, so that the claimer sees each start closed by a cancel or an end.
    world.stage.dispatchTouch(TouchPhase::began, {2, 2});
    world.stage.dispatchTouch(TouchPhase::ended, {2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"a.began", "a.cancelled", "a.began", "a.ended"}));
}

TEST(Touch, AnUnclaimedTouchHasNoMovesOrEnd) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    std::vector<std::string> log;
    scene->addChild(std::make_unique<Node>())->addTouchListener(recorder(log, "a", false));
    world.stage.dispatchTouch(TouchPhase::began, {1, 1});
    // Moves and ends go to the claimer alone. A listener that declined the start is not asked
    // again, so with no claimer these two phases reach nobody.
    world.stage.dispatchTouch(TouchPhase::moved, {2, 2});
    world.stage.dispatchTouch(TouchPhase::ended, {2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"a.began"}));
}

TEST(Touch, TouchCarriesItsStartAndCurrentLocation) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    std::vector<Touch> seen;
    TouchHandlers h;
    h.began = [&](const Touch& t) {
        // Each touch is stored as a copy, so the checks below see what the handler was given at
        // that moment and not a later state.
        seen.push_back(t);
        return true;
    };
    h.moved = [&](const Touch& t) { seen.push_back(t); };
    h.ended = [&](const Touch& t) { seen.push_back(t); };
    scene->addChild(std::make_unique<Node>())->addTouchListener(h);
    // An id other than the default shows that the number passed in reaches the handlers in all
    // three phases.
    world.stage.dispatchTouch(TouchPhase::began, {10, 20}, 3);
    world.stage.dispatchTouch(TouchPhase::moved, {30, 40}, 3);
    world.stage.dispatchTouch(TouchPhase::ended, {50, 60}, 3);
    // This must be an ASSERT: if a phase were lost, seen[1] or seen[2] below would read past the
    // end of the vector.
    ASSERT_EQ(seen.size(), 3u);
    for (const Touch& t : seen) {
        EXPECT_EQ(t.id, 3);
        // The start location stays at 10, 20 through the whole touch, while location follows each
        // dispatch to 30, 40 and then 50, 60.
        EXPECT_EQ(t.startLocation, (engine::Point{10, 20}));
    }
    EXPECT_EQ(seen[1].location, (engine::Point{30, 40}));
    EXPECT_EQ(seen[2].location, (engine::Point{50, 60}));
}

TEST(Touch, ListenersOfHiddenNodesOrAbsentScenesAreSkipped) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    std::vector<std::string> log;
    Node* hiddenParent = scene->addChild(std::make_unique<Node>(), 3);
    hiddenParent->setVisible(false);
    // inHidden is not hidden itself, only its parent is. The check therefore has to take in the
    // ancestors, and it must hold for fixed priorities as well as for scene graph order.
    Node* inHidden = hiddenParent->addChild(std::make_unique<Node>());
    inHidden->addTouchListener(recorder(log, "inHidden", true));
    inHidden->addTouchListener(recorder(log, "inHiddenFixed", true), TouchPriority::fixed(-1));
    // This node never joins the scene. Its fixed priority of -2 would put it ahead of all the
    // others and it would claim, so a single entry from it in the log would show that the check
    // for a running scene was missed.
    Node loose;
    loose.addTouchListener(recorder(log, "loose", true), TouchPriority::fixed(-2));
    scene->addChild(std::make_unique<Node>())->addTouchListener(recorder(log, "shown", true));
    tap(world, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"shown.began", "shown.ended"}));
    log.clear();
    hiddenParent->setVisible(true);
    // Showing the parent again is enough, nothing is registered anew. The listener at fixed -1 now
    // claims first, so neither inHidden nor shown hears this tap, and loose stays silent as
    // before.
    tap(world, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"inHiddenFixed.began", "inHiddenFixed.ended"}));
}

TEST(Touch, AListenerHiddenByAnEarlierOneIsSkipped) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    std::vector<std::string> log;
    Node* lower = scene->addChild(std::make_unique<Node>(), 0);
    lower->addTouchListener(recorder(log, "lower", true));
    TouchHandlers hider;
    hider.began = [&](const Touch&) {
        // This runs in the middle of a dispatch, since the hider lies above lower and is asked
        // first. Visibility must be looked at when each listener's turn comes: a list filtered
        // once at the start would still let lower claim.
        lower->setVisible(false);
        return false;
    };
    scene->addChild(std::make_unique<Node>(), 1)->addTouchListener(hider);
    tap(world, {1, 1});
    EXPECT_TRUE(log.empty());
}

TEST(Touch, RemovingTheListenerMidTouchStopsItsMovesAndEnd) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    std::vector<std::string> log;
    Node* node = scene->addChild(std::make_unique<Node>());
    // The handler captures id by reference because the real value exists only after
    // addTouchListener has returned. That is in time, as the handler first runs at the dispatch
    // further down.
    engine::TouchListenerId id = 0;
    TouchHandlers h = recorder(log, "n", true);
    // Keeps the recorder's own began before the member is replaced, so that the wrapper can call
    // it without calling itself.
    auto began = h.began;
    // Removes itself while its own handler runs, as a dialog disabling its input does.
    h.began = [&, began](const Touch& t) {
        bool claimed = began(t);
        node->removeTouchListener(id);
        // The handler still answers with a claim although its listener is already removed. The
        // dispatch must not hold on to that claim, or the move and the end below would be
        // delivered.
        return claimed;
    };
    id = node->addTouchListener(h);
    EXPECT_TRUE(node->hasTouchListener(id));
    world.stage.dispatchTouch(TouchPhase::began, {1, 1});
    EXPECT_FALSE(node->hasTouchListener(id));
    world.stage.dispatchTouch(TouchPhase::moved, {1, 1});
    world.stage.dispatchTouch(TouchPhase::ended, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"n.began"}));
    // A fresh start shows that the registration itself is gone, not merely the claim on the first
    // touch.
    tap(world, {1, 1});
    EXPECT_EQ(log.size(), 1u);
}

TEST(Touch, AClaimerDestroyedBeforeTheEndIsForgotten) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    std::vector<std::string> log;
    Node* node = scene->addChild(std::make_unique<Node>());
    node->addTouchListener(recorder(log, "n", true));
    world.stage.dispatchTouch(TouchPhase::began, {1, 1});
    // Leaving the scene ends the node's life here, so the pointer must not be used from now on.
    // The claim made at the start has to go with it, or the end would call into a destroyed
    // listener.
    node->removeFromParent();
    world.stage.dispatchTouch(TouchPhase::ended, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"n.began"}));
}

TEST(Touch, AnEndHandlerMayRemoveItsOwnNode) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    Node* node = scene->addChild(std::make_unique<Node>());
    // The reference watches the node without keeping it alive: it reads true inside the end
    // handler and false once the tap is over.
    engine::NodeRef<Node> ref(node);
    bool aliveDuring = false;
    TouchHandlers h;
    h.began = [](const Touch&) { return true; };
    h.ended = [&](const Touch&) {
        node->removeFromParent();
        aliveDuring = static_cast<bool>(ref);
        // Using the node after its removal works only because its destruction is put off until
        // this handler has returned. Deleting it at once would make this line write to freed
        // memory.
        node->setOpacity(10);
    };
    node->addTouchListener(h);
    tap(world, {1, 1});
    EXPECT_TRUE(aliveDuring);
    EXPECT_FALSE(ref);
}

TEST(Touch, RemoveAllTouchListenersSilencesTheNode) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    std::vector<std::string> log;
    Node* node = scene->addChild(std::make_unique<Node>());
    node->addTouchListener(recorder(log, "a", false));
    // One listener in scene graph order and one with a fixed priority, so the removal has to cover
    // both kinds.
    node->addTouchListener(recorder(log, "b", false), TouchPriority::fixed(1));
    node->removeAllTouchListeners();
    tap(world, {1, 1});
    EXPECT_TRUE(log.empty());
}

TEST(Touch, ListenersSwappedOftenDoNotPileUpBetweenTouches) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    Node* node = scene->addChild(std::make_unique<Node>());
    // Each pass removes the last listener before it adds a new one, so one at most is live. No
    // touch is dispatched in the loop, so a clean-up that waited for the next touch would let
    // 10,000 entries gather.
    for (int i = 0; i < 10'000; ++i) {
        node->removeAllTouchListeners();
        node->addTouchListener(TouchHandlers{});
    }
    // The list may still hold some removed entries, so it is given a bound and not an exact size.
    // live() leaves those out and must find just the listener of the last pass.
    EXPECT_LE(world.stage.touchRegistry().entries.size(), 128u);
    EXPECT_EQ(world.stage.touchRegistry().live().size(), 1u);
}

TEST(Touch, TouchesAreIgnoredWhilePaused) {
    CoreWorld world;
    engine::Scene* scene = world.runScene();
    std::vector<std::string> log;
    scene->addChild(std::make_unique<Node>())->addTouchListener(recorder(log, "a", true));
    world.stage.pause();
    tap(world, {1, 1});
    EXPECT_TRUE(log.empty());
    world.stage.resume();
    tap(world, {1, 1});
    // The two entries are the start and end of the second tap. Had the paused tap been kept and
    // replayed on resume, there would be four.
    EXPECT_EQ(log.size(), 2u);
}

TEST(Touch, AListenerAddedWithoutAStageHearsNothingAndSaysSo) {
    // There is no CoreWorld here, so there is no stage to register with. The call still has to
    // return normally, with at most a line on stderr.
    Node node;
    testing::internal::CaptureStderr();
    node.addTouchListener(TouchHandlers{});
    const std::string log = testing::internal::GetCapturedStderr();
    // Said once per process; another test may have said it first.
    EXPECT_TRUE(log.empty() || log.find("no stage") != std::string::npos) << log;
}

}  // namespace
