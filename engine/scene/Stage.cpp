// The scene stack, fade transitions, the frame step and touch dispatch.
// Scene changes are queued and applied at the start of the next frame, so a
// scene never disappears under the code that asked for the change.
#include "engine/scene/Stage.h"

#include "engine/core/FrameScope.h"
#include "engine/core/Log.h"
#include "engine/platform/ShowAllView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchRegistry.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

// Absorbs rounding when float frame times are summed. A hundred steps of 0.01f add up to about
// 0.99999998, which without the slack would stretch a one-second fade by another frame.
constexpr double kTransitionSlack = 1e-5;

enum class ChangeKind { replace, push, pop };

struct SceneChange {
    ChangeKind kind;
    std::unique_ptr<Scene> scene;
    Fade fade;
};

// Enters `scene` at once, with no transition to wait for.
void enterFully(Scene& scene) {
    // A scene that is already running doesn't get onEnter a second time, but it is still told that
    // the transition has ended.
    if (!scene.isRunning()) scene.onEnter();
    scene.onEnterTransitionDidFinish();
}

void leave(Scene* scene) {
    // Null is accepted because pushScene passes it when the stack was empty. Scenes that have
    // already left are skipped, so onExit isn't repeated for them.
    if (scene && scene->isRunning()) scene->onExit();
}

// Appends, in draw order, the visible nodes of `node`'s subtree.
void collectDrawOrder(Node& node, std::vector<Node*>& out) {
    // A hidden node takes its whole subtree out of the list, so scene-graph listeners in there get
    // no new touches.
    if (!node.isVisible()) return;
    auto kids = node.children();
    std::size_t i = 0;
    // Relies on children() being sorted by z. Children at z -1, 0 and 2 give the order -1, the
    // node itself, 0, 2; touchOrder reads that backwards, so the child at 2 is asked first and the
    // one at -1 last.
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) collectDrawOrder(*kids[i], out);
    out.push_back(&node);
    for (; i < kids.size(); ++i) collectDrawOrder(*kids[i], out);
}

}  // namespace

struct Stage::Impl {
    // Bottom to top; the last one is the running scene, and during a fade that is already the
    // incoming one.
    std::vector<std::unique_ptr<Scene>> stack;
    std::deque<SceneChange> pending;
    // Scenes that have left but may still have code of their own on the call stack. step destroys
    // them once the frame's scope has closed.
    std::vector<std::unique_ptr<Scene>> retired;

    struct Transition {
        bool active = false;
        Fade fade;
        double elapsed = 0;
        Scene* outgoing = nullptr;                // drawn in the first half
        std::unique_ptr<Scene> outgoingOwned;     // a replaced scene, kept until the end
        Scene* incoming = nullptr;                // drawn in the second half
    } transition;

    TouchRegistry registry;
    // Touch id to the listener that accepted it. The weak pointer lets a listener disappear in
    // mid-touch; later phases then find nothing to call.
    std::map<int, std::weak_ptr<TouchListenerEntry>> claims;
    std::unique_ptr<Node> overlay;
    std::map<int, Touch> touches;

    Scene* top() const { return stack.empty() ? nullptr : stack.back().get(); }

    void cancelTouches() {
        // The claims are moved out first, so a handler that changes them can't disturb this loop.
        // The touches stay until the loop is done, because the handlers are given their last known
        // positions.
        auto claimed = std::move(claims);
        claims.clear();
        for (auto& [id, weak] : claimed) {
            auto entry = weak.lock();
            if (!entry || !entry->usable() || !entry->handlers.cancelled) continue;
            entry->handlers.cancelled(touches[id]);
        }
        touches.clear();
    }

    void apply(SceneChange change) {
        // Runs before the stack changes, so claimers hear the cancellation while their scene is
        // still in place.
        cancelTouches();
        switch (change.kind) {
            case ChangeKind::replace:
                if (stack.empty()) {
                    // With nothing on the stack there is no scene to fade from, so the requested
                    // fade is dropped.
                    pushScene(std::move(change.scene), Fade{});
                } else {
                    replaceTop(std::move(change.scene), change.fade);
                }
                break;
            case ChangeKind::push:
                pushScene(std::move(change.scene), change.fade);
                break;
            case ChangeKind::pop:
                popTop();
                break;
        }
    }

