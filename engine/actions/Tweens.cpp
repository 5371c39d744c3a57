// Actions that change a node over time: waiting, moving, scaling, fading and
// blinking. Each reads its start value when it starts.
#include "engine/actions/ActionKinds.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {

// Each tween fixes its end value at construction and takes its start value from the target in
// begin, so begin has to run before progress. Every state is then computed from those two values
// and t, not from the node's current state, so rounding does not add up over the frames. Delay
// changes nothing and Blink switches visibility by slices of t instead of blending.
float lerp(float from, float to, float t) { return from + (to - from) * t; }

class Delay final : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    // A delay shows no change until it ends, so all of its remaining time counts as quiet.
    double quietSeconds() const override { return remainingSeconds(); }

protected:
    void progress(float) override {}
};

class MoveTo final : public IntervalAction {
public:
    MoveTo(float seconds, Point destination) : IntervalAction(seconds), destination_(destination) {}

protected:
    void begin() override { from_ = target_->position(); }
    void progress(float t) override {
        // Both coordinates are written on each step, so a position set by other code during the
        // move is overwritten.
        target_->setPosition(lerp(from_.x, destination_.x, t), lerp(from_.y, destination_.y, t));
    }

private:
    Point destination_;
    Point from_;
};

class ScaleTo final : public IntervalAction {
public:
    ScaleTo(float seconds, float scale) : IntervalAction(seconds), scale_(scale) {}

protected:
    // The axes are kept apart because they may differ: from 2 by 1 towards 1, halfway gives 1.5 by
    // 1.
    void begin() override {
        fromX_ = target_->scaleX();
        fromY_ = target_->scaleY();
    }
    void progress(float t) override { target_->setScale(lerp(fromX_, scale_, t), lerp(fromY_, scale_, t)); }

private:
    float scale_;
    float fromX_ = 1;
    float fromY_ = 1;
};

class FadeTo final : public IntervalAction {
public:
    FadeTo(float seconds, std::uint8_t opacity) : IntervalAction(seconds), to_(opacity) {}

protected:
    void begin() override { from_ = target_->opacity(); }
    void progress(float t) override {
        // Rounding comes before the cast, which would otherwise cut the fraction off: 255 to 0 at
        // t = 0.5 is 127.5 and becomes 128, not 127.
        const float value = std::round(lerp(static_cast<float>(from_), static_cast<float>(to_), t));
        // The clamp comes first because converting a float outside 0 to 255 to uint8_t is
        // undefined.
        target_->setOpacity(static_cast<std::uint8_t>(std::fmin(255.0f, std::fmax(0.0f, value))));
    }

private:
    std::uint8_t to_;
    std::uint8_t from_ = 255;
};

// Each of the `times` slices shows the node hidden in its first half and
// visible in its second; the end restores what the node had at the start.
class Blink final : public IntervalAction {
public:
    // A count of 0 or less leaves an action that lasts its time and keeps the visibility as it
    // was.
    Blink(float seconds, int times) : IntervalAction(seconds), times_(times > 0 ? times : 0) {}

protected:
    void begin() override { wasVisible_ = target_->isVisible(); }
    void progress(float t) override {
        // This also keeps a count of 0 away from the division below.
        if (t >= 1 || times_ == 0) {
            target_->setVisible(wasVisible_);
            return;
        }
        const float slice = 1.0f / static_cast<float>(times_);
        // With times_ = 2 a slice is 0.5: t = 0.1 is hidden, 0.3 is past 0.25 and visible, and 0.6
        // falls 0.1 into the second slice and is hidden again.
        target_->setVisible(std::fmod(t, slice) > slice / 2);
    }

private:
    int times_;
    bool wasVisible_ = true;
};

}  // namespace

ActionPtr delay(float seconds) { return std::make_unique<Delay>(seconds); }
ActionPtr moveTo(float seconds, Point destination) { return std::make_unique<MoveTo>(seconds, destination); }
ActionPtr scaleTo(float seconds, float scale) { return std::make_unique<ScaleTo>(seconds, scale); }
// The fade starts from the current opacity, not from 0, so a node already at 255 shows no change;
// set it to 0 first for a full fade.
ActionPtr fadeIn(float seconds) { return std::make_unique<FadeTo>(seconds, 255); }
ActionPtr fadeOut(float seconds) { return std::make_unique<FadeTo>(seconds, 0); }
ActionPtr fadeTo(float seconds, std::uint8_t opacity) { return std::make_unique<FadeTo>(seconds, opacity); }
ActionPtr blink(float seconds, int times) { return std::make_unique<Blink>(seconds, times); }

}  // namespace engine
