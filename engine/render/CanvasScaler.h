// Scales the canvas onto a rectangle of the window, smoothly (bilinear), one
// region at a time: every window pixel is worked out from the same two
// canvas columns and rows whether the whole canvas or a small changed part
// is scaled, so scaling only what changed gives the very pixels a whole
// scaling would.
//
//   engine::CanvasScaler scaler(640, 960, {13, 0, 627, 921});
//   const engine::PixelRect out = scaler.affected(changed);
//   scaler.scale(canvasPixels, canvasPitch, windowPixels, windowPitch, out);
#pragma once

#include "engine/render/PixelRect.h"

#include <cstdint>
#include <vector>

namespace engine {

class CanvasScaler {
public:
    CanvasScaler() = default;
    // A canvas of `sourceWidth` × `sourceHeight` shown on `destination`
    // (window pixels).
    CanvasScaler(int sourceWidth, int sourceHeight, const PixelRect& destination);

    const PixelRect& destination() const { return destination_; }
    // The window pixels whose colour depends on the canvas pixels of `area`.
    PixelRect affected(const PixelRect& area) const;
    // Works out the window pixels of `windowArea` (inside the destination)
    // from 32-bit canvas pixels; the channels' order is kept, alpha made opaque.
    void scale(const std::uint32_t* source, int sourcePitch, std::uint32_t* target, int targetPitch,
               const PixelRect& windowArea) const;

private:
    struct Tap {
        int first;     // the nearer source pixel
        int second;    // the next one (the same at the edge)
        unsigned weight;  // of the second, 0–256
    };
    static std::vector<Tap> taps(int sourceLength, int targetLength);
    // The target pixels (relative to the destination) reading source pixels [from, to).
    static std::pair<int, int> reading(const std::vector<Tap>& taps, int from, int to);

    PixelRect destination_;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    // Each column's weight of its second source pixel, four times (once a
    // channel), as the vector code reads them.
    std::vector<std::uint16_t> columnWeights_;
};

}  // namespace engine
