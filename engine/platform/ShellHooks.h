// What the shells (window and headless) need from the game without knowing
// it: the host's two callbacks and the record of host calls. desktop/main.cpp
// fills these from the game's launcher and desktop host.
#pragma once

#include "engine/input/Navigation.h"
#include "engine/platform/StateDump.h"
#include "engine/platform/WindowPlace.h"

#include <functional>
#include <vector>

namespace engine {

struct ShellHooks {
    std::function<void()> shareFinished;  // the host reports a finished share
    std::function<void()> appFinished;    // the host asks the game to end
    std::function<void()> escapePressed;  // Esc or a controller's Start, `key escape` in a script
    // Arrows, Tab, Enter, Space, Page Up and Down, the D-pad, A and B.
    std::function<void(NavigationCommand command)> navigate;
    // The mouse wheel, in notches: positive away from the player.
    std::function<void(float notches)> scrolled;
    // The window's place changed: moved, resized, maximised, fullscreen or back.
    std::function<void(const WindowPlace& place)> windowPlaceChanged;
    std::function<std::vector<RecordedHostCall>()> hostCalls;  // every host call so far, in order
};

}  // namespace engine
