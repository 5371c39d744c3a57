// A bar that shows part of a picture: 0 to 100 percent of it, growing from
// one edge. Used for the experience bar, which fills upwards.
#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

enum class BarDirection { leftToRight, bottomToTop };

class ProgressBar : public Node {
public:
    ProgressBar(SpriteFrame frame, BarDirection direction);
    float percentage() const { return percentage_; }
    void setPercentage(float percent);  // clamped to 0..100

    void draw(Renderer& renderer, const Transform& transform, std::uint8_t opacity) override;
    void describe(NodeDescription& out) const override;

private:
    SpriteFrame frame_;
    BarDirection direction_;
    float percentage_ = 0;
};

}  // namespace engine
