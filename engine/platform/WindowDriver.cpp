// The window shell's event loop. Frames advance in fixed steps of the stage's
// frame interval fed by the real time that passed, so the game moves at the
// same pace as headless runs whatever the display does.
#include "engine/platform/WindowDriver.h"

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/input/Touch.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/SdlWindowSystem.h"
#include "engine/platform/ShowAllView.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace engine {

namespace {

// A stall longer than this (a dragged window, a debugger) is not caught up:
// the game simply resumes instead of racing through the missed frames.
constexpr double kLongestCatchUpSeconds = 0.25;
// While in the background the loop only waits for the window to come back.
constexpr int kBackgroundWaitMilliseconds = 250;
constexpr int kMouseTouchId = 0;
// A frame interval the game set to zero or less must not make the loop spin.
constexpr double kShortestFrameInterval = 1.0 / 240;
// Quiet frames are slept through in waits of at most this; work that other
// threads hand over meanwhile (a phone host's callbacks) waits as long.
constexpr double kLongestQuietSeconds = 0.1;
constexpr double kFrameSlack = 1e-3;  // of a frame

}  // namespace

WindowDriver::WindowDriver(Runtime& runtime, Application& app, ShellHooks hooks)
    : runtime_(runtime),
      app_(app),
      hooks_(std::move(hooks)),
      ownSystem_(std::make_unique<SdlWindowSystem>(runtime)),
      system_(*ownSystem_),
      input_(runtime, hooks_, [this] { toggleFullscreen(); }),
      place_(runtime.windowPlace()) {}

WindowDriver::WindowDriver(Runtime& runtime, Application& app, ShellHooks hooks, WindowSystem& system)
    : runtime_(runtime),
      app_(app),
      hooks_(std::move(hooks)),
      system_(system),
      input_(runtime, hooks_, [this] { toggleFullscreen(); }),
      place_(runtime.windowPlace()) {}

WindowDriver::~WindowDriver() = default;

int WindowDriver::run() {
    Stage& stage = runtime_.stage();
    owed_ = 0;
    last_ = system_.seconds();
    // The first frame is due at once.
    NextWait wait;
    while (!closed_ && !stage.hasEnded() && StopSignals::received() == 0) {
        bool stepped = false;
        if (inBackground_) {
            if (auto event = system_.nextEvent(kBackgroundWaitMilliseconds)) handle(*event);
        } else if (wait.quiet) {
            const auto event = system_.nextEvent(wait.milliseconds);
            // The frames due before the input come first, as they would have
            // one at a time.
            stepped = stepDueFrames();
            if (event) handle(*event);
        } else {
            // Events that come in while it rests are answered at the frame,
            // as they would be anyway.
            system_.rest(wait.milliseconds);
        }
        while (!closed_) {
            const auto event = system_.nextEvent(0);
            if (!event) break;
            handle(*event);
        }
        if (closed_ || stage.hasEnded()) break;

        if (inBackground_ || resumed_) {
            // Time away is not made up for when the window comes back.
            resumed_ = false;
            owed_ = 0;
            last_ = system_.seconds();
            if (inBackground_) continue;
        }
        stepped = stepDueFrames() || stepped;
        if (stepped && runtime_.drawToCanvasIfChanged()) system_.presentChanges();
        wait = nextWait();
    }
    return finish(runtime_, std::cerr);
}

double WindowDriver::frameInterval() const {
    return std::max(kShortestFrameInterval, static_cast<double>(runtime_.stage().frameInterval()));
}

bool WindowDriver::stepDueFrames() {
    Stage& stage = runtime_.stage();
    const double interval = frameInterval();
    const double now = system_.seconds();
    owed_ = std::min(owed_ + (now - last_), kLongestCatchUpSeconds);
    last_ = now;
    bool stepped = false;
    while (owed_ >= interval && !stage.hasEnded()) {
        runtime_.stepFrame(static_cast<float>(interval));
        owed_ -= interval;
        stepped = true;
    }
    return stepped;
}

WindowDriver::NextWait WindowDriver::nextWait() const {
    const double interval = frameInterval();
    double until = interval - owed_ - (system_.seconds() - last_);
    // Frames that are sure to change nothing are slept through; the frame
    // that may change comes due as the wait ends. The quiet time counts from
    // the last frame run, and the frame that reaches it may change (within
    // the slack of a thousandth of a frame that frame times carry).
    const double quietFrames = std::ceil(runtime_.quietSeconds() / interval - kFrameSlack) - 1;
    const bool quiet = quietFrames >= 1;
    if (quiet) until += std::min(quietFrames * interval, kLongestQuietSeconds);
    // Rounded up: never wake early to spin.
    return {until > 0 ? static_cast<int>(std::ceil(until * 1000)) : 0, quiet};
}

