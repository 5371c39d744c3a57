// The keys, controller buttons and wheel the shells answer, in one place for
// the window and the headless script, so both drive the same paths: the
// shell's own keys (F11 and Alt+Enter for fullscreen, M for mute), the keys
// the shell binds to host events (ShellHooks::hostEvents), Esc and a
// controller's Start for the application's settings, and the navigation commands the application plays by (arrows,
// Tab, Enter, Space, Page Up and Down; the D-pad, A and B; the wheel).
//
//   engine::ShellInput input(runtime, hooks, [&] { system.toggleFullscreen(); });
//   if (input.key(stroke)) closed = true;   // the host asked to end
#pragma once

#include "engine/platform/ShellHooks.h"
#include "engine/platform/WindowSystem.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

struct KeyStroke {
    WindowKey key = WindowKey::other;
    bool alt = false;
    bool ctrl = false;
    bool gui = false;  // the system key
    bool shift = false;
    bool repeat = false;  // held down: only the navigation keys repeat
};

// A key as a script names it ("return", "tab", "shift+tab", "pageup", "f11",
// "m", …); nothing for a name the shells do not answer.
std::optional<KeyStroke> keyNamed(std::string_view name);
// Every name keyNamed knows, for messages.
const std::vector<std::string_view>& keyNames();
// A controller button as a script names it ("up", "a", "b", "start", …).
std::optional<PadButton> padButtonNamed(std::string_view name);
const std::vector<std::string_view>& padButtonNames();

class ShellInput {
public:
    ShellInput(Runtime& runtime, const ShellHooks& hooks, std::function<void()> toggleFullscreen);

    // Answers a key; true when the run must end (the host asked to end).
    bool key(const KeyStroke& stroke);
    void pad(PadButton button);
    // The wheel, in notches: positive away from the player (up).
    void wheel(float notches);

private:
    void navigate(NavigationCommand command);

    Runtime& runtime_;
    const ShellHooks& hooks_;
    std::function<void()> toggleFullscreen_;
};

}  // namespace engine
