// The shared steps of every action: binding to a target, and turning frame
// time into progress for interval and instant actions.
#include "engine/actions/Action.h"

#include "engine/actions/ActionKinds.h"

#include <algorithm>

namespace engine {

void Action::start(Node* target) { target_ = target; }

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
    if (target_) begin();
}

float IntervalAction::advance(float dt) {
    if (done_) return dt;
    if (dt > 0) elapsed_ += dt;  // also keeps a NaN step from stalling the action
    const bool finished = elapsed_ + kActionTimeSlack >= duration_;
    const float shown = finished ? 1.0f : static_cast<float>(elapsed_ / duration_);
    if (target_) progress(shown);
    if (!finished) return 0;
    done_ = true;
    return static_cast<float>(std::max(0.0, elapsed_ - duration_));
}

void InstantAction::start(Node* target) {
    Action::start(target);
    done_ = false;
}

float InstantAction::advance(float dt) {
    if (!done_) {
        done_ = true;
        perform();
    }
    return dt;
}

}  // namespace engine
