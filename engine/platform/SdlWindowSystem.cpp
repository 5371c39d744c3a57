// SDL events the loop does not use are skipped here, so the loop only ever
// wakes for something it acts on.
#include "engine/platform/SdlWindowSystem.h"

#include "engine/platform/Runtime.h"

#include <SDL.h>

namespace engine {

namespace {

// Works on the key's symbol, not its position, so "m" follows the keyboard layout. Both Enter keys
// become one. Unlisted keys become `other` and still reach the loop, unlike unlisted controller
// buttons, which are dropped.
WindowKey keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_F11: return WindowKey::f11;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return WindowKey::enter;
        case SDLK_m: return WindowKey::m;
        case SDLK_ESCAPE: return WindowKey::escape;
        case SDLK_F5: return WindowKey::f5;
        case SDLK_F6: return WindowKey::f6;
        case SDLK_SPACE: return WindowKey::space;
        case SDLK_TAB: return WindowKey::tab;
        case SDLK_UP: return WindowKey::up;
        case SDLK_DOWN: return WindowKey::down;
        case SDLK_LEFT: return WindowKey::left;
        case SDLK_RIGHT: return WindowKey::right;
        case SDLK_PAGEUP: return WindowKey::pageUp;
        case SDLK_PAGEDOWN: return WindowKey::pageDown;
        default: return WindowKey::other;
    }
}

// Nothing for a button without a meaning here, which makes translate skip the event.
std::optional<PadButton> padButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::right;
        case SDL_CONTROLLER_BUTTON_A: return PadButton::a;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::b;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::start;
        default: return std::nullopt;
    }
}

std::optional<WindowEvent::Type> windowChange(Uint8 change) {
    using Type = WindowEvent::Type;
    switch (change) {
        case SDL_WINDOWEVENT_FOCUS_LOST: return Type::focusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Type::focusGained;
        case SDL_WINDOWEVENT_MINIMIZED: return Type::minimized;
        case SDL_WINDOWEVENT_RESTORED: return Type::restored;
        case SDL_WINDOWEVENT_SHOWN: return Type::shown;
        case SDL_WINDOWEVENT_HIDDEN: return Type::hidden;
        case SDL_WINDOWEVENT_EXPOSED: return Type::exposed;
        // SDL sends SIZE_CHANGED for any change of size, including one made by the program through
        // setWindowed. SDL_WINDOWEVENT_RESIZED comes in addition when the user or the system
        // resized the window; handling it too would report one resize twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Type::resized;
        case SDL_WINDOWEVENT_MOVED: return Type::moved;
        case SDL_WINDOWEVENT_MAXIMIZED: return Type::maximized;
        default: return std::nullopt;
    }
}

// The loop's event for an SDL event; nothing for events it has no use for.
std::optional<WindowEvent> translate(const SDL_Event& sdl) {
    using Type = WindowEvent::Type;
    WindowEvent event;
    // The type says which member of the SDL union is filled, so each case reads only its own. Key
    // and controller button releases have no case and end in the default.
    switch (sdl.type) {
        case SDL_QUIT:
            event.type = Type::quit;
            return event;
        case SDL_WINDOWEVENT: {
            const auto type = windowChange(sdl.window.event);
            if (!type) return std::nullopt;
            event.type = *type;
            return event;
        }
        case SDL_KEYDOWN:
            event.type = Type::key;
            event.key = keyOf(sdl.key.keysym.sym);
            // Each mask covers the left and the right key, and testing against 0 accepts either.
            event.alt = (sdl.key.keysym.mod & KMOD_ALT) != 0;
            event.ctrl = (sdl.key.keysym.mod & KMOD_CTRL) != 0;
            event.gui = (sdl.key.keysym.mod & KMOD_GUI) != 0;
            event.shift = (sdl.key.keysym.mod & KMOD_SHIFT) != 0;
            event.repeat = sdl.key.repeat != 0;
            return event;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? Type::mouseDown : Type::mouseUp;
            event.x = static_cast<float>(sdl.button.x);
            event.y = static_cast<float>(sdl.button.y);
            // Presses of other buttons are passed on as well, with this flag false; choosing among
            // them is left to the receiver.
            event.leftButton = sdl.button.button == SDL_BUTTON_LEFT;
            return event;
        case SDL_MOUSEMOTION:
            event.type = Type::mouseMove;
            event.x = static_cast<float>(sdl.motion.x);
            event.y = static_cast<float>(sdl.motion.y);
            return event;
        case SDL_MOUSEWHEEL: {
            event.type = Type::wheel;
            float notches = sdl.wheel.preciseY;
            // With reversed ("natural") scrolling SDL flips the sign and says so in `direction`.
            // Undoing it keeps positive as away from the user: -1 marked as flipped becomes 1.
            if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // A purely sideways scroll has no vertical part and would wake the loop for nothing.
            if (notches == 0) return std::nullopt;
            event.wheelY = notches;
            return event;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            const std::optional<PadButton> button = padButtonOf(sdl.cbutton.button);
            if (!button) return std::nullopt;
            event.type = Type::padButton;
            event.pad = *button;
            return event;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            event.type = sdl.type == SDL_FINGERDOWN ? Type::fingerDown
                         : sdl.type == SDL_FINGERUP ? Type::fingerUp
                                                    : Type::fingerMove;
            // SDL gives finger positions as fractions of the window, and they are passed on
            // unscaled, while mouse positions are in window coordinates. In the middle of a window
            // 800 wide, a finger has x 0.5 and the mouse x 400.
            event.x = sdl.tfinger.x;
            event.y = sdl.tfinger.y;
            event.finger = sdl.tfinger.fingerId;
            return event;
        default:
            return std::nullopt;
    }
}

}  // namespace