    void replaceTop(std::unique_ptr<Scene> scene, Fade fade) {
        std::unique_ptr<Scene> old = std::move(stack.back());
        Scene* incoming = scene.get();
        stack.back() = std::move(scene);
        if (fade.seconds > 0) {
            startTransition(fade, old.get(), incoming);
            // The old scene is no longer on the stack but is still drawn and ticked, so the
            // transition must own it until finishTransition hands it to retired.
            transition.outgoingOwned = std::move(old);
            return;
        }
        // Without a fade the old scene leaves before the new one enters, the reverse of the order
        // in a fade.
        leave(old.get());
        retired.push_back(std::move(old));
        enterFully(*incoming);
    }

    void pushScene(std::unique_ptr<Scene> scene, Fade fade) {
        Scene* below = top();
        Scene* incoming = scene.get();
        stack.push_back(std::move(scene));
        // The scene below stays owned by the stack, so outgoingOwned remains empty and
        // finishTransition makes it leave without retiring it.
        if (below && fade.seconds > 0) {
            startTransition(fade, below, incoming);
            return;
        }
        leave(below);
        enterFully(*incoming);
    }

    void popTop() {
        if (stack.size() <= 1) {
            logLine("a scene was popped with no scene below it; the running scene stays");
            return;
        }
        std::unique_ptr<Scene> old = std::move(stack.back());
        stack.pop_back();
        leave(old.get());
        retired.push_back(std::move(old));
        // The uncovered scene got onExit when it was covered, so it goes through both entering
        // hooks again.
        enterFully(*stack.back());
    }

    void startTransition(Fade fade, Scene* outgoing, Scene* incoming) {
        transition.active = true;
        transition.fade = fade;
        transition.elapsed = 0;
        transition.outgoing = outgoing;
        transition.incoming = incoming;
        // Both scenes run while the fade lasts; the new one enters first.
        incoming->onEnter();
    }

    void finishTransition() {
        leave(transition.outgoing);
        // Must come before the transition is reset, which would otherwise destroy the old scene in
        // the middle of the frame.
        if (transition.outgoingOwned) retired.push_back(std::move(transition.outgoingOwned));
        Scene* incoming = transition.incoming;
        // Reset before the hook runs, so the incoming scene already sees inTransition() as false.
        // The pointer was copied above because the reset clears it.
        transition = Transition{};
        if (incoming) incoming->onEnterTransitionDidFinish();
    }

    // Listeners in the order a new touch is offered to them.
    std::vector<std::shared_ptr<TouchListenerEntry>> touchOrder(Scene* running) {
        std::vector<std::shared_ptr<TouchListenerEntry>> negative, positive, result;
        std::unordered_map<Node*, std::vector<std::shared_ptr<TouchListenerEntry>>> byNode;
        for (auto& entry : registry.live()) {
            if (entry->priority.isSceneGraph()) {
                // Grouped by owner so that the walk over the drawn nodes can look them up;
                // listeners of one node keep the registry's order.
                byNode[entry->owner].push_back(entry);
            } else if (entry->priority.value() < 0) {
                negative.push_back(entry);
            } else {
                positive.push_back(entry);
            }
        }
        // Lower values come first, and equal ones go by their order number. Priorities -5, 3 and 0
        // are asked as -5, then the scene-graph listeners, then 0 and 3.
        auto byPriority = [](const auto& a, const auto& b) {
            if (a->priority.value() != b->priority.value()) return a->priority.value() < b->priority.value();
            return a->order < b->order;
        };
        std::stable_sort(negative.begin(), negative.end(), byPriority);
        std::stable_sort(positive.begin(), positive.end(), byPriority);
        result = std::move(negative);
        if (running && !byNode.empty()) {
            std::vector<Node*> drawn;
            collectDrawOrder(*running, drawn);
            // The last drawn is the one the finger sees first.
            for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
                auto found = byNode.find(*it);
                if (found == byNode.end()) continue;
                for (auto& entry : found->second) result.push_back(entry);
            }
        }
        for (auto& entry : positive) result.push_back(entry);
        return result;
    }
};

Stage::Stage(Size designSize)
    : impl_(std::make_unique<Impl>()), designSize_(designSize), outputSize_(designSize) {}

ViewScale Stage::viewScale() const {
    const ShowAllView view = ShowAllView::fit(designSize_, outputSize_.width, outputSize_.height);
    return {view.scale, view.scale};
}

