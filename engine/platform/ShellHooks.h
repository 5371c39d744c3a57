// What the shells (window and headless) need from the game without knowing
// it: the host's two callbacks and the record of host calls. desktop/main.cpp
// fills these from the game's launcher and desktop host.
#pragma once

#include "engine/platform/StateDump.h"
#include "engine/platform/WindowPlace.h"

#include <functional>
#include <vector>

namespace engine {

struct ShellHooks {
    std::function<void()> shareFinished;  // the host reports a finished share
    std::function<void()> appFinished;    // the host asks the game to end
    std::function<void()> escapePressed;  // Esc in the window, `key escape` in a script
    // The window's place changed: moved, resized, maximised, fullscreen or back.
    std::function<void(const WindowPlace& place)> windowPlaceChanged;
    std::function<std::vector<RecordedHostCall>()> hostCalls;  // every host call so far, in order
};

}  // namespace engine
