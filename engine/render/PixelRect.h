// A rectangle of whole canvas pixels, SDL's way up (origin top left, y
// down), half-open: it holds the pixels x0 <= x < x1, y0 <= y < y1. The
// changed parts of a frame are measured, merged and redrawn in these.
#pragma once

#include <algorithm>

namespace engine {

struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : static_cast<long>(width()) * height(); }
    bool intersects(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    // Every pixel of `o` lies inside; an empty `o` lies inside anything.
    bool contains(const PixelRect& o) const {
        return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    PixelRect intersection(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // The smallest rectangle holding both; an empty side counts for nothing.
    PixelRect unitedWith(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }

    friend bool operator==(const PixelRect& a, const PixelRect& b) = default;
};

}  // namespace engine
