// Bits are stored row by row, 64 pixels a word, so a rectangle is checked a
// word at a time.
#include "engine/render/OpacityMap.h"

namespace engine {

// Records one bit per pixel for full alpha, then answers whether a rectangle is opaque throughout.
// The sized constructor zeroes the bits, addRow fills them row by row, and finish must follow the
// last row, as it trusts allSoFar_, which a row never added leaves true. Each row starts on a
// fresh word, so a width of 70 takes two words a row.
OpacityMap::OpacityMap(int width, int height)
    : width_(width), height_(height), wordsPerRow_((width + 63) / 64),
      bits_(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height), 0) {}

OpacityMap OpacityMap::wholly(int width, int height) {
    OpacityMap map;
    map.width_ = width;
    map.height_ = height;
    map.wordsPerRow_ = (width + 63) / 64;
    map.whole_ = width > 0 && height > 0;
    return map;
}

void OpacityMap::addRow(int y, const std::uint32_t* pixels, std::uint32_t alphaMask) {
    if (y < 0 || y >= height_) return;
    std::uint64_t* row = bits_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(wordsPerRow_);
    for (int word = 0; word < wordsPerRow_; ++word) {
        const int first = word * 64;
        const int last = first + 64 < width_ ? first + 64 : width_;
        std::uint64_t bits = 0;
        for (int x = first; x < last; ++x) {
            // Partial alpha counts as not opaque; a zero mask makes every pixel opaque.
            if ((pixels[x] & alphaMask) == alphaMask) bits |= std::uint64_t{1} << (x - first);
        }
        // At width 70 the second word holds 6 pixels, so full is 0x3F. Shifting by 64 would be
        // undefined, hence the separate case.
        const std::uint64_t full = last - first == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last - first)) - 1;
        if (bits != full) allSoFar_ = false;
        row[word] = bits;
    }
}

void OpacityMap::finish() {
    whole_ = allSoFar_ && width_ > 0 && height_ > 0;
    if (whole_) {
        bits_.clear();
        bits_.shrink_to_fit();
    }
}

bool OpacityMap::opaqueIn(const PixelRect& rect) const {
    if (rect.empty() || rect.x0 < 0 || rect.y0 < 0 || rect.x1 > width_ || rect.y1 > height_) return false;
    if (whole_) return true;
    if (bits_.empty()) return false;
    const int firstWord = rect.x0 / 64;
    // x1 is exclusive, so the last pixel is x1 - 1. For x 60 to 70, word 0 is tested on bits 60 to
    // 63 and word 1 on bits 0 to 5.
    const int lastWord = (rect.x1 - 1) / 64;
    for (int y = rect.y0; y < rect.y1; ++y) {
        const std::uint64_t* row = bits_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(wordsPerRow_);
        for (int word = firstWord; word <= lastWord; ++word) {
            const int from = word == firstWord ? rect.x0 % 64 : 0;
            const int to = word == lastWord ? (rect.x1 - 1) % 64 + 1 : 64;
            const std::uint64_t wanted = (to - from == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (to - from)) - 1))
                                         << from;
            if ((row[word] & wanted) != wanted) return false;
        }
    }
    return true;
}

}  // namespace engine