Stage::~Stage() {
    {
        // The scenes leave the stage while everything is still in place.
        FrameScope scope;
        impl_->cancelTouches();
        // The fade is cut short here, not finished: the outgoing scene leaves, but the incoming
        // one isn't told that its transition ended.
        if (impl_->transition.active) {
            leave(impl_->transition.outgoing);
            if (impl_->transition.outgoingOwned) impl_->retired.push_back(std::move(impl_->transition.outgoingOwned));
        }
        // Top scene first. Covered scenes have already left, so leave passes over them.
        for (auto it = impl_->stack.rbegin(); it != impl_->stack.rend(); ++it) leave(it->get());
        if (impl_->overlay) impl_->overlay->onExit();
    }
    impl_->overlay.reset();
    // Drops the raw scene pointers before the stack that owns the scenes is emptied.
    impl_->transition = Impl::Transition{};
    impl_->pending.clear();
    impl_->retired.clear();
    while (!impl_->stack.empty()) impl_->stack.pop_back();
    Node::collectRemoved();
}

// ---- scenes ----

void Stage::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // If a change is already queued or a frame is running, the scene has to wait its turn like the
    // others.
    if (impl_->stack.empty() && impl_->pending.empty() && !FrameScope::active()) {
        // Start-up: nothing runs yet, so the first scene can enter at once.
        impl_->stack.push_back(std::move(scene));
        enterFully(*impl_->stack.back());
        return;
    }
    impl_->pending.push_back({ChangeKind::replace, std::move(scene), Fade{}});
}

void Stage::replaceScene(std::unique_ptr<Scene> scene, Fade fade) {
    // Null is turned away here and in pushScene, so apply can use the scene of a replace or push
    // without checking.
    if (!scene) return;
    impl_->pending.push_back({ChangeKind::replace, std::move(scene), fade});
}

void Stage::pushScene(std::unique_ptr<Scene> scene, Fade fade) {
    if (!scene) return;
    impl_->pending.push_back({ChangeKind::push, std::move(scene), fade});
}

void Stage::popScene() { impl_->pending.push_back({ChangeKind::pop, nullptr, Fade{}}); }

Scene* Stage::runningScene() const { return impl_->top(); }

std::vector<Scene*> Stage::sceneStack() const {
    std::vector<Scene*> result;
    for (const auto& scene : impl_->stack) result.push_back(scene.get());
    return result;
}

bool Stage::inTransition() const { return impl_->transition.active; }

// ---- frames ----

void Stage::step(float dt) {
    // A paused stage doesn't count frames, apply queued changes or advance a fade; all of it picks
    // up where it stopped.
    if (paused_) return;
    {
        FrameScope scope;
        FrameScope::beginFrame();
        ++frames_;
        // Only the changes asked for before this frame; those asked for while
        // applying them wait for the next.
        if (!impl_->transition.active) {
            std::size_t count = impl_->pending.size();
            // The loop also stops as soon as a change starts a fade. With a fading replace and a
            // pop queued, the pop waits until the fade has ended and is applied on the following
            // frame.
            while (count-- > 0 && !impl_->pending.empty() && !impl_->transition.active) {
                // Taken off the queue before it is applied, because the hooks run by apply may
                // queue further changes.
                SceneChange change = std::move(impl_->pending.front());
                impl_->pending.pop_front();
                impl_->apply(std::move(change));
            }
        }
        auto& transition = impl_->transition;
        if (transition.active) {
            transition.elapsed += dt;
            if (transition.outgoing) transition.outgoing->tick(dt);
            if (transition.incoming) transition.incoming->tick(dt);
            // Checked after both scenes have ticked, so the outgoing scene still gets the fade's
            // last frame.
            if (transition.elapsed + kTransitionSlack >= transition.fade.seconds) impl_->finishTransition();
        } else if (Scene* running = impl_->top()) {
            running->tick(dt);
        }
        if (impl_->overlay) impl_->overlay->tick(dt);
    }
    // Done after the scope above has closed, when no scene's tick or hook from this frame is still
    // running.
    impl_->retired.clear();
    Node::collectRemoved();
}

double Stage::quietSeconds() const {
    // A queued change or a fade needs the very next frame, so no frame may be skipped.
    if (!impl_->pending.empty() || impl_->transition.active) return 0;
    double quiet = std::numeric_limits<double>::infinity();
    if (Scene* running = impl_->top()) quiet = running->quietSeconds();
    // The sooner of the two decides: 2 seconds for the scene and 0.5 for the overlay give 0.5.
    if (impl_->overlay) quiet = std::min(quiet, impl_->overlay->quietSeconds());
    return quiet;
}

void Stage::draw(Renderer& renderer) {
    if (paused_) return;
    drawScenes(renderer);
    // Drawn after the fade's cover, so the overlay stays at full strength during a transition.
    if (impl_->overlay) impl_->overlay->visit(renderer, Transform::identity(), 255);
}

