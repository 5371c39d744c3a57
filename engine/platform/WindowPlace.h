// Where the window was and how it was shown, kept between runs: its last
// windowed position and size (never a fullscreen or maximised size), and
// whether it was maximised or fullscreen. The window loop reports changes;
// whoever keeps the player's settings stores them and hands them back at the
// next start, where `placeWindow` turns them into the window to open.
//
//   engine::WindowPlace saved = ...;                // from the settings
//   engine::WindowOpening opening = engine::placeWindow(saved, {640, 960}, displays);
#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <vector>

namespace engine {

struct WindowPlace {
    std::optional<int> x;  // top left of the windowed window, in desktop points;
    std::optional<int> y;  // none: centred
    int width = 0;         // the windowed size in points; 0: the first-run size
    int height = 0;
    bool maximized = false;
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

// A display's usable area (without panels), in desktop points.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowOpening {
    std::optional<int> x;  // none: centred on the first display
    std::optional<int> y;
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool fullscreen = false;
};

// A new window takes at most this share of the usable height or width.
inline constexpr float kFirstWindowScreenShare = 0.9f;
// Sizes below this are taken for damage and not reopened.
inline constexpr int kSmallestWindowSide = 64;

// The window to open for `saved`: its size (the first-run size, the design
// size shrunk to fit, when none is saved or it is out of reason; never larger
// than the display that will hold it), its position when a part of its title
// bar would lie on a display that is there now (a screen unplugged since is
// no place to reopen on), and its state. `displays` lists the usable areas,
// the first one the primary; `fullscreenFlag` is --fullscreen.
WindowOpening placeWindow(const WindowPlace& saved, Size design, const std::vector<DisplayArea>& displays,
                          bool fullscreenFlag);

}  // namespace engine
