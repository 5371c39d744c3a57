// The saved place is trusted only as far as the desktop of today allows: a
// size larger than the display it opens on is shrunk to the first-run size,
// and a position whose title bar lies on no display is dropped for centring.
#include "engine/platform/WindowPlace.h"

#include <algorithm>

namespace engine {

namespace {

// How much of the window's top edge must lie on a display to be grabbed.
constexpr int kGrabbableWidth = 48;
constexpr int kGrabbableHeight = 16;

const DisplayArea* displayHolding(int x, int y, int width, const std::vector<DisplayArea>& displays) {
    for (const DisplayArea& d : displays) {
        const int left = std::max(x, d.x);
        const int right = std::min(x + width, d.x + d.width);
        const bool topInside = y >= d.y && y + kGrabbableHeight <= d.y + d.height;
        if (topInside && right - left >= kGrabbableWidth) return &d;
    }
    return nullptr;
}

WindowOpening firstRunSize(Size design, const DisplayArea* display) {
    float fit = 1.0f;
    if (display && display->width > 0 && display->height > 0) {
        fit = std::min({1.0f, kFirstWindowScreenShare * static_cast<float>(display->height) / design.height,
                        kFirstWindowScreenShare * static_cast<float>(display->width) / design.width});
    }
    WindowOpening opening;
    opening.width = static_cast<int>(design.width * fit);
    opening.height = static_cast<int>(design.height * fit);
    return opening;
}

bool fitsOn(int width, int height, const DisplayArea* display) {
    if (width < kSmallestWindowSide || height < kSmallestWindowSide) return false;
    return !display || (width <= display->width && height <= display->height);
}

}  // namespace

WindowOpening placeWindow(const WindowPlace& saved, Size design, const std::vector<DisplayArea>& displays,
                          bool fullscreenFlag) {
    const DisplayArea* primary = displays.empty() ? nullptr : &displays.front();
    const DisplayArea* holder = nullptr;
    if (saved.x && saved.y) {
        const int width = saved.width >= kSmallestWindowSide ? saved.width : static_cast<int>(design.width);
        holder = displayHolding(*saved.x, *saved.y, width, displays);
    }
    const DisplayArea* target = holder ? holder : primary;
    WindowOpening opening = fitsOn(saved.width, saved.height, target)
                                ? WindowOpening{std::nullopt, std::nullopt, saved.width, saved.height, false, false}
                                : firstRunSize(design, target);
    if (holder) {
        opening.x = saved.x;
        opening.y = saved.y;
    }
    opening.maximized = saved.maximized;
    opening.fullscreen = saved.fullscreen || fullscreenFlag;
    return opening;
}

}  // namespace engine
