// The window loop for a shell that hands the application only what the
// player's keys mean: no scripts, no host events raised by keys, no window
// place to keep and no record of host calls. The phone's main runs the game
// this way (its host's callbacks come over its own bridge); the desktop's
// main drives the window itself, with all of the shell's hooks.
//
//   engine::PlayerKeys keys;
//   keys.escapePressed = [] { ... the settings ... };
//   return engine::runInWindow(*runtime, app, std::move(keys));
#pragma once

#include "engine/input/Navigation.h"

#include <functional>

namespace engine {

class Application;
class Runtime;

struct PlayerKeys {
    std::function<void()> escapePressed;  // Esc or a controller's Start
    // Arrows, Tab, Enter, Space, Page Up and Down, the D-pad, A and B.
    std::function<void(NavigationCommand command)> navigate;
    // The mouse wheel, in notches: positive away from the player.
    std::function<void(float notches)> scrolled;
};

// Runs `app` in the runtime's window until the window closes or the
// application ends its main loop, then flushes; the run's exit code
// (engine/platform/ExitCodes.h).
int runInWindow(Runtime& runtime, Application& app, PlayerKeys keys);

}  // namespace engine
