// The window loop without a display: a scripted window system hands it
// events at set times and a clock that only moves while the loop waits, so
// pacing, resting, input mapping, keys and focus handling are checked exactly.
#include "engine/platform/WindowDriver.h"

#include "engine/actions/Actions.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/WindowSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

namespace engine {
namespace {

using Type = WindowEvent::Type;

WindowEvent event(Type type) {
    WindowEvent e;
    e.type = type;
    return e;
}

WindowEvent at(Type type, float x, float y) {
    WindowEvent e = event(type);
    e.x = x;
    e.y = y;
    return e;
}

WindowEvent key(WindowKey which, bool alt = false) {
    WindowEvent e = event(Type::key);
    e.key = which;
    e.alt = alt;
    return e;
}

// Events due at given seconds; waiting moves the clock to the next event or
// by the whole wait. Nothing else moves it, so a loop that spins without
// waiting is caught by its count of looks.
class ScriptedWindow final : public WindowSystem {
public:
    static constexpr int kMostLooks = 100000;

    // With `deskThen`, the desktop reports that place and state from the
    // moment the event arrives.
    void add(double seconds, WindowEvent e, std::optional<WindowState> deskThen = std::nullopt) {
        events.push_back({seconds, e, deskThen});
        std::stable_sort(events.begin(), events.end(),
                         [](const Due& a, const Due& b) { return a.seconds < b.seconds; });
    }

    std::optional<WindowEvent> nextEvent(int timeoutMilliseconds) override {
        ++looks;
        if (timeoutMilliseconds > 0) waits.push_back(timeoutMilliseconds);
        if (looks + rests.size() > kMostLooks) return event(Type::quit);
        const double until = now + timeoutMilliseconds / 1000.0;
        if (!events.empty() && events.front().seconds <= until) {
            now = std::max(now, events.front().seconds);
            if (events.front().deskThen) desk = *events.front().deskThen;
            const WindowEvent next = events.front().event;
            events.pop_front();
            return next;
        }
        now = until;
        return std::nullopt;
    }
    void rest(int milliseconds) override {
        rests.push_back(milliseconds);
        now += milliseconds / 1000.0;
    }
    double seconds() override { return now; }
    WindowMetrics metrics() override { return sizes; }
    bool isMinimized() override { return minimized; }
    WindowState state() override { return desk; }
    // Fills the display; leaving it, a window manager gives the old size back,
    // a bare X server keeps the display's.
    void toggleFullscreen() override {
        ++fullscreenToggles;
        desk.fullscreen = !desk.fullscreen;
        if (desk.fullscreen) {
            before = desk;
            desk.x = desk.y = 0;
            desk.width = desk.displayWidth;
            desk.height = desk.displayHeight;
        } else if (windowManager) {
            desk.x = before.x;
            desk.y = before.y;
            desk.width = before.width;
            desk.height = before.height;
        }
    }
    void setWindowed(std::optional<int> x, std::optional<int> y, int width, int height) override {
        setWindowedCalls.push_back({x.value_or(-1), y.value_or(-1), width, height});
        desk.x = x.value_or(0);
        desk.y = y.value_or(0);
        desk.width = width;
        desk.height = height;
    }
    void present() override {
        presentedAt.push_back(now);
        // A stall (a debugger, a dragged window) while showing a frame.
        if (++presents == stallAtPresent) now += stallSeconds;
    }

