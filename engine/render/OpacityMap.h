// Which pixels of a picture are fully opaque, one bit each, so any part of
// it (a frame of a sprite sheet) can be asked whether it hides what is
// under it. A picture opaque all over keeps no bits.
#pragma once

#include "engine/render/PixelRect.h"

#include <cstdint>
#include <vector>

namespace engine {

class OpacityMap {
public:
    OpacityMap() = default;
    OpacityMap(int width, int height);
    // A picture opaque all over.
    static OpacityMap wholly(int width, int height);

    // Row `y` of 32-bit pixels whose alpha sits in `alphaMask`.
    void addRow(int y, const std::uint32_t* pixels, std::uint32_t alphaMask);
    // After the last row: drops the bits when every pixel is opaque.
    void finish();

    bool wholeOpaque() const { return whole_; }
    // Every pixel of `rect` is opaque (false when it reaches outside the picture).
    bool opaqueIn(const PixelRect& rect) const;

private:
    int width_ = 0;
    int height_ = 0;
    int wordsPerRow_ = 0;
    bool whole_ = false;
    bool allSoFar_ = true;
    std::vector<std::uint64_t> bits_;
};

}  // namespace engine
