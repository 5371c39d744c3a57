// What a key, a controller button or the mouse wheel asks of the
// application, whatever device it came from: the shells turn their input
// into these, and the application decides what each does on its screens.
#pragma once

namespace engine {

enum class NavigationCommand {
    up,
    down,
    left,
    right,
    next,      // Tab
    previous,  // Shift+Tab
    press,     // Enter, Space, a controller's A
    back,      // a controller's B: close what is on top
    pageUp,
    pageDown,
};

}  // namespace engine
