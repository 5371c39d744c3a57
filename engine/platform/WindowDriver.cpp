// The window shell's event loop. Frames advance in fixed steps of the stage's
// frame interval fed by the real time that passed, so the game moves at the
// same pace as headless runs whatever the display does.
#include "engine/platform/WindowDriver.h"

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/input/Touch.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ShowAllView.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Stage.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

namespace engine {

namespace {

// A stall longer than this (a dragged window, a debugger) is not caught up:
// the game simply resumes instead of racing through the missed frames.
constexpr double kLongestCatchUpSeconds = 0.25;
// While in the background the loop only waits for the window to come back.
constexpr int kBackgroundWaitMilliseconds = 100;
constexpr int kMouseTouchId = 0;
// A frame interval the game set to zero or less must not make the loop spin.
constexpr double kShortestFrameInterval = 1.0 / 240;

double secondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

WindowDriver::WindowDriver(Runtime& runtime, Application& app, ShellHooks hooks)
    : runtime_(runtime), app_(app), hooks_(std::move(hooks)) {}

int WindowDriver::run() {
    Stage& stage = runtime_.stage();
    double owed = 0;  // real time not yet turned into frames
    Uint64 last = SDL_GetPerformanceCounter();
    while (!closed_ && !stage.hasEnded() && StopSignals::received() == 0) {
        SDL_Event event;
        if (inBackground_ && SDL_WaitEventTimeout(&event, kBackgroundWaitMilliseconds)) handle(event);
        while (!closed_ && SDL_PollEvent(&event)) handle(event);
        if (closed_ || stage.hasEnded()) break;

        const double interval = std::max(kShortestFrameInterval, static_cast<double>(stage.frameInterval()));
        owed = std::min(owed + secondsSince(last), kLongestCatchUpSeconds);
        last = SDL_GetPerformanceCounter();
        if (inBackground_) {
            owed = 0;
            continue;
        }
        bool stepped = false;
        while (owed >= interval && !stage.hasEnded()) {
            runtime_.stepFrame(static_cast<float>(interval));
            owed -= interval;
            stepped = true;
        }
        if (stepped) {
            runtime_.drawToCanvas();
            runtime_.presentToWindow();
        }
        const double untilNextFrame = interval - owed - secondsSince(last);
        if (untilNextFrame > 0.001) SDL_Delay(static_cast<Uint32>(untilNextFrame * 1000));
    }
    return finish(runtime_, std::cerr);
}

void WindowDriver::handle(const SDL_Event& event) {
    Stage& stage = runtime_.stage();
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event);
            break;
        case SDL_KEYDOWN:
            handleKey(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                stage.dispatchTouch(TouchPhase::began,
                                    windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                                    kMouseTouchId);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                stage.dispatchTouch(TouchPhase::moved,
                                    windowToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                                    kMouseTouchId);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                stage.dispatchTouch(TouchPhase::ended,
                                    windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                                    kMouseTouchId);
            }
            break;
        case SDL_FINGERDOWN:
            stage.dispatchTouch(TouchPhase::began, fingerToDesign(event.tfinger.x, event.tfinger.y),
                                touchIdForFinger(event.tfinger.fingerId));
            break;
        case SDL_FINGERMOTION:
            if (fingers_.count(event.tfinger.fingerId)) {
                stage.dispatchTouch(TouchPhase::moved, fingerToDesign(event.tfinger.x, event.tfinger.y),
                                    fingers_[event.tfinger.fingerId]);
            }
            break;
        case SDL_FINGERUP:
            if (auto found = fingers_.find(event.tfinger.fingerId); found != fingers_.end()) {
                stage.dispatchTouch(TouchPhase::ended, fingerToDesign(event.tfinger.x, event.tfinger.y), found->second);
                fingers_.erase(found);
            }
            break;
        default:
            break;
    }
}

void WindowDriver::handleKey(const SDL_Event& event) {
    if (event.key.repeat) return;
    const SDL_Keycode key = event.key.keysym.sym;
    const Uint16 modifiers = event.key.keysym.mod;
    if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT))) {
        toggleFullscreen();
    } else if (key == SDLK_m && !(modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
        Audio& audio = runtime_.audio();
        audio.setMuted(!audio.isMuted());
    } else if (key == SDLK_ESCAPE) {
        if (hooks_.escapePressed) hooks_.escapePressed();
    } else if (key == SDLK_F5) {
        if (hooks_.shareFinished) hooks_.shareFinished();
    } else if (key == SDLK_F6) {
        if (hooks_.appFinished) hooks_.appFinished();
        // The host asking to end is an end, whatever the game made of it.
        closed_ = true;
    }
}

void WindowDriver::handleWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (!(SDL_GetWindowFlags(runtime_.window()) & SDL_WINDOW_MINIMIZED)) enterForeground();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The last frame stays on the canvas; show it again at the new size
            // even while the game is paused.
            runtime_.presentToWindow();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && hooks_.windowResized &&
                !(SDL_GetWindowFlags(runtime_.window()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
                int width = 0;
                int height = 0;
                SDL_GetWindowSize(runtime_.window(), &width, &height);
                hooks_.windowResized(width, height);
            }
            break;
        default:
            break;
    }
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
    app_.onForeground();
}

void WindowDriver::toggleFullscreen() {
    SDL_Window* window = runtime_.window();
    const bool fullscreen = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Point WindowDriver::windowToDesign(float x, float y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(runtime_.window(), &windowWidth, &windowHeight);
    const auto [outputWidth, outputHeight] = runtime_.windowOutputSize();
    // On high-DPI screens the renderer has more pixels than the window has points.
    const float pixelsPerPointX = windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1;
    const float pixelsPerPointY = windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1;
    const ShowAllView view = ShowAllView::fit(runtime_.canvas().size(), static_cast<float>(outputWidth), static_cast<float>(outputHeight));
    return view.toDesign(x * pixelsPerPointX, y * pixelsPerPointY);
}

Point WindowDriver::fingerToDesign(float x, float y) const {
    const auto [outputWidth, outputHeight] = runtime_.windowOutputSize();
    const ShowAllView view = ShowAllView::fit(runtime_.canvas().size(), static_cast<float>(outputWidth), static_cast<float>(outputHeight));
    return view.toDesign(x * static_cast<float>(outputWidth), y * static_cast<float>(outputHeight));
}

int WindowDriver::touchIdForFinger(std::int64_t finger) {
    const auto [entry, added] = fingers_.emplace(finger, nextTouchId_);
    if (added) ++nextTouchId_;
    return entry->second;
}

}  // namespace engine
