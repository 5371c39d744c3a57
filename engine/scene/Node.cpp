// The scene graph's node: tree, transforms, per-frame work, actions, touch
// listeners and event subscriptions. Everything a node starts is owned by
// its Impl and ends with it. Nodes removed while engine callbacks run wait in
// a graveyard until the outermost callback is over.
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/app/Engine.h"
#include "engine/core/FrameScope.h"
#include "engine/core/Log.h"
#include "engine/render/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <typeinfo>

namespace engine {

namespace {

// Keeps nodes in draw order and drives what they run: `tick` advances updates, schedules and
// actions, parents before children, and `visit` draws the tree. `busy_` counts a node's own work
// plus its descendants', so idle branches are skipped; code that starts, ends or moves work must
// keep it exact through `addBusy`. Actions and schedules stopped while their list is being walked
// are only marked, then swept after the walk. Work remembers the frame serial it started in and
// does not run in that same frame. Removal unlinks a node at once, but inside a frame scope the
// object lives on until `collectRemoved`.
std::uint64_t nextArrival = 0;
std::uint64_t nextTouchOrder = 0;
// Starts at 1 so that callers can keep 0 for "no listener".
TouchListenerId nextTouchListenerId = 1;
bool collecting = false;

// Frame steps arrive as floats; a schedule that misses its interval by less
// than this is due.
constexpr double kScheduleSlack = 1e-5;

std::vector<std::unique_ptr<Node>>& graveyard() {
    static std::vector<std::unique_ptr<Node>> removed;
    return removed;
}

std::uint8_t multiplyOpacity(std::uint8_t a, std::uint8_t b) {
    // Adding 127 rounds to the nearest value: 128 with 128 gives 16511 / 255 = 64. With 255 on one
    // side the other comes back unchanged.
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

}  // namespace

struct Node::Impl {
    struct RunningAction {
        ActionPtr action;
        long startSerial;
    };
    struct Schedule {
        ScheduleId id;
        std::function<void(float)> fn;
        float interval;
        double elapsed = 0;
        long startSerial;
        bool removed = false;
    };

    std::vector<std::unique_ptr<Node>> children;  // sorted by z, then arrival
    std::uint64_t arrival = 0;
    bool transitionFinished = false;
    bool doomed = false;  // removed, waiting in the graveyard
    long updateSerial = 0;

    std::vector<RunningAction> actions;
    // A count, not a flag, so that nested ticks of the same node sweep only when the outermost
    // loop is done.
    int advancingActions = 0;

    std::vector<std::unique_ptr<Schedule>> schedules;
    int runningSchedules = 0;
    ScheduleId nextSchedule = 1;

    std::vector<std::shared_ptr<TouchListenerEntry>> touchListeners;
    std::vector<Subscription> subscriptions;

    static bool drawsBefore(const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        return a->impl_->arrival < b->impl_->arrival;
    }

    // True when this node or an ancestor waits for destruction.
    static bool pendingRemoval(const Node& node) {
        const Node* root = &node;
        while (root->parent_) root = root->parent_;
        // Only the top node of a removed subtree is marked; its descendants keep their parent
        // links and find the mark by climbing.
        return root->impl_->doomed;
    }

    // Both return how many entries went.
    std::size_t sweepActions() {
        // Returning 0 leaves `busy_` alone while the entries stay in the list. The sweep after the
        // loop then counts them.
        if (advancingActions > 0) return 0;
        return std::erase_if(actions, [](const RunningAction& r) { return r.action->isDone() || r.action->isCancelled(); });
    }