// No controller is opened here. SDL announces those already plugged in as added devices once the
// subsystem starts, so they arrive through handleController like ones plugged in later.
SdlWindowSystem::SdlWindowSystem(Runtime& runtime) : runtime_(runtime) {
    // SDL would look for controllers and read them every time it gathers
    // events, several times a frame; they are read here once a look instead.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    // Without the subsystem the game simply has no controllers.
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// The controllers are closed while their subsystem still runs. SDL counts the starts of a
// subsystem, so it is quit only if the constructor's start succeeded; otherwise a start made
// elsewhere would be undone.
SdlWindowSystem::~SdlWindowSystem() {
    for (const auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Keeps controllers_ in step with the devices. Returns true when the event was about a device
// coming or going, even if opening it failed; nextEvent then goes on to the next event.
bool SdlWindowSystem::handleController(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            // `which` means two things: a device index when added, an instance id when removed.
            // The map is keyed by the instance id, which is known only after opening, so that a
            // removal finds its entry.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (controllers_.count(id)) {
                // SDL counts opens of one device, so this close takes back only the second open
                // and the handle in the map remains usable.
                SDL_GameControllerClose(controller);  // the same device announced twice
            } else {
                controllers_[id] = controller;
            }
        }
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (auto found = controllers_.find(event.cdevice.which); found != controllers_.end()) {
            SDL_GameControllerClose(found->second);
            controllers_.erase(found);
        }
        return true;
    }
    return false;
}

// Returns the next event the loop can use, or nothing once the time is up and the queue is empty.
// The timeout covers the whole call: if a skipped event arrives after 30 of 100 milliseconds, the
// next wait lasts at most 70. A timeout of 0 only looks at what is queued.
std::optional<WindowEvent> SdlWindowSystem::nextEvent(int timeoutMilliseconds) {
    const Uint64 start = SDL_GetTicks64();
    SDL_Event sdl;
    for (;;) {
        // Reading the controllers puts their button events into the queue, so it must come before
        // the queue is looked at. The flag stays set across calls that return an event and is
        // cleared when nothing is left, so draining a full queue reads the devices once.
        if (controllersStarted_ && !controllersRead_) {
            SDL_GameControllerUpdate();
            controllersRead_ = true;
        }
        const Uint64 elapsed = SDL_GetTicks64() - start;
        const int left = timeoutMilliseconds - static_cast<int>(elapsed);
        // Once the time is used up, polling continues without waiting, so usable events queued
        // behind skipped ones are still found.
        const bool got = left > 0 ? SDL_WaitEventTimeout(&sdl, left) != 0 : SDL_PollEvent(&sdl) != 0;
        if (!got) {
            controllersRead_ = false;
            return std::nullopt;
        }
        if (handleController(sdl)) continue;
        if (auto event = translate(sdl)) return event;
    }
}

void SdlWindowSystem::rest(int milliseconds) {
    // The test also matters for the cast: -1 would become 4294967295 milliseconds, a sleep of some
    // 49 days.
    if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

double SdlWindowSystem::seconds() {
    // The counter starts at an arbitrary point, so only differences between two calls mean
    // anything. Both values become doubles before the division; dividing integers would lose the
    // fraction of a second.
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sizes in points and in pixels come from different calls because they differ on high-density
// displays, where a window 800 points wide may have 1600 pixels.
WindowMetrics SdlWindowSystem::metrics() {
    WindowMetrics metrics;
    SDL_GetWindowSize(runtime_.window(), &metrics.widthPoints, &metrics.heightPoints);
    const auto [width, height] = runtime_.windowOutputSize();
    metrics.widthPixels = width;
    metrics.heightPixels = height;
    return metrics;
}

bool SdlWindowSystem::isMinimized() { return (SDL_GetWindowFlags(runtime_.window()) & SDL_WINDOW_MINIMIZED) != 0; }

WindowState SdlWindowSystem::state() {
    SDL_Window* window = runtime_.window();
    WindowState state;
    SDL_GetWindowPosition(window, &state.x, &state.y);
    SDL_GetWindowSize(window, &state.width, &state.height);
    const Uint32 flags = SDL_GetWindowFlags(window);
    // The desktop kind of fullscreen that toggleFullscreen uses includes this bit, so the test
    // holds for both kinds.
    state.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    state.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    SDL_Rect display{0, 0, 0, 0};
    const int index = SDL_GetWindowDisplayIndex(window);
    // SDL returns a negative index on failure. If either call fails, the display size keeps the
    // defaults of WindowState.
    if (index >= 0 && SDL_GetDisplayBounds(index, &display) == 0) {
        state.displayWidth = display.w;
        state.displayHeight = display.h;
    }
    return state;
}

// A missing coordinate centres the window along that axis alone. The size must be set first, since
// SDL centres by the current size: centring at 800 wide and then growing to 1000 would leave the
// window 100 too far right.
void SdlWindowSystem::setWindowed(std::optional<int> x, std::optional<int> y, int width, int height) {
    SDL_Window* window = runtime_.window();
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, x.value_or(SDL_WINDOWPOS_CENTERED), y.value_or(SDL_WINDOWPOS_CENTERED));
}

void SdlWindowSystem::toggleFullscreen() {
    SDL_Window* window = runtime_.window();
    // The state is read from the window each time rather than remembered, so it also holds after a
    // change made elsewhere. The desktop kind covers the screen at its current resolution, without
    // switching the display mode.
    const bool fullscreen = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindowSystem::present() { runtime_.presentToWindow(); }

void SdlWindowSystem::presentChanges() { runtime_.presentChangesToWindow(); }

}  // namespace engine
