// Runs the game in a desktop window: frames paced to the stage's frame
// interval, the canvas shown whole and centred (show-all), mouse and fingers
// as touches in design units, focus loss and minimising as the application
// going to the background, and the desktop keys:
//   F11, Alt+Enter   toggle desktop fullscreen
//   M                mute or unmute
//   F5               the host reports a finished share
//   F6               the host asks the game to end
// Closing the window ends the run cleanly.
//
//   engine::WindowDriver driver(*runtime, app, hooks);
//   return driver.run();
#pragma once

#include "engine/platform/ShellHooks.h"

#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class Application;
class Runtime;
struct Point;

class WindowDriver {
public:
    WindowDriver(Runtime& runtime, Application& app, ShellHooks hooks);

    // Runs until the window is closed or the game ends its main loop; the
    // exit code of the run.
    int run();

private:
    void handle(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void handleWindow(const SDL_Event& event);
    void enterBackground();
    void enterForeground();
    void toggleFullscreen();
    // A window position in window coordinates as a design point.
    Point windowToDesign(float x, float y) const;
    // A finger position (0..1 of the window) as a design point.
    Point fingerToDesign(float x, float y) const;
    int touchIdForFinger(std::int64_t finger);

    Runtime& runtime_;
    Application& app_;
    ShellHooks hooks_;
    bool closed_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger id → our touch id
    int nextTouchId_ = 1;                  // 0 is the mouse
};

}  // namespace engine
