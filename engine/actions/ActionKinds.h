// The two shapes most actions take: an interval action that turns elapsed
// time into progress from 0 to 1, and an instant action that does its one
// step on the first frame it is advanced. Internal to the actions.
#pragma once

#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

// Frame steps arrive as floats; an action that misses its end by less than
// this is finished, so 60 steps of 1/60 s end a one-second action on the
// 60th frame.
inline constexpr double kActionTimeSlack = 1e-5;

class IntervalAction : public Action {
public:
    explicit IntervalAction(float seconds) : duration_(seconds > 0 ? seconds : 0) {}

    void start(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const override { return duration_; }

protected:
    // Reads the start values from the target.
    virtual void begin() {}
    // Shows the state at `progress` (0 to 1); 1 exactly on the last step.
    virtual void progress(float progress) = 0;
    double elapsedSeconds() const { return elapsed_; }
    // The time still to run (0 once done).
    double remainingSeconds() const { return done_ ? 0 : std::max(0.0, duration_ - elapsed_); }

private:
    float duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

class InstantAction : public Action {
public:
    void start(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const override { return 0; }

protected:
    virtual void perform() = 0;

private:
    bool done_ = false;
};

}  // namespace engine
