// What the window loop needs from the desktop, in the loop's own terms: the
// next event (waiting for one at most a given time), a rest between frames,
// a steady clock, the window's sizes, place and state, fullscreen, and
// showing the canvas. The SDL window provides it (SdlWindowSystem); tests
// drive the loop with their own events and clock, without a display.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

enum class WindowKey { other, f11, enter, m, escape, f5, f6, space, tab, up, down, left, right, pageUp, pageDown };

// A game controller's buttons the shells answer.
enum class PadButton { up, down, left, right, a, b, start };

struct WindowEvent {
    enum class Type {
        quit,
        focusLost,
        focusGained,
        minimized,
        restored,
        shown,
        hidden,
        exposed,
        resized,
        moved,
        maximized,
        mouseDown,
        mouseMove,
        mouseUp,
        fingerDown,
        fingerMove,
        fingerUp,
        key,
        wheel,      // the mouse wheel
        padButton,  // a game controller's button went down
    };
    Type type = Type::quit;
    // Mouse: window position in points, origin top left. Fingers: 0..1 of the window.
    float x = 0;
    float y = 0;
    bool leftButton = true;  // mouse buttons
    std::int64_t finger = 0;
    WindowKey key = WindowKey::other;
    bool alt = false;
    bool ctrl = false;
    bool gui = false;  // the system key
    bool shift = false;
    bool repeat = false;
    float wheelY = 0;  // notches, positive away from the player
    PadButton pad = PadButton::a;
};

// Where the window is and how it is shown, as the desktop reports it now.
struct WindowState {
    int x = 0;  // top left, in desktop points
    int y = 0;
    int width = 0;  // in points
    int height = 0;
    bool fullscreen = false;
    bool maximized = false;
    int displayWidth = 0;  // the whole display the window is on (what fullscreen fills)
    int displayHeight = 0;
};

struct WindowMetrics {
    int widthPoints = 0;  // the window's size as the desktop measures it
    int heightPoints = 0;
    int widthPixels = 0;  // what the renderer draws into (more on high-DPI screens)
    int heightPixels = 0;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // The next event, waiting at most `timeoutMilliseconds` for one (0: only
    // look); nothing when none came in that time.
    virtual std::optional<WindowEvent> nextEvent(int timeoutMilliseconds) = 0;
    // Sleeps `milliseconds` without looking at events; those that come in
    // meanwhile wait for the next look. Between two frames nothing needs an
    // answer before the next frame, and a wait that watches for events asks
    // the display and the controllers again each time it wakes.
    virtual void rest(int milliseconds) = 0;
    // Seconds on a steady clock.
    virtual double seconds() = 0;
    virtual WindowMetrics metrics() = 0;
    virtual bool isMinimized() = 0;
    virtual WindowState state() = 0;
    virtual void toggleFullscreen() = 0;
    // Puts a window that is neither fullscreen nor maximised at this place and
    // size: leaving fullscreen without a window manager keeps the screen's size.
    // Without a position the window is centred.
    virtual void setWindowed(std::optional<int> x, std::optional<int> y, int width, int height) = 0;
    // Shows the canvas as it stands in the window.
    virtual void present() = 0;
    // Shows what was drawn since the last showing (all of it where the
    // window cannot show parts).
    virtual void presentChanges() { present(); }
};

}  // namespace engine
