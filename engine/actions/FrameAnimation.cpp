// Flip-book animation of a sprite's frames. The sprite keeps the last frame
// shown, so a one-frame animation doubles as a timed picture change.
#include "engine/actions/ActionKinds.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Turns elapsed time into a frame index counted across all loops, and hands the sprite a new frame
// only when that index changes. The constructor gives IntervalAction the total running time; begin
// then finds the sprite and progress picks the frame. On a node that is not a sprite the action
// just lets its time pass.
class FrameAnimation final : public IntervalAction {
public:
    // The base class is initialised before the members, so frames is still full when its size is
    // read and is moved from only afterwards.
    FrameAnimation(std::vector<SpriteFrame> frames, float secondsPerFrame, int loops)
        : IntervalAction(frames.empty() ? 0.0f
                                        : secondsPerFrame * static_cast<float>(frames.size()) *
                                              static_cast<float>(loops > 0 ? loops : 0)),
          frames_(std::move(frames)),
          secondsPerFrame_(secondsPerFrame),
          loops_(loops > 0 ? loops : 0) {}

protected:
    void begin() override {
        sprite_ = dynamic_cast<Sprite*>(target_);
        if (!sprite_) logOnce("a frame animation was run on a node that is not a sprite (" + target_->className() + ")");
        // No index equals -1, so the first progress after each start sets a frame.
        shown_ = -1;
    }

    void progress(float t) override {
        if (!sprite_ || frames_.empty() || loops_ == 0) return;
        const long total = static_cast<long>(frames_.size()) * loops_;
        // The last step, or a frame time of 0, shows the final frame.
        long index = total - 1;
        if (t < 1 && secondsPerFrame_ > 0) {
            // The slack keeps a frame from coming late through rounding: at 0.1 s per frame,
            // 0.299999 s elapsed gives step 3, not 2.
            const double step = std::floor((elapsedSeconds() + kActionTimeSlack) / secondsPerFrame_);
            index = std::min(total - 1, static_cast<long>(step));
        }
        if (index == shown_) return;
        shown_ = index;
        // With 3 frames and 2 loops, index 4 is frame 1 of the second loop.
        sprite_->setFrame(frames_[static_cast<std::size_t>(index) % frames_.size()]);
    }

private:
    std::vector<SpriteFrame> frames_;
    float secondsPerFrame_;
    int loops_;
    Sprite* sprite_ = nullptr;
    long shown_ = -1;
};

}  // namespace

ActionPtr frameAnimation(std::vector<SpriteFrame> frames, float secondsPerFrame, int loops) {
    return std::make_unique<FrameAnimation>(std::move(frames), secondsPerFrame, loops);
}

}  // namespace engine