void WindowDriver::handle(const WindowEvent& event) {
    using Type = WindowEvent::Type;
    Stage& stage = runtime_.stage();
    switch (event.type) {
        case Type::quit:
            closed_ = true;
            break;
        case Type::focusLost:
        case Type::minimized:
        case Type::hidden:
            enterBackground();
            break;
        case Type::focusGained:
        case Type::restored:
        case Type::shown:
            if (!system_.isMinimized()) enterForeground();
            if (event.type == Type::restored) notePlace();
            break;
        case Type::exposed:
        case Type::resized:
            // The last frame stays on the canvas; show it again at the new size
            // even while the game is paused.
            system_.present();
            if (event.type == Type::resized) {
                const WindowMetrics m = system_.metrics();
                stage.setOutputSize({static_cast<float>(m.widthPixels), static_cast<float>(m.heightPixels)});
                notePlace();
            }
            break;
        case Type::moved:
        case Type::maximized:
            notePlace();
            break;
        case Type::key:
            handleKey(event);
            break;
        case Type::wheel:
            input_.wheel(event.wheelY);
            break;
        case Type::padButton:
            input_.pad(event.pad);
            break;
        case Type::mouseDown:
            if (event.leftButton && !mouseDown_) {
                mouseDown_ = true;
                stage.dispatchTouch(TouchPhase::began, windowToDesign(event.x, event.y), kMouseTouchId);
            }
            break;
        case Type::mouseMove:
            if (mouseDown_) stage.dispatchTouch(TouchPhase::moved, windowToDesign(event.x, event.y), kMouseTouchId);
            break;
        case Type::mouseUp:
            if (event.leftButton && mouseDown_) {
                mouseDown_ = false;
                stage.dispatchTouch(TouchPhase::ended, windowToDesign(event.x, event.y), kMouseTouchId);
            }
            break;
        case Type::fingerDown:
            stage.dispatchTouch(TouchPhase::began, fingerToDesign(event.x, event.y), touchIdForFinger(event.finger));
            break;
        case Type::fingerMove:
            if (auto found = fingers_.find(event.finger); found != fingers_.end()) {
                stage.dispatchTouch(TouchPhase::moved, fingerToDesign(event.x, event.y), found->second);
            }
            break;
        case Type::fingerUp:
            if (auto found = fingers_.find(event.finger); found != fingers_.end()) {
                stage.dispatchTouch(TouchPhase::ended, fingerToDesign(event.x, event.y), found->second);
                fingers_.erase(found);
            }
            break;
    }
}

void WindowDriver::handleKey(const WindowEvent& event) {
    const KeyStroke stroke{event.key, event.alt, event.ctrl, event.gui, event.shift, event.repeat};
    if (input_.key(stroke)) closed_ = true;
}

void WindowDriver::toggleFullscreen() {
    const bool leaving = system_.state().fullscreen;
    if (!leaving) notePlace();  // the windowed place, before the screen is filled
    system_.toggleFullscreen();
    // Without a window manager nothing gives the window its size back.
    if (leaving && !place_.maximized && place_.width > 0 && place_.height > 0) {
        system_.setWindowed(place_.x, place_.y, place_.width, place_.height);
    }
    notePlace();
}

void WindowDriver::notePlace() {
    const WindowState now = system_.state();
    WindowPlace next = place_;
    next.fullscreen = now.fullscreen;
    next.maximized = now.maximized;
    // A window the size of its whole display is a fullscreen one whatever its
    // flags say (leaving fullscreen, a desktop without a window manager):
    // never the size to reopen at.
    const bool screenSized =
        now.displayWidth > 0 && now.width >= now.displayWidth && now.height >= now.displayHeight;
    if (!now.fullscreen && !now.maximized && !screenSized && now.width > 0 && now.height > 0) {
        next.x = now.x;
        next.y = now.y;
        next.width = now.width;
        next.height = now.height;
    }
    if (next == place_) return;
    place_ = next;
    if (hooks_.windowPlaceChanged) hooks_.windowPlaceChanged(place_);
}

void WindowDriver::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    // A finger or button held while the window goes away never comes up here.
    if (mouseDown_) runtime_.stage().dispatchTouch(TouchPhase::cancelled, {}, kMouseTouchId);
    for (const auto& [finger, id] : fingers_) runtime_.stage().dispatchTouch(TouchPhase::cancelled, {}, id);
    mouseDown_ = false;
    fingers_.clear();
    app_.onBackground();
}

void WindowDriver::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    resumed_ = true;
    app_.onForeground();
}

Point WindowDriver::windowToDesign(float x, float y) {
    const WindowMetrics m = system_.metrics();
    // On high-DPI screens the renderer has more pixels than the window has points.
    const float pixelsPerPointX = m.widthPoints > 0 ? static_cast<float>(m.widthPixels) / static_cast<float>(m.widthPoints) : 1;
    const float pixelsPerPointY =
        m.heightPoints > 0 ? static_cast<float>(m.heightPixels) / static_cast<float>(m.heightPoints) : 1;
    const ShowAllView view =
        ShowAllView::fit(runtime_.canvas().size(), static_cast<float>(m.widthPixels), static_cast<float>(m.heightPixels));
    return view.toDesign(x * pixelsPerPointX, y * pixelsPerPointY);
}

Point WindowDriver::fingerToDesign(float x, float y) {
    const WindowMetrics m = system_.metrics();
    const ShowAllView view =
        ShowAllView::fit(runtime_.canvas().size(), static_cast<float>(m.widthPixels), static_cast<float>(m.heightPixels));
    return view.toDesign(x * static_cast<float>(m.widthPixels), y * static_cast<float>(m.heightPixels));
}

int WindowDriver::touchIdForFinger(std::int64_t finger) {
    const auto [entry, added] = fingers_.emplace(finger, nextTouchId_);
    if (added) ++nextTouchId_;
    return entry->second;
}

}  // namespace engine
