// Timed behaviour run on a node. An action is started on its target and then
// advanced by frame time; composite actions hand the time left over by one
// child to the next, so a sequence of durations lands on exact frame counts.
#pragma once

#include <memory>

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;

    // Binds the action to `target` and resets its progress. Composite actions
    // start their children as they reach them.
    virtual void start(Node* target);
    // Advances by `dt` seconds; returns the part of `dt` not used because the
    // action finished within it (0 while it keeps running).
    virtual float advance(float dt) = 0;
    virtual bool isDone() const = 0;
    // Total length in seconds; negative for actions that never end.
    virtual float duration() const = 0;
    // Seconds of frames from now in which the action is sure to change
    // nothing and call nothing (it waits), so a window may sleep through
    // them; 0 when it may act on the very next frame, as most actions do.
    virtual double quietSeconds() const { return 0; }

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Set when the action was stopped (for example by a callback it ran):
    // composites stop advancing their remaining children at once. A child
    // reads as cancelled when the composite holding it is.
    bool isCancelled() const { return cancelled_ || (owner_ && owner_->isCancelled()); }
    void cancel() { cancelled_ = true; }

protected:
    // Composites call this for each child so cancelling them reaches inside.
    void adopt(Action& child) { child.owner_ = this; }

    Node* target_ = nullptr;

private:
    const Action* owner_ = nullptr;
    int tag_ = -1;
    bool cancelled_ = false;
};

using ActionPtr = std::unique_ptr<Action>;

}  // namespace engine
