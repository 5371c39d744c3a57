// The scene graph's basic element. A node owns its children, its running
// actions, its schedules and its touch and event subscriptions; all of them
// end with it. A node removed while one of its own callbacks runs is destroyed
// after the current frame, never under its own feet.
//
//   auto label = std::make_unique<engine::Label>(...);
//   engine::Label* shown = parent->addChild(std::move(label), /*z=*/3, /*tag=*/7);
//   shown->run(engine::sequence(engine::delay(1.0f), engine::hide()));
#pragma once

#include "engine/core/Geometry.h"
#include "engine/events/EventBus.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;
struct Transform;

inline constexpr int kNoTag = -1;

// Extra facts a node type adds to the headless tree dump.
struct NodeDescription {
    std::optional<std::string> text;   // labels
    std::optional<std::vector<std::string>> lines;  // labels: the text as laid out, line by line
    std::optional<std::string> image;  // file or frame name shown by a sprite or button
    std::optional<bool> enabled;       // buttons and menus
    // Anything else a node type wants seen, by name, in the order given: a
    // bar's fill, a scene's own flags and counters.
    using Value = std::variant<bool, std::int64_t, double, std::string>;
    std::vector<std::pair<std::string, Value>> state;
};

// Handle of a schedule created by Node::schedule; pass it back to unschedule.
using ScheduleId = int;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- tree ----
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0, int tag = kNoTag) {
        T* raw = child.get();
        if (raw) adoptChild(std::unique_ptr<Node>(std::move(child)), z, tag);
        return raw;
    }
    // Detaches this node from its parent; it is destroyed at the end of the
    // frame (or at once when no frame is running).
    void removeFromParent();
    void removeAllChildren();
    Node* parent() const { return parent_; }
    // Children in draw order: by z, then by order of insertion.
    std::vector<Node*> children() const;
    Node* childByTag(int tag) const;
    Scene* scene() const;  // the scene this node belongs to, or null

    // ---- properties ----
    Point position() const { return position_; }
    void setPosition(Point p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    // Anchor in content-size fractions; (0.5, 0.5) is the centre. Plain nodes
    // and layers default to (0, 0), sprites, labels and buttons to the centre.
    Point anchor() const { return anchor_; }
    void setAnchor(Point a) { anchor_ = a; }
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) { contentSize_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    float rotation() const { return rotation_; }  // degrees, clockwise
    void setRotation(float degrees) { rotation_ = degrees; }
    // 0..255. Unless the node stops it (see setCascadesOpacity), children are
    // drawn with their parent's opacity multiplied in.
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    // Whether this node's opacity fades its children too (the default), or
    // only what the node draws itself.
    bool cascadesOpacity() const { return cascadesOpacity_; }
    void setCascadesOpacity(bool cascades) { cascadesOpacity_ = cascades; }
    Color3 color() const { return color_; }  // tint multiplied into what it draws
    void setColor(Color3 c) { color_ = c; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // True when this node and every ancestor are visible.
    bool isVisibleOnScreen() const;
    int zOrder() const { return z_; }
    void setZOrder(int z);
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // Bounding box of the content in the parent's coordinates.
    Rect boundingBox() const;
    // Conversions between this node's local space and the scene (design) space.
    Point toScene(Point local) const;
    Point fromScene(Point scenePoint) const;

    // ---- actions ----
    // Starts `action` on this node; it first advances on the next frame.
    Action* run(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopActionsByTag(int tag);
    Action* actionByTag(int tag) const;
    int runningActionCount() const;

    // ---- per-frame work ----
    // Calls update(dt) once per frame from the next frame on.
    void startUpdate();
    void stopUpdate();
    bool isUpdating() const { return updating_; }
    virtual void update(float dt) { (void)dt; }
    // Calls `fn` every `interval` seconds of frame time (0: every frame).
    ScheduleId schedule(std::function<void(float)> fn, float interval);
    void unschedule(ScheduleId id);

    // ---- input and events ----
    // Registers a one-by-one touch listener owned by this node. With scene-graph
    // priority it hears touches in draw order, topmost first, while this node
    // is on the running scene; with a fixed priority it hears them in priority
    // order (lower first), before scene-graph listeners when negative.
    TouchListenerId addTouchListener(TouchHandlers handlers, TouchPriority priority = TouchPriority::sceneGraph());
    void removeTouchListener(TouchListenerId id);
    void removeAllTouchListeners();
    bool hasTouchListener(TouchListenerId id) const;
    // Subscribes to a named event for as long as this node lives. The
    // listener may take the event, its payload or (without payload) nothing.
    template <class P, class F>
    void listen(const EventName<P>& eventName, F handler, int priority = 1) {
        listenNamed(std::string(eventName.name()), eventHandler<P>(std::move(handler)), priority);
    }

    // ---- lifecycle hooks, called by the stage ----
    virtual void onEnter();                    // the node's scene starts showing it
    virtual void onEnterTransitionDidFinish(); // the scene's entering transition ended
    virtual void onExit();                     // the node leaves the stage
    bool isRunning() const { return running_; }

    // ---- drawing and inspection ----
    // Draws this node's own content (not its children) with `transform` mapping
    // its local space (origin at the content's bottom left) to the canvas.
    virtual void draw(Renderer& renderer, const Transform& transform, std::uint8_t opacity);
    virtual void describe(NodeDescription& out) const { (void)out; }
    // The node's class name without namespace, for dumps and queries.
    std::string className() const;

    // Visits this node and its children in draw order; used by the stage.
    void visit(Renderer& renderer, const Transform& parentTransform, std::uint8_t parentOpacity);
    // One frame of this subtree: update, schedules, actions; children after.
    void tick(float dt);
    // Seconds of frames from now in which ticking this subtree is sure to
    // change nothing: only waits run in it (delays, schedules not yet due).
    // 0 when something may change on the next frame; infinity when nothing
    // runs at all.
    double quietSeconds() const;
    // Local-to-parent transform of this node.
    Transform localTransform() const;

    // Destroys nodes removed during the frame. Called by the stage after each frame.
    static void collectRemoved();

    // Expires when the node is destroyed; NodeRef holds it weakly.
    std::weak_ptr<void> lifetime() const { return alive_; }

private:
    void listenNamed(const std::string& eventName, EventBus::Handler handler, int priority);
    void adoptChild(std::unique_ptr<Node> child, int z, int tag);
    void setRunningRecursive(bool running, bool entering);
    // Counts work items in or out of this subtree and every one above it.
    void addBusy(std::int64_t delta);
    // Drops finished actions and removed schedules from the count too.
    void sweepActions();
    void sweepSchedules();

    struct Impl;
    std::unique_ptr<Impl> impl_;

    Node* parent_ = nullptr;
    Point position_;
    Point anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    std::uint8_t opacity_ = 255;
    bool cascadesOpacity_ = true;
    Color3 color_;
    bool visible_ = true;
    int z_ = 0;
    int tag_ = kNoTag;
    bool updating_ = false;
    bool running_ = false;
    // Work items in this subtree (an update, each schedule and action): a
    // subtree with none is not visited by the frame at all.
    std::int64_t busy_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A weak reference to a node: reads as null once the node is gone.
template <class T>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* node) : node_(node), alive_(node ? node->lifetime() : std::weak_ptr<void>()) {}
    T* get() const { return alive_.expired() ? nullptr : node_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    T* node_ = nullptr;
    std::weak_ptr<void> alive_;
};

}  // namespace engine