    struct Due {
        double seconds;
        WindowEvent event;
        std::optional<WindowState> deskThen;
    };
    std::deque<Due> events;
    double now = 0;
    WindowMetrics sizes{640, 960, 640, 960};
    bool minimized = false;
    int presents = 0;
    std::vector<double> presentedAt;  // seconds
    int stallAtPresent = 0;
    double stallSeconds = 0;
    int fullscreenToggles = 0;
    std::vector<int> waits;  // the looks that wait for an event (ms)
    std::vector<int> rests;  // the rests between frames (ms)
    std::size_t looks = 0;   // every look at the events, waiting or not
    WindowState desk{100, 40, 480, 720, false, false, 1920, 1080};
    WindowState before;
    bool windowManager = true;
    std::vector<std::array<int, 4>> setWindowedCalls;
};

class CountingApp final : public Application {
public:
    bool onLaunched() override { return true; }
    void onBackground() override { ++backgrounds; }
    void onForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

// Counts its frames; with `moving`, a square crosses it a pixel a frame.
class TestScene : public Scene {
public:
    explicit TestScene(bool moving) : moving_(moving) {
        square_ = addChild(std::make_unique<ColorLayer>(Color4{255, 255, 255, 255}, Size{10, 10}));
        startUpdate();
        TouchHandlers handlers;
        handlers.began = [this](const Touch& t) {
            touches.push_back("began " + where(t.location));
            return true;
        };
        handlers.moved = [this](const Touch& t) { touches.push_back("moved " + where(t.location)); };
        handlers.ended = [this](const Touch& t) { touches.push_back("ended " + where(t.location)); };
        handlers.cancelled = [this](const Touch&) { touches.push_back("cancelled"); };
        addTouchListener(handlers);
    }
    void update(float) override {
        ++frames;
        if (moving_) square_->setPosition(static_cast<float>(frames), 0);
    }
    static std::string where(Point p) {
        return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
    }
    int frames = 0;
    std::vector<std::string> touches;

private:
    bool moving_;
    ColorLayer* square_;
};

// Waits a second, then moves its square 30 pixels over half a second; notes
// the frame and the time of each touch.
class WaitingScene : public Scene {
public:
    WaitingScene(Stage& stage, const ScriptedWindow& window) {
        square = addChild(std::make_unique<ColorLayer>(Color4{255, 255, 255, 255}, Size{10, 10}));
        square->run(sequence(delay(1), moveTo(0.5f, {30, 0})));
        TouchHandlers handlers;
        handlers.began = [this, &stage, &window](const Touch&) {
            touchedAtFrame.push_back(stage.frameCount());
            touchedAtSeconds.push_back(window.now);
            return true;
        };
        addTouchListener(handlers);
    }
    ColorLayer* square;
    std::vector<long> touchedAtFrame;
    std::vector<double> touchedAtSeconds;
};

class WindowLoop : public testing::Test {
protected:
    void SetUp() override { startRuntime({}); }
    // A runtime whose window opened at `place` (what the settings gave).
    void startRuntime(const WindowPlace& place) {
        runtime.reset();
        RuntimeOptions options;
        options.resources = POMEREL_RESOURCES;
        options.clockStart = engine::UnixTime{1'700'000'000};
        options.windowPlace = [place] { return place; };
        std::string error;
        runtime = Runtime::create(options, &error);
        ASSERT_TRUE(runtime) << error;
    }
    // Every place the loop reports.
    std::vector<WindowPlace>& followPlaces() {
        hooks.windowPlaceChanged = [this](const WindowPlace& place) { places.push_back(place); };
        return places;
    }
    std::vector<WindowPlace> places;
    TestScene& start(bool moving) {
        auto scene = std::make_unique<TestScene>(moving);
        TestScene& shown = *scene;
        runtime->stage().runWithScene(std::move(scene));
        return shown;
    }
    WaitingScene& startWaiting() {
        auto scene = std::make_unique<WaitingScene>(runtime->stage(), window);
        WaitingScene& shown = *scene;
        runtime->stage().runWithScene(std::move(scene));
        return shown;
    }
    // Runs the loop until `seconds`, when the window is closed.
    int runFor(double seconds) {
        window.add(seconds, event(Type::quit));
        WindowDriver driver(*runtime, app, hooks, window);
        return driver.run();
    }

    std::unique_ptr<Runtime> runtime;
    ScriptedWindow window;
    CountingApp app;
    ShellHooks hooks;
};

TEST_F(WindowLoop, SixtyFramesASecondEachAfterOneWholeWait) {
    TestScene& scene = start(true);
    EXPECT_EQ(runFor(1.0), 0);
    EXPECT_NEAR(scene.frames, 60, 1);
    // One rest for each frame, none of them a spin, and one look at the
    // events after it (and the close).
    EXPECT_LE(window.rests.size(), 62u);
    const auto zeroRests = std::count(window.rests.begin(), window.rests.end(), 0);
    EXPECT_LE(zeroRests, 2) << "rests of 0 ms do not rest";
    EXPECT_TRUE(std::all_of(window.rests.begin(), window.rests.end(), [](int ms) { return ms <= 17; }));
    EXPECT_LE(window.looks, window.rests.size() + 2);
    EXPECT_TRUE(window.waits.empty()) << "in front, the loop never waits for an event";
}

TEST_F(WindowLoop, ASceneThatDoesNotChangeIsDrawnAndPresentedOnce) {
    TestScene& still = start(false);
    runFor(1.0);
    EXPECT_NEAR(still.frames, 60, 1) << "the game goes on while nothing is drawn";
    EXPECT_EQ(window.presents, 1);
}

TEST_F(WindowLoop, AMovingSceneIsPresentedEveryFrame) {
    TestScene& moving = start(true);
    runFor(1.0);
    EXPECT_EQ(window.presents, moving.frames);
}

TEST_F(WindowLoop, AnExposedWindowIsShownAgainEvenWhenNothingChanged) {
    start(false);
    window.add(0.5, event(Type::exposed));
    window.add(0.6, event(Type::resized));
    runFor(1.0);
    EXPECT_EQ(window.presents, 3);
}

TEST_F(WindowLoop, AResizedWindowRescalesTheView) {
    start(false);
    window.sizes = {540, 960, 1080, 1920};  // points and pixels of a high-DPI window
    window.add(0.5, event(Type::resized));
    runFor(1.0);
    EXPECT_FLOAT_EQ(runtime->stage().viewScale().x, 1.6875f) << "the pixels count, not the points";
    EXPECT_FLOAT_EQ(runtime->stage().viewScale().y, 1.6875f);
}

TEST_F(WindowLoop, AWaitIsSleptThroughYetEveryFrameRunsAndTheFirstChangeShowsOnTime) {
    WaitingScene& scene = startWaiting();
    EXPECT_EQ(runFor(2.0), 0);
    EXPECT_NEAR(runtime->stage().frameCount(), 120, 1);
    EXPECT_FLOAT_EQ(scene.square->position().x, 30);
    // The first frame, then each of the move's 30, the first of them (the
    // 61st frame) when it is due.
    ASSERT_EQ(window.presents, 31);
    EXPECT_NEAR(window.presentedAt[1], 61.0 / 60, 0.002);
    EXPECT_NEAR(window.presentedAt.back(), 90.0 / 60, 0.002);
    // The move rests frame by frame; the second before it and the half
    // second after it are slept through in waits of about a tenth of a second.
    EXPECT_LE(window.rests.size(), 32u);
    EXPECT_GE(window.waits.size(), 10u);
    EXPECT_LE(window.waits.size(), 18u);
    EXPECT_TRUE(std::all_of(window.waits.begin(), window.waits.end(), [](int ms) { return ms <= 117; }));
}

TEST_F(WindowLoop, InputCutsAWaitShortAndComesAfterTheFramesDueBeforeIt) {
    WaitingScene& scene = startWaiting();
    // Between the 30th frame (due at 0.5 s) and the 31st.
    const double touch = 0.5 + 0.5 / 60;
    window.add(touch, at(Type::mouseDown, 320, 480));
    window.add(touch + 0.01, at(Type::mouseUp, 320, 480));
    runFor(1.0);
    ASSERT_EQ(scene.touchedAtFrame.size(), 1u);
    EXPECT_EQ(scene.touchedAtFrame[0], 30);
    EXPECT_NEAR(scene.touchedAtSeconds[0], touch, 1e-9) << "answered when it came, not when the wait would have ended";
}

TEST_F(WindowLoop, ALongStallIsNotCaughtUp) {
    TestScene& scene = start(true);
    window.stallAtPresent = 3;
    window.stallSeconds = 5.0;
    runFor(5.5);
    // Three frames, a quarter second made up, then the last half second: not
    // the five seconds of frames the stall would owe.
    EXPECT_GE(scene.frames, 40);
    EXPECT_LE(scene.frames, 3 + 15 + 30 + 1);
}

TEST_F(WindowLoop, LeavingTheWindowPausesTheGameAndCancelsTheHeldTouch) {
    TestScene& scene = start(true);
    window.add(0.1, at(Type::mouseDown, 320, 480));
    window.add(0.5, event(Type::focusLost));
    window.add(1.5, event(Type::focusGained));
    runFor(2.0);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    // A second away is neither run nor made up for afterwards.
    EXPECT_NEAR(scene.frames, 60, 2);
    ASSERT_EQ(scene.touches.size(), 2u);
    EXPECT_EQ(scene.touches[1], "cancelled");
    // In the background the loop rests in long waits, never drawing.
    const auto longWaits = std::count(window.waits.begin(), window.waits.end(), 250);
    EXPECT_GE(longWaits, 3);
    EXPECT_LE(window.looks, 130u);
}

TEST_F(WindowLoop, FocusComingBackToAMinimisedWindowDoesNotResume) {
    start(true);
    window.add(0.2, event(Type::minimized));
    window.add(0.3, event(Type::focusGained));
    window.add(0.4, event(Type::shown));
    runFor(0.5);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1) << "the window was not minimised when focus came back";

