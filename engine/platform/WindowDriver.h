// Runs the game in a desktop window: frames paced to the stage's frame
// interval, the canvas shown whole and centred (show-all), mouse and fingers
// as touches in design units, focus loss and minimising as the application
// going to the background, and the keys, controller buttons and wheel of
// ShellInput (fullscreen, mute, the host events' keys, the navigation
// commands).
// Closing the window ends the run cleanly. The window's place (its last
// windowed position and size, whether it is maximised or fullscreen) is
// followed and reported through the hooks, never taking a fullscreen or
// maximised size for the windowed one.
//
// Between frames the loop rests until the next frame is due instead of
// spinning, and draws and presents only when something on screen changed.
// While only waits run (a delay, a schedule not yet due) it sleeps through
// the frames they cover in one wait that the player's input cuts short, then
// runs those frames; in the background it only waits for the window to
// return.
//
//   engine::WindowDriver driver(*runtime, app, hooks);   // the SDL window
//   return driver.run();
#pragma once

#include "engine/platform/ShellHooks.h"
#include "engine/platform/ShellInput.h"
#include "engine/platform/WindowPlace.h"
#include "engine/platform/WindowSystem.h"

#include <cstdint>
#include <map>
#include <memory>

namespace engine {

class Application;
class Runtime;
struct Point;

class WindowDriver {
public:
    // On the runtime's SDL window.
    WindowDriver(Runtime& runtime, Application& app, ShellHooks hooks);
    // On another window system (tests: scripted events and clock).
    WindowDriver(Runtime& runtime, Application& app, ShellHooks hooks, WindowSystem& system);
    ~WindowDriver();

    // Runs until the window is closed or the game ends its main loop; the
    // exit code of the run.
    int run();

private:
    void handle(const WindowEvent& event);
    void handleKey(const WindowEvent& event);
    void toggleFullscreen();
    // Takes the window's place from the desktop and reports it when it changed.
    void notePlace();
    void enterBackground();
    void enterForeground();
    // A window position in points as a design point.
    Point windowToDesign(float x, float y);
    // A finger position (0..1 of the window) as a design point.
    Point fingerToDesign(float x, float y);
    int touchIdForFinger(std::int64_t finger);
    // The stage's frame interval, never short enough to make the loop spin.
    double frameInterval() const;
    // Runs every frame that real time has made due; true when any ran.
    bool stepDueFrames();
    // How long to wait before the next look, and whether the frames until
    // then are quiet ones that input may interrupt.
    struct NextWait {
        int milliseconds = 0;
        bool quiet = false;
    };
    NextWait nextWait() const;

    Runtime& runtime_;
    Application& app_;
    ShellHooks hooks_;
    std::unique_ptr<WindowSystem> ownSystem_;
    WindowSystem& system_;
    ShellInput input_;
    bool closed_ = false;
    bool inBackground_ = false;
    bool resumed_ = false;  // back from the background since the last frame
    bool mouseDown_ = false;
    double owed_ = 0;  // real time not yet turned into frames
    double last_ = 0;  // when real time was last turned into frames
    WindowPlace place_;                     // as last reported
    std::map<std::int64_t, int> fingers_;  // finger id → our touch id
    int nextTouchId_ = 1;                  // 0 is the mouse
};

}  // namespace engine