    std::size_t sweepSchedules() {
        if (runningSchedules > 0) return 0;
        return std::erase_if(schedules, [](const std::unique_ptr<Schedule>& s) { return s->removed; });
    }
};

Node::Node() : impl_(std::make_unique<Impl>()) {
    // A function-local static, so the hook is installed once, when the first node is built.
    static const bool hooked = [] {
        FrameScope::setOnLeave(&Node::collectRemoved);
        return true;
    }();
    (void)hooked;
}

Node::~Node() {
    // NodeRefs read null from here on, and nothing the node started may run.
    alive_.reset();
    // The touch registry was given the same shared entries, so clearing this list alone would not
    // end them; the flag tells whoever still holds one.
    for (auto& entry : impl_->touchListeners) entry->removed = true;
    impl_->touchListeners.clear();
    impl_->subscriptions.clear();
    impl_->schedules.clear();
    impl_->actions.clear();
    impl_->children.clear();
}

// ---- tree ----

void Node::adoptChild(std::unique_ptr<Node> child, int z, int tag) {
    Node* raw = child.get();
    if (raw->parent_) return;  // cannot happen with unique ownership; guards misuse
    raw->z_ = z;
    if (tag != kNoTag) raw->tag_ = tag;
    raw->parent_ = this;
    raw->impl_->arrival = nextArrival++;
    // A subtree can arrive with work already running, and its whole count must reach the new
    // ancestors or their ticks would skip it.
    if (raw->busy_ != 0) addBusy(raw->busy_);
    auto& kids = impl_->children;
    // A fresh arrival number is higher than the others', so the child lands after its equals in z.
    // `std::move` only casts, so `child` still holds the node while the position is searched.
    kids.insert(std::upper_bound(kids.begin(), kids.end(), child, &Impl::drawsBefore), std::move(child));
    // A parent already in the scene starts the child at once, and also sends the transition hook
    // if its own has passed.
    if (running_) raw->setRunningRecursive(true, impl_->transitionFinished);
}

void Node::setRunningRecursive(bool running, bool entering) {
    if (running) {
        if (!running_) onEnter();
        if (entering) onEnterTransitionDidFinish();
    } else if (running_) {
        onExit();
    }
}

void Node::removeFromParent() {
    if (!parent_) return;
    // Runs while the node is still linked, so `onExit` overrides can reach the parent and scene.
    if (running_) onExit();
    Node* parent = parent_;
    if (!parent) return;  // onExit already took it away
    auto& kids = parent->impl_->children;
    auto found = std::find_if(kids.begin(), kids.end(), [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    if (found == kids.end()) return;
    std::unique_ptr<Node> self = std::move(*found);
    kids.erase(found);
    parent_ = nullptr;
    // Takes the subtree's count off the former ancestors only. The node keeps its own count, ready
    // to be added again under a new parent.
    if (busy_ != 0) parent->addBusy(-busy_);
    // Inside a frame, or while the graveyard is being emptied, callers up the stack may still use
    // this node. Otherwise it is destroyed before this method returns, so the caller must not
    // touch it afterwards.
    if (FrameScope::active() || collecting) {
        impl_->doomed = true;
        graveyard().push_back(std::move(self));
    }
    // Otherwise `self` goes out of scope here: no frame or callback is using it.
}

void Node::removeAllChildren() {
    // `children()` returns a copy, which is needed because each removal erases from the real list.
    for (Node* child : children()) child->removeFromParent();
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> result;
    result.reserve(impl_->children.size());
    for (const auto& child : impl_->children) result.push_back(child.get());
    return result;
}

Node* Node::childByTag(int tag) const {
    for (const auto& child : impl_->children) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

Scene* Node::scene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // Null when the topmost node is not a scene, as in a tree not yet attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::collectRemoved() {
    if (collecting) return;
    collecting = true;
    // Destructors may remove further nodes; they join the next round.
    while (!graveyard().empty()) {
        // The batch is moved out first, so nodes removed by these destructors go into the
        // graveyard and not into the vector being destroyed.
        std::vector<std::unique_ptr<Node>> round = std::move(graveyard());
        graveyard().clear();
        round.clear();
    }
    collecting = false;
}

// ---- properties ----

bool Node::isVisibleOnScreen() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

void Node::setZOrder(int z) {
    // Setting the same z again does nothing, so it does not raise the node above its equals.
    if (z == z_) return;
    z_ = z;
    if (!parent_) return;
    // A node given a new z draws above the others already at that z.
    impl_->arrival = nextArrival++;
    auto& kids = parent_->impl_->children;
    std::stable_sort(kids.begin(), kids.end(), &Impl::drawsBefore);
}

Transform Node::localTransform() const {
    // The rightmost factor acts first: shift by the anchor, scale, rotate, then move to the
    // position. Rotation and scaling therefore turn around the anchor point.
    Transform t = Transform::translation(position_.x, position_.y);
    if (rotation_ != 0) t = t * Transform::rotationDegrees(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) t = t * Transform::scaling(scaleX_, scaleY_);
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    if (ax != 0 || ay != 0) t = t * Transform::translation(-ax, -ay);
    return t;
}

Rect Node::boundingBox() const {
    const Transform t = localTransform();
    // All four corners are needed because a rotated node's extremes can be any of them. The result
    // is in the parent's coordinates.
    return Rect::around({t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                         t.apply({contentSize_.width, contentSize_.height}), t.apply({0, contentSize_.height})});
}

Point Node::toScene(Point local) const {
    Point p = local;
    for (const Node* n = this; n; n = n->parent_) p = n->localTransform().apply(p);
    return p;
}

Point Node::fromScene(Point scenePoint) const {
    Transform toSceneTransform;
    // Each ancestor multiplies on the left, matching the order in `toScene`, so one inverse undoes
    // the whole chain.
    for (const Node* n = this; n; n = n->parent_) toSceneTransform = n->localTransform() * toSceneTransform;
    return toSceneTransform.inverse().apply(scenePoint);
}

// ---- actions ----

Action* Node::run(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    // The list takes ownership only after the start. The returned pointer is good until the
    // finished or cancelled action is swept.
    raw->start(this);
    impl_->actions.push_back({std::move(action), FrameScope::serial()});
    addBusy(1);
    return raw;
}

void Node::stopAllActions() {
    // Cancelled actions are destroyed once no action of this node is running
    // (one of them may be the caller).
    for (auto& running : impl_->actions) running.action->cancel();
    sweepActions();
}

void Node::stopActionsByTag(int tag) {
    for (auto& running : impl_->actions) {
        if (running.action->tag() == tag) running.action->cancel();
    }
    sweepActions();
}

Action* Node::actionByTag(int tag) const {
    for (const auto& running : impl_->actions) {
        const Action& a = *running.action;
        // Stopped actions can stay listed until the next sweep, so they are passed over here.
        if (a.tag() == tag && !a.isCancelled() && !a.isDone()) return running.action.get();
    }
    return nullptr;
}

int Node::runningActionCount() const {
    return static_cast<int>(std::count_if(impl_->actions.begin(), impl_->actions.end(), [](const Impl::RunningAction& r) {
        return !r.action->isDone() && !r.action->isCancelled();
    }));
}

// ---- per-frame work ----

void Node::startUpdate() {
    if (updating_) return;
    updating_ = true;
    impl_->updateSerial = FrameScope::serial();
    addBusy(1);
}

void Node::stopUpdate() {
    if (!updating_) return;
    updating_ = false;
    addBusy(-1);
}

void Node::addBusy(std::int64_t delta) {
    // Every ancestor is updated, which lets `tick` judge a whole branch from one number.
    for (Node* node = this; node; node = node->parent_) node->busy_ += delta;
}

void Node::sweepActions() { addBusy(-static_cast<std::int64_t>(impl_->sweepActions())); }

void Node::sweepSchedules() { addBusy(-static_cast<std::int64_t>(impl_->sweepSchedules())); }

ScheduleId Node::schedule(std::function<void(float)> fn, float interval) {
    auto entry = std::make_unique<Impl::Schedule>();
    entry->id = impl_->nextSchedule++;
    entry->fn = std::move(fn);
    // Zero or a negative interval means one call per tick.
    entry->interval = interval > 0 ? interval : 0;
    entry->startSerial = FrameScope::serial();
    const ScheduleId id = entry->id;
    impl_->schedules.push_back(std::move(entry));
    addBusy(1);
    return id;
}

void Node::unschedule(ScheduleId id) {
    for (auto& entry : impl_->schedules) {
        // Only marked, because the caller may be this entry's own function, which must outlive its
        // call.
        if (entry->id == id) entry->removed = true;
    }
    sweepSchedules();
}

void Node::tick(float dt) {
    if (busy_ == 0) return;  // nothing runs anywhere below
    // Called on its own (a test driving a tree), a tick is a frame of its own.
    std::optional<FrameScope> scope;
    if (!FrameScope::active()) {
        // The scope also keeps nodes removed by callbacks alive until the tick is over, which the
        // loops below rely on.
        scope.emplace();
        FrameScope::beginFrame();
    }
    const long serial = FrameScope::serial();

    if (updating_ && impl_->updateSerial != serial) update(dt);

    ++impl_->runningSchedules;
    for (std::size_t i = 0; i < impl_->schedules.size(); ++i) {
        // Schedules are held by pointer, so this reference stays good when the function adds more
        // and the vector grows.
        Impl::Schedule& entry = *impl_->schedules[i];
        if (entry.removed || entry.startSerial == serial || !entry.fn) continue;
        if (entry.interval <= kScheduleSlack) {
            entry.fn(dt);
            continue;
        }
        if (dt > 0) entry.elapsed += dt;
        // A long frame owes several calls; never more than the frame holds.
        int owed = static_cast<int>(std::ceil((entry.elapsed + kScheduleSlack) / entry.interval));
        // With interval 1 and 2.5 elapsed, `owed` is 3, but the elapsed test stops after two calls
        // and leaves 0.5 for later. The removed test lets a function unschedule itself between
        // owed calls.
        while (owed-- > 0 && !entry.removed && entry.elapsed + kScheduleSlack >= entry.interval) {
            // The slack can let a call through slightly early, so the remainder is held at zero or
            // above.
            entry.elapsed = std::max(0.0, entry.elapsed - entry.interval);
            entry.fn(entry.interval);
        }
    }
    --impl_->runningSchedules;
    sweepSchedules();

    ++impl_->advancingActions;
    for (std::size_t i = 0; i < impl_->actions.size(); ++i) {
        // The list may grow while an action runs; hold the action, not the slot.
        Action* action = impl_->actions[i].action.get();
        if (impl_->actions[i].startSerial == serial || action->isDone() || action->isCancelled()) continue;
        action->advance(dt);
    }
    --impl_->advancingActions;
    sweepActions();

    // A child's tick may add or remove its siblings: the busy ones there now
    // are ticked (work added during this frame waits for the next anyway).
    constexpr std::size_t kOnStack = 32;
    Node* onStack[kOnStack];
    std::vector<Node*> onHeap;
    Node** busy = onStack;
    // Up to 32 children need no heap allocation in a frame.
    if (impl_->children.size() > kOnStack) {
        onHeap.resize(impl_->children.size());
        busy = onHeap.data();
    }
    std::size_t count = 0;
    for (const auto& child : impl_->children) {
        if (child->busy_ != 0) busy[count++] = child.get();
    }
    for (std::size_t i = 0; i < count; ++i) {
        // A child removed by a sibling's tick is still allocated but has lost this parent, so it
        // is skipped.
        if (busy[i]->parent_ == this) busy[i]->tick(dt);
    }
}

// Seconds until something in this branch next needs a tick, infinity when nothing runs. A schedule
// of interval 2 with 0.5 elapsed beside an action quiet for 3 gives 1.5.
double Node::quietSeconds() const {
    double quiet = std::numeric_limits<double>::infinity();
    if (busy_ == 0) return quiet;
    // An update runs each frame, so there is no quiet time to offer.
    if (updating_) return 0;
    for (const auto& entry : impl_->schedules) {
        if (entry->removed || !entry->fn) continue;
        if (entry->interval <= kScheduleSlack) return 0;
        quiet = std::min(quiet, std::max(0.0, entry->interval - entry->elapsed));
    }
    for (const Impl::RunningAction& running : impl_->actions) {
        const Action& action = *running.action;
        if (action.isDone() || action.isCancelled()) continue;
        quiet = std::min(quiet, action.quietSeconds());
        if (quiet <= 0) return 0;
    }
    for (const auto& child : impl_->children) {
        quiet = std::min(quiet, child->quietSeconds());
        if (quiet <= 0) return 0;
    }
    return quiet;
}

// ---- input and events ----

TouchListenerId Node::addTouchListener(TouchHandlers handlers, TouchPriority priority) {
    const TouchListenerId id = nextTouchListenerId++;
    auto entry = std::make_shared<TouchListenerEntry>(id, this, lifetime(), std::move(handlers), priority, nextTouchOrder++);
    impl_->touchListeners.push_back(entry);
    Stage* stage = Engine::installed() ? Engine::current().stageOrNull() : nullptr;
    if (stage) {
        stage->touchRegistry().add(entry);
    } else {
        logOnce("a touch listener was added with no stage running; it hears no touches");
    }
    return id;
}

void Node::removeTouchListener(TouchListenerId id) {
    auto& list = impl_->touchListeners;
    for (auto& entry : list) {
        // The flag is set before the entry is dropped, since the registry may still hold it.
        if (entry->id == id) entry->removed = true;
    }
    std::erase_if(list, [](const std::shared_ptr<TouchListenerEntry>& e) { return e->removed; });
}

void Node::removeAllTouchListeners() {
    for (auto& entry : impl_->touchListeners) entry->removed = true;
    impl_->touchListeners.clear();
}

bool Node::hasTouchListener(TouchListenerId id) const {
    return std::any_of(impl_->touchListeners.begin(), impl_->touchListeners.end(),
                       [id](const std::shared_ptr<TouchListenerEntry>& e) { return e->id == id; });
}

void Node::listenNamed(const std::string& eventName, EventBus::Handler handler, int priority) {
    EventBus* bus = Engine::installed() ? Engine::current().eventsOrNull() : nullptr;
    if (!bus) {
        logOnce("cannot listen to \"" + eventName + "\": no event bus running");
        return;
    }
    // A node removed during this frame no longer hears events.
    impl_->subscriptions.push_back(bus->subscribe(
        AnyEventName(eventName),
        [this, handler = std::move(handler)](const Event& event) {
            // Capturing `this` works because the subscription is kept in the node and cleared by
            // its destructor.
            if (!Impl::pendingRemoval(*this) && handler) handler(event);
        },
        priority));
}

// ---- lifecycle ----

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their hooks is started by
    // `adoptChild`. The `running_` test below keeps any child from being started twice.
    running_ = true;
    impl_->transitionFinished = false;
    for (Node* child : children()) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    impl_->transitionFinished = true;
    for (Node* child : children()) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    // Children leave before their parent stops running, the reverse of entering. The copy and the
    // parent test allow for hooks that remove siblings.
    for (Node* child : children()) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    running_ = false;
    impl_->transitionFinished = false;
}

// ---- drawing and inspection ----

void Node::draw(Renderer& renderer, const Transform& transform, std::uint8_t opacity) {
    (void)renderer;
    (void)transform;
    (void)opacity;
}

void Node::visit(Renderer& renderer, const Transform& parentTransform, std::uint8_t parentOpacity) {
    if (!visible_) return;
    const Transform transform = parentTransform * localTransform();
    const std::uint8_t opacity = multiplyOpacity(parentOpacity, opacity_);
    // Without cascading, a node's opacity touches its own drawing only: at 128 under a parent at
    // 255, its children still get 255.
    const std::uint8_t childOpacity = cascadesOpacity_ ? opacity : parentOpacity;
    const auto& kids = impl_->children;
    // Shared by both loops. The list is sorted by z, so the second carries on where the first met
    // z 0 or more.
    std::size_t i = 0;
    // Children below z 0 are drawn under the node's own content.
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(renderer, transform, childOpacity);
    draw(renderer, transform, opacity);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, transform, childOpacity);
}

std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates with malloc, so the name is copied first and then freed here;
    // freeing null after a failure does nothing.
    std::free(demangled);
    const auto colons = name.rfind("::");
    // Template names keep their full form, because the last "::" could lie inside the arguments
    // and the cut would leave a fragment.
    if (colons != std::string::npos && name.find('<') == std::string::npos) name = name.substr(colons + 2);
    return name;
}

}  // namespace engine