    ScriptedWindow second;
    second.minimized = true;
    second.add(0.1, event(Type::hidden));
    second.add(0.2, event(Type::focusGained));
    second.add(0.3, event(Type::quit));
    CountingApp other;
    WindowDriver(*runtime, other, hooks, second).run();
    EXPECT_EQ(other.backgrounds, 1);
    EXPECT_EQ(other.foregrounds, 0);
}

TEST_F(WindowLoop, MouseAndFingersBecomeTouchesInDesignUnits) {
    struct Case {
        const char* what;
        WindowMetrics sizes;
        WindowEvent down, move, up;
        std::vector<std::string> touches;
    };
    WindowEvent finger = at(Type::fingerDown, 0.5f, 0.5f);
    finger.finger = 42;
    WindowEvent fingerMove = at(Type::fingerMove, 0.5f, 0.25f);
    fingerMove.finger = 42;
    WindowEvent fingerUp = at(Type::fingerUp, 0.75f, 0.25f);
    fingerUp.finger = 42;
    const Case cases[] = {
        {"the window is the canvas", {640, 960, 640, 960}, at(Type::mouseDown, 320, 480), at(Type::mouseMove, 10, 950),
         at(Type::mouseUp, 10, 950), {"began 320,480", "moved 10,10", "ended 10,10"}},
        {"bars left and right", {1280, 960, 1280, 960}, at(Type::mouseDown, 640, 480), at(Type::mouseMove, 320, 0),
         at(Type::mouseUp, 320, 0), {"began 320,480", "moved 0,960", "ended 0,960"}},
        {"a high-DPI window", {320, 480, 640, 960}, at(Type::mouseDown, 160, 240), at(Type::mouseMove, 0, 480),
         at(Type::mouseUp, 0, 480), {"began 320,480", "moved 0,0", "ended 0,0"}},
        {"a finger, half size", {320, 480, 320, 480}, finger, fingerMove, fingerUp,
         {"began 320,480", "moved 320,720", "ended 480,720"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestScene& scene = start(false);
        window = ScriptedWindow();
        window.sizes = c.sizes;
        window.add(0.1, c.down);
        window.add(0.2, c.move);
        window.add(0.3, c.up);
        runFor(0.4);
        EXPECT_EQ(scene.touches, c.touches);
    }
}

TEST_F(WindowLoop, OnlyTheLeftButtonTouchesAndNothingMovesWithoutAPress) {
    TestScene& scene = start(false);
    WindowEvent right = at(Type::mouseDown, 100, 100);
    right.leftButton = false;
    window.add(0.1, right);
    window.add(0.2, at(Type::mouseMove, 200, 200));
    window.add(0.3, at(Type::mouseUp, 200, 200));
    runFor(0.4);
    EXPECT_TRUE(scene.touches.empty());
}

TEST_F(WindowLoop, DesktopKeys) {
    start(false);
    int shares = 0;
    int ends = 0;
    hooks.hostEvents = {
        {"share-finished", WindowKey::f5, false, [&] { ++shares; }},
        {"app-finished", WindowKey::f6, true, [&] { ++ends; }},
    };
    WindowEvent repeated = key(WindowKey::f11);
    repeated.repeat = true;
    WindowEvent ctrlM = key(WindowKey::m);
    ctrlM.ctrl = true;
    window.add(0.1, key(WindowKey::f11));
    window.add(0.2, key(WindowKey::enter, /*alt=*/true));
    window.add(0.25, key(WindowKey::enter));
    window.add(0.3, repeated);
    window.add(0.4, key(WindowKey::m));
    window.add(0.45, ctrlM);
    window.add(0.5, key(WindowKey::f5));
    window.add(0.6, key(WindowKey::f6));
    const bool mutedBefore = runtime->audio().isMuted();
    runFor(10.0);
    EXPECT_EQ(window.fullscreenToggles, 2);
    EXPECT_NE(runtime->audio().isMuted(), mutedBefore);
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(window.now, 0.6, 0.02) << "F6 ends the run";
}

// The navigation keys repeat while held, Enter does not; Alt+Enter is the
// fullscreen's; the wheel and a controller's buttons reach the game too.
TEST_F(WindowLoop, NavigationKeysTheWheelAndAControllerReachTheGame) {
    start(false);
    std::vector<std::string> heard;
    hooks.navigate = [&](NavigationCommand c) {
        switch (c) {
            case NavigationCommand::down: heard.push_back("down"); break;
            case NavigationCommand::press: heard.push_back("press"); break;
            case NavigationCommand::previous: heard.push_back("previous"); break;
            case NavigationCommand::back: heard.push_back("back"); break;
            default: heard.push_back("other"); break;
        }
    };
    hooks.scrolled = [&](float notches) { heard.push_back("wheel " + std::to_string(static_cast<int>(notches))); };
    hooks.escapePressed = [&] { heard.push_back("settings"); };
    WindowEvent heldDown = key(WindowKey::down);
    heldDown.repeat = true;
    WindowEvent heldEnter = key(WindowKey::enter);
    heldEnter.repeat = true;
    WindowEvent shiftTab = key(WindowKey::tab);
    shiftTab.shift = true;
    WindowEvent wheel = event(Type::wheel);
    wheel.wheelY = -1;
    WindowEvent b = event(Type::padButton);
    b.pad = PadButton::b;
    WindowEvent startButton = event(Type::padButton);
    startButton.pad = PadButton::start;
    window.add(0.1, key(WindowKey::down));
    window.add(0.11, heldDown);
    window.add(0.2, key(WindowKey::enter));
    window.add(0.21, heldEnter);
    window.add(0.25, key(WindowKey::enter, /*alt=*/true));
    window.add(0.3, shiftTab);
    window.add(0.4, wheel);
    window.add(0.5, b);
    window.add(0.6, startButton);
    runFor(0.7);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "down", "press", "previous", "wheel -1", "back", "settings"}));
    EXPECT_EQ(window.fullscreenToggles, 1);
}

TEST_F(WindowLoop, TheGameEndingItsLoopEndsTheRun) {
    start(true);
    window.add(0.5, key(WindowKey::other));
    runtime->stage().end();
    EXPECT_EQ(runFor(10.0), 0);
    EXPECT_LT(window.now, 0.1);
}

// A windowed desk of a 1920 x 1080 display.
WindowState windowed(int x, int y, int width, int height) { return WindowState{x, y, width, height, false, false, 1920, 1080}; }

std::string describe(const WindowPlace& p) {
    return (p.x ? std::to_string(*p.x) : "-") + "," + (p.y ? std::to_string(*p.y) : "-") + " " +
           std::to_string(p.width) + "x" + std::to_string(p.height) + (p.maximized ? " maximised" : "") +
           (p.fullscreen ? " fullscreen" : "");
}

std::vector<std::string> described(const std::vector<WindowPlace>& places) {
    std::vector<std::string> out;
    for (const WindowPlace& p : places) out.push_back(describe(p));
    return out;
}

TEST_F(WindowLoop, TheWindowsPlaceIsReportedAsThePlayerMovesResizesAndMaximisesIt) {
    start(false);
    std::vector<WindowPlace>& reported = followPlaces();
    WindowState maximised{0, 0, 1920, 1040, false, true, 1920, 1080};
    window.add(0.1, event(Type::moved), windowed(100, 40, 480, 720));  // where the desktop put it
    window.add(0.2, event(Type::resized), windowed(100, 40, 500, 750));
    window.add(0.3, event(Type::moved), windowed(300, 40, 500, 750));
    window.add(0.4, event(Type::maximized), maximised);
    window.add(0.5, event(Type::resized), maximised);  // the maximised size is not the windowed one
    window.add(0.6, event(Type::restored), windowed(300, 40, 500, 750));
    window.add(0.7, event(Type::exposed), windowed(300, 40, 500, 750));
    runFor(0.8);
    EXPECT_EQ(described(reported), (std::vector<std::string>{"100,40 480x720", "100,40 500x750", "300,40 500x750",
                                                             "300,40 500x750 maximised", "300,40 500x750"}));
}

// F11 on a desktop without a window manager: nothing hands the window its
// size back when it leaves fullscreen, and its size events report the
// screen. The size kept (and put back) is the one from before.
TEST_F(WindowLoop, FullscreenWithoutAWindowManagerNeverBecomesTheSavedSize) {
    for (const bool windowManager : {false, true}) {
        SCOPED_TRACE(windowManager ? "with a window manager" : "without a window manager");
        start(false);
        places.clear();
        std::vector<WindowPlace>& reported = followPlaces();
        window = ScriptedWindow();
        window.windowManager = windowManager;
        window.add(0.1, event(Type::moved));
        window.add(0.2, key(WindowKey::f11));
        window.add(0.3, event(Type::resized));
        window.add(0.4, key(WindowKey::f11));
        window.add(0.5, event(Type::resized));
        runFor(0.6);
        for (const WindowPlace& place : reported) {
            EXPECT_EQ(place.width, 480) << describe(place);
            EXPECT_EQ(place.height, 720) << describe(place);
        }
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(describe(reported.back()), "100,40 480x720");
        EXPECT_EQ(window.desk.width, 480) << "the window has its size back";
        EXPECT_EQ(window.desk.height, 720);
    }
}

// Started with --fullscreen (or left fullscreen last time): the windowed size
// is the one the window opened with, from the settings, not the screen.
TEST_F(WindowLoop, StartedFullscreenLeavingItOpensTheSavedWindowedSize) {
    startRuntime(WindowPlace{10, 20, 500, 750, false, true});
    start(false);
    std::vector<WindowPlace>& reported = followPlaces();
    window.windowManager = false;
    window.desk = WindowState{0, 0, 1920, 1080, true, false, 1920, 1080};
    window.add(0.1, event(Type::resized));
    window.add(0.2, key(WindowKey::f11));
    window.add(0.3, event(Type::resized));
    runFor(0.4);
    ASSERT_EQ(window.setWindowedCalls.size(), 1u);
    EXPECT_EQ(window.setWindowedCalls[0], (std::array<int, 4>{10, 20, 500, 750}));
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(describe(reported.back()), "10,20 500x750");
    for (const WindowPlace& place : reported) EXPECT_NE(place.width, 1920) << describe(place);
}

TEST_F(WindowLoop, AWindowAsLargeAsItsScreenIsNotTakenForAWindowedSize) {
    start(false);
    std::vector<WindowPlace>& reported = followPlaces();
    window.add(0.1, event(Type::moved), windowed(100, 40, 480, 720));
    window.add(0.2, event(Type::resized), windowed(0, 0, 1920, 1080));
    runFor(0.3);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(describe(reported[0]), "100,40 480x720");
}

}  // namespace
}  // namespace engine
