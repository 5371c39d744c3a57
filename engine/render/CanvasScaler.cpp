// Each window pixel samples the canvas at its centre mapped back, between
// the two nearest canvas pixels on each axis, with 8-bit weights; the red
// and blue channels and the alpha and green channels are weighed two at a
// time in one 32-bit word each.
#include "engine/render/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::uint32_t kEvenChannels = 0x00FF00FFu;
constexpr unsigned kWhole = 256;

std::uint32_t mix(std::uint32_t a, std::uint32_t b, unsigned weight) {
    const unsigned keep = kWhole - weight;
    const std::uint32_t even = (((a & kEvenChannels) * keep + (b & kEvenChannels) * weight) >> 8) & kEvenChannels;
    const std::uint32_t odd = ((((a >> 8) & kEvenChannels) * keep + ((b >> 8) & kEvenChannels) * weight) >> 8) & kEvenChannels;
    return even | (odd << 8);
}

}  // namespace

std::vector<CanvasScaler::Tap> CanvasScaler::taps(int sourceLength, int targetLength) {
    std::vector<Tap> result(static_cast<std::size_t>(std::max(targetLength, 0)));
    const double step = static_cast<double>(sourceLength) / static_cast<double>(targetLength);
    for (int i = 0; i < targetLength; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(sourceLength - 1));
        const int first = static_cast<int>(std::floor(at));
        const int second = std::min(first + 1, sourceLength - 1);
        auto weight = static_cast<unsigned>(std::lround((at - first) * kWhole));
        if (second == first) weight = 0;
        result[static_cast<std::size_t>(i)] = {first, second, std::min(weight, kWhole)};
    }
    return result;
}

CanvasScaler::CanvasScaler(int sourceWidth, int sourceHeight, const PixelRect& destination)
    : destination_(destination),
      columns_(taps(sourceWidth, destination.width())),
      rows_(taps(sourceHeight, destination.height())) {}

std::pair<int, int> CanvasScaler::reading(const std::vector<Tap>& taps, int from, int to) {
    // Taps only move forwards, so the pixels reading [from, to) are one run.
    auto begin = std::partition_point(taps.begin(), taps.end(), [from](const Tap& t) { return t.second < from; });
    auto end = std::partition_point(begin, taps.end(), [to](const Tap& t) { return t.first < to; });
    return {static_cast<int>(begin - taps.begin()), static_cast<int>(end - taps.begin())};
}

PixelRect CanvasScaler::affected(const PixelRect& area) const {
    if (area.empty() || destination_.empty()) return {};
    const auto [left, right] = reading(columns_, area.x0, area.x1);
    const auto [top, bottom] = reading(rows_, area.y0, area.y1);
    const PixelRect result{destination_.x0 + left, destination_.y0 + top, destination_.x0 + right,
                           destination_.y0 + bottom};
    return result.empty() ? PixelRect{} : result;
}

void CanvasScaler::scale(const std::uint32_t* source, int sourcePitch, std::uint32_t* target, int targetPitch,
                         const PixelRect& windowArea) const {
    const PixelRect area = windowArea.intersection(destination_);
    if (area.empty()) return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(source);
    for (int y = area.y0; y < area.y1; ++y) {
        const Tap& row = rows_[static_cast<std::size_t>(y - destination_.y0)];
        const auto* upper = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(row.first) * sourcePitch);
        const auto* lower = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(row.second) * sourcePitch);
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target) +
                                                     static_cast<std::ptrdiff_t>(y) * targetPitch);
        for (int x = area.x0; x < area.x1; ++x) {
            const Tap& column = columns_[static_cast<std::size_t>(x - destination_.x0)];
            const std::uint32_t top = mix(upper[column.first], upper[column.second], column.weight);
            const std::uint32_t bottom = mix(lower[column.first], lower[column.second], column.weight);
            out[x] = mix(top, bottom, row.weight) | 0xFF000000u;
        }
    }
}

}  // namespace engine
