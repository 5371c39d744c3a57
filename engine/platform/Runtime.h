// The one place that assembles a running engine: stage, events, saved state,
// clock, random source, content lookup, canvas and caches, audio and the
// data-directory lock, installed as engine::Engine::current() for as long as
// the Runtime lives. The window shell, the headless driver, the tests and the
// benchmarks all start the game through it.
//
//   engine::RuntimeOptions options;
//   options.resources = "build/Resources";          // headless, in-memory store
//   std::string error;
//   auto runtime = engine::Runtime::create(options, &error);
//   if (!runtime) { ... error says why ... }
//   runtime->stage().runWithScene(...);
//   for (int i = 0; i < 60; ++i) runtime->stepFrame();  // one second of play
#pragma once

#include "engine/app/AppSettings.h"
#include "engine/core/Time.h"
#include "engine/platform/WindowPlace.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Audio;
class Canvas;
class Clock;
class DrawList;
class Random;
class Engine;
class EventBus;
class KeyValueStore;
class ResourceLocator;
class Stage;
class VirtualClock;

// Which renderer draws the window. Automatic takes the graphics card unless
// its driver only rasterizes in software, where SDL's own software renderer
// is faster and far smaller.
enum class RendererChoice { automatic, software, accelerated };

struct RuntimeOptions {
    AppSettings app;  // what the game says about itself (design size, title, file names)
    bool headless = true;
    std::filesystem::path resources;               // content root (the Resources folder)
    std::optional<std::filesystem::path> dataDir;  // store folder; nullopt = in-memory store (tests)
    std::optional<UnixTime> clockStart;            // headless virtual clock start; default: real now
    std::uint32_t seed = 1;
    bool mute = false;
    bool fullscreen = false;
    bool drawEveryFrame = false;
    // Headless: the silent audio keeps every effect played, for tests to
    // read; a game run turns it off, or the record grows as long as it plays.
    bool rememberEffects = true;
    // Draw the plain, slow way (see SdlRenderer); for checking the fast way.
    bool referenceDrawing = false;
    // Every frame drawn in parts is drawn again whole the plain way and the
    // two compared pixel for pixel; the first difference is logged.
    bool checkDrawing = false;
    // Say on stderr, once, how long after `started` the first frame was
    // drawn (headless) or shown (in a window).
    bool reportStartup = false;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    RendererChoice renderer = RendererChoice::automatic;
    // Where the window opens: asked once the data folder is locked (so a
    // refused second copy reads nothing of the player's), just before the
    // window is made; in a headless run only kept for windowPlace().
    std::function<WindowPlace()> windowPlace;
    // A picture for the window's icon (the desktop's task bar, Alt+Tab);
    // none: SDL's default.
    std::filesystem::path windowIcon;
};

// The fixed frame step of headless runs and of the tests.
inline constexpr int kFixedFramesPerSecond = 60;
inline constexpr float kFixedFrameSeconds = 1.0f / kFixedFramesPerSecond;

// Creates `folder` and any missing folder above it for the owner alone
// (0700, whatever the umask); folders that already exist are left as they are.
std::error_code createPrivateFolders(const std::filesystem::path& folder);

// Why the data folder `dir` cannot be used as it stands: one of the game's
// files there (the store and SQLite's companions, the lock,
// `app.dataFileNames`) is not a regular file but a symbolic link, a FIFO, a
// device or a folder. The game follows no link and opens nothing else
// there. One sentence naming the entry, or nothing when all is well.
std::optional<std::string> dataFolderProblem(const std::filesystem::path& dir, const AppSettings& app);

class Runtime {
public:
    // Builds and installs a running engine. Returns null and fills `error`
    // (when given) with one clear sentence when something is in the way: the
    // data directory used by another running copy, a folder that cannot be
    // created, a file of the game's there that is a link, no video. The exit
    // code that failure calls for goes to `exitCode` (when given): 3 when
    // the saved state cannot be written at all (a full disk), else 1.
    static std::unique_ptr<Runtime> create(const RuntimeOptions& options, std::string* error,
                                           int* exitCode = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const RuntimeOptions& options() const;
    Engine& engine();
    Stage& stage();
    EventBus& events();
    KeyValueStore& store();
    Audio& audio();
    ResourceLocator& resources();
    // The design-size canvas the stage draws into (pixels can be read back headless).
    Canvas& canvas();
    // Tests: the game reads `clock`, `random` or plays through `audio` from now
    // on (not owned; they must outlive the runtime). The runtime's own virtual
    // clock still moves with the frames and the script.
    void useClock(Clock& clock);
    void useRandom(Random& random);
    void useAudio(Audio& audio);

    // The virtual wall clock of headless runs; null in a window.
    VirtualClock* virtualClock();
    // Headless: sets or moves the virtual wall clock without running frames
    // (time spent closed or in the background). A set starts a fresh second,
    // so the next whole second comes 60 frames later. False in a window.
    bool setClock(UnixTime now);
    bool moveClock(Seconds length);

    // One fixed 1/60 s frame: the stage steps and the virtual clock moves with
    // it, by whole frames counted, so 60 frames make exactly one second however
    // long the run. Draws too with drawEveryFrame.
    void stepFrame();
    // One frame of `dt` seconds (window mode, real frame time); the virtual
    // clock, if any, moves by the same amount.
    void stepFrame(float dt);

    // Seconds of frames from now that are sure to change nothing on screen
    // (Stage::quietSeconds); 0 while other threads' work waits to be run.
    double quietSeconds() const;

    // Draws the running scene into the canvas, all of it.
    void drawToCanvas();
    // Draws only what differs from what the canvas shows; true when
    // anything did. The window and --draw-every-frame draw this way.
    bool drawToCanvasIfChanged();
    // With checkDrawing: the frames checked so far and the first (by the
    // stage's frame count) whose drawing in parts differed from a whole one.
    long checkedFrames() const;
    std::optional<long> firstDifferentFrame() const;
    // Writes the canvas as a PNG; false (and a log line) on failure.
    bool savePng(const std::filesystem::path& file);
    // The canvas as the bytes of a PNG file; nothing (and a log line) on failure.
    std::optional<std::string> png();

    // Window mode: the window and its renderer (null headless, and without
    // a graphics card, where the canvas is shown on the window's surface).
    // presentToWindow shows the canvas whole and centred with bars at the
    // window's size; presentChangesToWindow only what was drawn since the
    // last showing, where the window allows that.
    SDL_Window* window();
    SDL_Renderer* windowRenderer();
    void presentToWindow();
    void presentChangesToWindow();
    // The window's drawable size in pixels (more than its size in points on
    // high-DPI screens); zeros headless.
    std::pair<int, int> windowOutputSize() const;
    // The place the window opened with (what RuntimeOptions::windowPlace
    // gave, as far as the desktop allowed it).
    const WindowPlace& windowPlace() const;

private:
    Runtime();
    void checkAgainstWholeDrawing(DrawList frame);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
