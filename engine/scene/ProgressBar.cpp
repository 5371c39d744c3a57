// The bar shows a growing slice of its picture: the left part for a
// horizontal bar, the bottom part for a vertical one. The slice keeps its
// place within the full picture's rectangle, so the bar fills in place.
#include "engine/scene/ProgressBar.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kFull = 100.0f;
}

ProgressBar::ProgressBar(SpriteFrame frame, BarDirection direction)
    : frame_(std::move(frame)), direction_(direction) {
    setAnchor({0.5f, 0.5f});
    setContentSize(frame_.rect.size);
}

void ProgressBar::setPercentage(float percent) {
    // NaN compares false with everything; treat it as empty.
    percentage_ = percent > 0 ? std::min(percent, kFull) : 0;
}

void ProgressBar::draw(Renderer& renderer, const Transform& transform, std::uint8_t opacity) {
    if (!frame_.valid() || percentage_ <= 0) return;
    const float part = percentage_ / kFull;
    SpriteFrame slice = frame_;
    Size shown = frame_.rect.size;
    if (direction_ == BarDirection::leftToRight) {
        shown.width *= part;
        slice.rect.size.width = shown.width;
    } else {
        // Texture rows run top to bottom: the bottom part starts lower down.
        shown.height *= part;
        slice.rect.origin.y += frame_.rect.size.height - shown.height;
        slice.rect.size.height = shown.height;
    }
    renderer.drawFrame(slice, transform, shown, color(), opacity, false);
}

void ProgressBar::describe(NodeDescription& out) const {
    out.image = frame_.name;
    out.state.emplace_back("percentage", static_cast<double>(percentage_));
}

}  // namespace engine
