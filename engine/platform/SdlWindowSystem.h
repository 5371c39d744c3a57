// The window loop's desktop side on SDL: SDL's events turned into the loop's
// own, SDL's performance counter as the clock, and the runtime's window and
// canvas for sizes, fullscreen and presenting.
#pragma once

#include "engine/platform/WindowSystem.h"

namespace engine {

class Runtime;

class SdlWindowSystem final : public WindowSystem {
public:
    explicit SdlWindowSystem(Runtime& runtime);

    std::optional<WindowEvent> nextEvent(int timeoutMilliseconds) override;
    double seconds() override;
    WindowMetrics metrics() override;
    bool isMinimized() override;
    WindowState state() override;
    void setWindowed(std::optional<int> x, std::optional<int> y, int width, int height) override;
    void toggleFullscreen() override;
    void present() override;

private:
    Runtime& runtime_;
};

}  // namespace engine
