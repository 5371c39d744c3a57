// The window loop's desktop side on SDL: SDL's events turned into the loop's
// own, SDL's performance counter as the clock, and the runtime's window and
// canvas for sizes, fullscreen and presenting. Game controllers are opened as
// they are plugged in (those already there arrive the same way at the start)
// and closed when they go. The controllers are read once a look at the
// events, not each time SDL looks at its queue.
#pragma once

#include "engine/platform/WindowSystem.h"

#include <map>

struct _SDL_GameController;
union SDL_Event;

namespace engine {

class Runtime;

class SdlWindowSystem final : public WindowSystem {
public:
    explicit SdlWindowSystem(Runtime& runtime);
    ~SdlWindowSystem() override;
    SdlWindowSystem(const SdlWindowSystem&) = delete;
    SdlWindowSystem& operator=(const SdlWindowSystem&) = delete;

    std::optional<WindowEvent> nextEvent(int timeoutMilliseconds) override;
    void rest(int milliseconds) override;
    double seconds() override;
    WindowMetrics metrics() override;
    bool isMinimized() override;
    WindowState state() override;
    void setWindowed(std::optional<int> x, std::optional<int> y, int width, int height) override;
    void toggleFullscreen() override;
    void present() override;
    void presentChanges() override;

private:
    // Opens or closes a controller for a device event; true when it was one.
    bool handleController(const SDL_Event& event);

    Runtime& runtime_;
    bool controllersStarted_ = false;
    // The controllers were read for the events now being taken from the
    // queue; read again once it has run dry.
    bool controllersRead_ = false;
    std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
};

}  // namespace engine
