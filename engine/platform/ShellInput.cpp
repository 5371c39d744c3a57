// Shell keys act once per press; navigation keys also repeat while held, as
// arrow keys do everywhere else.
#include "engine/platform/ShellInput.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Runtime.h"

#include <utility>

namespace engine {

namespace {

// Turns key strokes, controller buttons and wheel notches into calls on the hooks, the audio mute
// and the fullscreen callback. Two tables give scripts their names for keys and buttons, and a
// stroke looked up there can go through key() just as one from the window does. key() first tries
// a stroke as a navigation command, and comes to the shell's own keys and the host events only
// when it is none. Callbacks left empty are skipped, so a shell may fill in just the ones it
// needs.
struct NamedKey {
    std::string_view name;
    KeyStroke stroke;
};

const std::vector<NamedKey>& namedKeys() {
    // The strokes are filled in member order: key, alt, ctrl, gui, shift. The fourth flag of
    // shift+tab is therefore shift, and reordering KeyStroke would silently change its meaning.
    static const std::vector<NamedKey> table = {
        {"escape", {WindowKey::escape}},
        {"return", {WindowKey::enter}},
        {"space", {WindowKey::space}},
        {"tab", {WindowKey::tab}},
        {"shift+tab", {WindowKey::tab, false, false, false, true}},
        {"up", {WindowKey::up}},
        {"down", {WindowKey::down}},
        {"left", {WindowKey::left}},
        {"right", {WindowKey::right}},
        {"pageup", {WindowKey::pageUp}},
        {"pagedown", {WindowKey::pageDown}},
        {"f11", {WindowKey::f11}},
        {"m", {WindowKey::m}},
    };
    return table;
}

const std::vector<std::pair<std::string_view, PadButton>>& namedButtons() {
    static const std::vector<std::pair<std::string_view, PadButton>> table = {
        {"up", PadButton::up}, {"down", PadButton::down}, {"left", PadButton::left}, {"right", PadButton::right},
        {"a", PadButton::a},   {"b", PadButton::b},       {"start", PadButton::start},
    };
    return table;
}

// The navigation command of a key, if it is one.
std::optional<NavigationCommand> commandOf(const KeyStroke& stroke) {
    // With Ctrl or the system key held a stroke is no navigation command, but key() still offers
    // it to the shell keys and the host events.
    if (stroke.ctrl || stroke.gui) return std::nullopt;
    switch (stroke.key) {
        case WindowKey::up: return NavigationCommand::up;
        case WindowKey::down: return NavigationCommand::down;
        case WindowKey::left: return NavigationCommand::left;
        case WindowKey::right: return NavigationCommand::right;
        case WindowKey::tab: return stroke.shift ? NavigationCommand::previous : NavigationCommand::next;
        case WindowKey::pageUp: return NavigationCommand::pageUp;
        case WindowKey::pageDown: return NavigationCommand::pageDown;
        case WindowKey::enter:
        case WindowKey::space:
            // Alt+Enter has to get past here to reach the fullscreen toggle in key(). A repeated
            // Enter or Space also yields nothing and is then dropped there, so holding it down
            // presses once.
            if (stroke.alt || stroke.repeat) return std::nullopt;
            return NavigationCommand::press;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<KeyStroke> keyNamed(std::string_view name) {
    for (const NamedKey& key : namedKeys()) {
        if (key.name == name) return key.stroke;
    }
    return std::nullopt;
}

const std::vector<std::string_view>& keyNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        // The views point at string literals, so they stay valid for the whole run.
        for (const NamedKey& key : namedKeys()) out.push_back(key.name);
        return out;
    }();
    return names;
}

std::optional<PadButton> padButtonNamed(std::string_view name) {
    for (const auto& [known, button] : namedButtons()) {
        if (known == name) return button;
    }
    return std::nullopt;
}

const std::vector<std::string_view>& padButtonNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& [name, button] : namedButtons()) out.push_back(name);
        return out;
    }();
    return names;
}

ShellInput::ShellInput(Runtime& runtime, const ShellHooks& hooks, std::function<void()> toggleFullscreen)
    : runtime_(runtime), hooks_(hooks), toggleFullscreen_(std::move(toggleFullscreen)) {}

bool ShellInput::key(const KeyStroke& stroke) {
    // Navigation comes before the repeat check, or a held arrow would move only once. It also
    // means that a host event bound to a plain arrow key is not raised, as the stroke ends here.
    if (const std::optional<NavigationCommand> command = commandOf(stroke)) {
        navigate(*command);
        return false;
    }
    if (stroke.repeat) return false;
    if (stroke.key == WindowKey::f11 || (stroke.key == WindowKey::enter && stroke.alt)) {
        if (toggleFullscreen_) toggleFullscreen_();
    } else if (stroke.key == WindowKey::m && !stroke.ctrl && !stroke.alt && !stroke.gui) {
        Audio& audio = runtime_.audio();
        audio.setMuted(!audio.isMuted());
    } else if (stroke.key == WindowKey::escape) {
        if (hooks_.escapePressed) hooks_.escapePressed();
    } else {
        bool ends = false;
        // Each event bound to the key is raised, not just the first, and modifiers are not looked
        // at. An event without a key matches no stroke. With two events on one key and endsRun set
        // on the first alone, both are raised and the result is still true.
        for (const HostEvent& host : hooks_.hostEvents) {
            if (host.key != stroke.key) continue;
            if (host.raise) host.raise();
            // A host that asks to end ends the run, whatever the game made of it.
            ends = ends || host.endsRun;
        }
        return ends;
    }
    return false;
}

// Buttons carry no repeat or modifier flags, so each call acts. B is the one source of the back
// command here, as no key maps to it.
void ShellInput::pad(PadButton button) {
    switch (button) {
        case PadButton::up: navigate(NavigationCommand::up); break;
        case PadButton::down: navigate(NavigationCommand::down); break;
        case PadButton::left: navigate(NavigationCommand::left); break;
        case PadButton::right: navigate(NavigationCommand::right); break;
        case PadButton::a: navigate(NavigationCommand::press); break;
        case PadButton::b: navigate(NavigationCommand::back); break;
        case PadButton::start:
            if (hooks_.escapePressed) hooks_.escapePressed();
            break;
    }
}

void ShellInput::wheel(float notches) {
    if (notches != 0 && hooks_.scrolled) hooks_.scrolled(notches);
}

void ShellInput::navigate(NavigationCommand command) {
    if (hooks_.navigate) hooks_.navigate(command);
}

}  // namespace engine
