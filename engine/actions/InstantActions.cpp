// One-step actions: show, hide and calling back into the game.
#include "engine/actions/ActionKinds.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Each action here puts its single step in perform, and InstantAction decides when that runs. One
// sets the visibility of the target; the other calls a function supplied by the game and ignores
// the target.
class SetVisible final : public InstantAction {
public:
    explicit SetVisible(bool visible) : visible_(visible) {}

protected:
    void perform() override {
        if (target_) target_->setVisible(visible_);
    }

private:
    bool visible_;
};

class CallBack final : public InstantAction {
public:
    explicit CallBack(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void perform() override {
        // Calling an empty std::function throws, so a callback without a function does nothing.
        if (fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

}  // namespace

ActionPtr show() { return std::make_unique<SetVisible>(true); }
ActionPtr hide() { return std::make_unique<SetVisible>(false); }
ActionPtr callback(std::function<void()> fn) { return std::make_unique<CallBack>(std::move(fn)); }

}  // namespace engine
