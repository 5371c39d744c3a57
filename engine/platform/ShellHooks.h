// What the shells (window and headless) need from the application without
// knowing it: the host's callbacks and the window keys that stand in for
// them, what Esc, the navigation keys, the wheel and the window's place mean
// to it, and the record of host calls. desktop/main.cpp fills these for the game.
#pragma once

#include "engine/input/Navigation.h"
#include "engine/platform/WindowPlace.h"
#include "engine/platform/WindowSystem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One callback of the host that a shell can raise: a script by `host NAME`,
// the window by a key.
struct HostEvent {
    std::string name;
    std::optional<WindowKey> key;  // the window's key for it, if any
    bool endsRun = false;          // the run ends after it, whatever the application made of it
    std::function<void()> raise;
};

struct ShellHooks {
    std::vector<HostEvent> hostEvents;
    std::function<void()> escapePressed;  // Esc or a controller's Start, `key escape` in a script
    // Arrows, Tab, Enter, Space, Page Up and Down, the D-pad, A and B.
    std::function<void(NavigationCommand command)> navigate;
    // The mouse wheel, in notches: positive away from the player.
    std::function<void(float notches)> scrolled;
    // The window's place changed: moved, resized, maximised, fullscreen or back.
    std::function<void(const WindowPlace& place)> windowPlaceChanged;
    std::function<std::string()> hostCallsJson;  // what `host FILE` writes: every host call so far, in order

    // The names a script may raise by `host NAME` (for ScriptParser).
    std::vector<std::string> hostEventNames() const {
        std::vector<std::string> names;
        for (const HostEvent& event : hostEvents) names.push_back(event.name);
        return names;
    }
    // The host event called `name`, or null.
    const HostEvent* hostEvent(const std::string& name) const {
        for (const HostEvent& event : hostEvents)
            if (event.name == name) return &event;
        return nullptr;
    }
};

}  // namespace engine