Node* Stage::setOverlay(std::unique_ptr<Node> overlay) {
    // Takes effect at once, unlike scene changes. The old overlay hears onExit before it is
    // destroyed, and passing null just removes it.
    if (impl_->overlay) impl_->overlay->onExit();
    impl_->overlay = std::move(overlay);
    if (impl_->overlay) impl_->overlay->onEnter();
    return impl_->overlay.get();
}

Node* Stage::overlay() const { return impl_->overlay.get(); }

void Stage::drawScenes(Renderer& renderer) {
    const auto& transition = impl_->transition;
    if (!transition.active) {
        if (Scene* running = impl_->top()) running->visit(renderer, Transform::identity(), 255);
        return;
    }
    // Fade to the colour over the first half, then from it over the second.
    const double progress = std::clamp(transition.elapsed / transition.fade.seconds, 0.0, 1.0);
    // For a one-second fade, 0.25 s shows the outgoing scene and 0.75 s the incoming one, each
    // half covered with alpha 128. At 0.5 s the cover is complete, which hides the switch. A
    // transition starts only with a fade longer than zero, so the division above is sound.
    Scene* shown = progress < 0.5 ? transition.outgoing : transition.incoming;
    const double cover = progress < 0.5 ? progress * 2 : (1 - progress) * 2;
    if (shown) shown->visit(renderer, Transform::identity(), 255);
    const Color3 c = transition.fade.color;
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(cover, 0.0, 1.0) * 255));
    renderer.fillRect(Transform::identity(), designSize_, {c.r, c.g, c.b, alpha});
}

void Stage::pause() { paused_ = true; }
void Stage::resume() { paused_ = false; }

// ---- input ----

Stage::TouchRegistry& Stage::touchRegistry() { return impl_->registry; }

void Stage::dispatchTouch(TouchPhase phase, Point designPoint, int touchId) {
    // Touches during a fade are dropped in every phase. Claims from before it were already
    // cancelled when the change was applied.
    if (paused_ || impl_->transition.active) return;
    FrameScope scope;
    if (phase == TouchPhase::began) {
        // A new start for a touch still claimed: its old claimer hears it end.
        auto stale = impl_->claims.find(touchId);
        if (stale != impl_->claims.end()) {
            auto entry = stale->second.lock();
            // Copied, and the claim erased, before the handler runs, because the handler may
            // change both maps.
            const Touch old = impl_->touches[touchId];
            impl_->claims.erase(stale);
            if (entry && entry->usable() && entry->handlers.cancelled) entry->handlers.cancelled(old);
        }
        Touch touch{touchId, designPoint, designPoint};
        impl_->touches[touchId] = touch;
        Scene* running = impl_->top();
        // The list holds shared pointers, so an entry stays valid here even if a handler removes
        // it from the registry.
        for (auto& entry : impl_->touchOrder(running)) {
            // Checked at the moment of offering: an earlier handler may have
            // hidden or removed this one.
            if (!entry->usable() || !entry->handlers.began) continue;
            Node* owner = entry->owner;
            // Fixed-priority listeners need this test too, since touchOrder adds them without
            // looking at their owner's scene or visibility.
            if (!running || owner->scene() != running || !owner->isVisibleOnScreen()) continue;
            // The first listener to return true takes the touch: those after it aren't asked, and
            // later phases go to it alone.
            if (entry->handlers.began(touch)) {
                impl_->claims[touchId] = entry;
                return;
            }
        }
        // Nobody wanted the touch, so it is forgotten, and its later moves and end stop at the
        // claim lookup below.
        impl_->touches.erase(touchId);
        return;
    }

    auto claim = impl_->claims.find(touchId);
    if (claim == impl_->claims.end()) return;
    std::shared_ptr<TouchListenerEntry> entry = claim->second.lock();
    Touch& touch = impl_->touches[touchId];
    touch.location = designPoint;
    // A copy, because the map entry behind the reference may be erased just below, before the
    // handler gets it.
    const Touch current = touch;
    if (phase != TouchPhase::moved) {
        // Released before the handler is called, and even when the claimer is gone, so the id is
        // free for a new touch.
        impl_->claims.erase(touchId);
        impl_->touches.erase(touchId);
    }
    if (!entry || !entry->usable()) return;
    switch (phase) {
        case TouchPhase::moved:
            if (entry->handlers.moved) entry->handlers.moved(current);
            break;
        case TouchPhase::ended:
            if (entry->handlers.ended) entry->handlers.ended(current);
            break;
        case TouchPhase::cancelled:
            if (entry->handlers.cancelled) entry->handlers.cancelled(current);
            break;
        // Handled and returned from above; listed so that the switch names each phase.
        case TouchPhase::began:
            break;
    }
}

}  // namespace engine
