// Assembles the engine's services in the order they depend on each other and
// tears them down in reverse: the scenes go first, while the engine is still
// installed, so no node outlives the services its destructor talks to; the
// store is closed before the data-directory lock is let go.
#include "engine/platform/Runtime.h"

#include "engine/app/Engine.h"
#include "engine/audio/SdlAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/content/ResourceLocator.h"
#include "engine/core/FileAccess.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/events/EventBus.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontCache.h"
#include "engine/render/FrameCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Stage.h"
#include "engine/storage/DataDirectoryLock.h"
#include "engine/storage/KeyValueStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {


void setError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// The software renderer when the user asked for no acceleration.
bool softwareRendererWanted() {
    const char* acceleration = std::getenv("SDL_FRAMEBUFFER_ACCELERATION");
    return acceleration && (std::strcmp(acceleration, "0") == 0 || std::strcmp(acceleration, "software") == 0);
}

// A machine without a graphics device node (no /dev/dri) can only emulate
// OpenGL in software; asking it would load that whole emulation.
bool hasGraphicsDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
}

// True when `renderer` draws through OpenGL whose driver is only a software
// rasterizer (no graphics card, as under a virtual display): SDL's own
// software renderer is then faster and a third of the size in memory.
bool rasterizesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return false;
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* raw = getString ? getString(kGlRenderer) : nullptr;
    if (!raw) return false;
    std::string name(reinterpret_cast<const char*>(raw));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

// SDL's stand-ins for a display: they accept windows but show them nowhere.
bool showsWindows(const char* videoDriver) {
    if (!videoDriver) return false;
    return std::strcmp(videoDriver, "offscreen") != 0 && std::strcmp(videoDriver, "dummy") != 0;
}

}  // namespace

// Creates `folder` and any missing folder above it for the owner alone
// (0700, whatever the umask): the saved state is nobody else's business.
// Folders that already exist are left as they are.
std::error_code createPrivateFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(folder, ec);
    if (std::filesystem::is_directory(status)) return {};
    // Something else in the folder's place is refused before anything changes.
    if (std::filesystem::exists(status)) return std::make_error_code(std::errc::not_a_directory);
    const std::filesystem::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder) {
        if (std::error_code above = createPrivateFolders(parent)) return above;
    }
    if (::mkdir(folder.c_str(), 0700) != 0) {
        if (errno != EEXIST) return {errno, std::generic_category()};
        // Made by someone else meanwhile: theirs, left as it is.
        return std::filesystem::is_directory(folder, ec) ? std::error_code{}
                                                         : std::make_error_code(std::errc::not_a_directory);
    }
    // The umask may have narrowed what mkdir made; the mode is set on the
    // folder just made, opened without following a link.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {errno, std::generic_category()};
    const int rc = ::fchmod(fd, 0700);
    const int error = errno;
    ::close(fd);
    if (rc != 0) return {error, std::generic_category()};
    return {};
}

std::optional<std::string> dataFolderProblem(const std::filesystem::path& dir, const AppSettings& app) {
    std::vector<std::string> names = {app.storeFileName, app.storeFileName + "-wal", app.storeFileName + "-shm",
                                      app.lockFileName};
    names.insert(names.end(), app.dataFileNames.begin(), app.dataFileNames.end());
    for (const std::string& name : names) {
        if (const std::optional<std::string> kind = notARegularFile(dir / name)) {
            return (dir / name).string() + " is " + *kind +
                   "; the game uses only its own regular files in its data folder and follows no link there "
                   "(move it away, or put the file itself in its place)";
        }
    }
    return std::nullopt;
}

struct Runtime::Impl {
    RuntimeOptions options;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;
    WindowPlace place;

    std::unique_ptr<DataDirectoryLock> lock;
    bool notSaved = false;  // the store could not be written at all
    std::unique_ptr<Clock> clock;
    VirtualClock* virtualClock = nullptr;
    int fixedFramesIntoSecond = 0;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<SeededRandom> random;
    std::unique_ptr<EventBus> events;
    std::unique_ptr<ResourceLocator> locator;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<FrameCache> frames;
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<Engine> engine;
    // The check of the drawing (checkDrawing): frames compared, and the first that differed.
    long checkedFrames = 0;
    std::optional<long> firstDifferentFrame;
    bool firstFrameReported = false;
    std::vector<std::uint32_t> checkedPixels[2];  // the frame drawn in parts and drawn whole

    // The first frame drawn (headless) or shown (window): the pictures it
    // did not need are decoded from now on, and with reportStartup it says when.
    void firstFrameShown() {
        if (firstFrameReported) return;
        firstFrameReported = true;
        textures->decodeDeferred();
        if (!options.reportStartup) return;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - options.started).count();
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", ms);
        logLine(std::string("first frame ") + (options.headless ? "drawn" : "shown") + " " + text + " ms after start");
    }

    ~Impl() {
        // From here on, work the host hands over from its threads is dropped.
        if (engine) engine->stopTakingWork();
        // Scenes first, while the engine they reach through is still installed.
        stage.reset();
        if (store) store->flush();
        engine.reset();
        audio.reset();
        fonts.reset();
        frames.reset();
        textures.reset();
        canvas.reset();
        if (windowRenderer) SDL_DestroyRenderer(windowRenderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        store.reset();
        lock.reset();
    }

    void startClock() {
        if (options.headless) {
            auto virtualTime = std::make_unique<VirtualClock>(options.clockStart.value_or(SystemClock().now()));
            virtualClock = virtualTime.get();
            clock = std::move(virtualTime);
        } else {
            clock = std::make_unique<SystemClock>();
        }
    }

    bool openStore(std::string* error) {
        if (!options.dataDir) {
            store = KeyValueStore::inMemory();
            return true;
        }
        const std::error_code ec = createPrivateFolders(*options.dataDir);
        if (ec) {
            setError(error, "cannot create the data directory " + options.dataDir->string() + ": " + ec.message());
            return false;
        }
        if (const std::optional<std::string> problem = dataFolderProblem(*options.dataDir, options.app)) {
            setError(error, *problem);
            return false;
        }
        lock = DataDirectoryLock::acquire(*options.dataDir, error, options.app);
        if (!lock) return false;
        try {
            store = KeyValueStore::open(*options.dataDir / options.app.storeFileName, clock->now().seconds(),
                                        options.app.storeApplicationId);
        } catch (const StoreLockedError& locked) {
            setError(error, locked.message);
            return false;
        } catch (const StoreUnwritableError& unwritable) {
            // Nothing the player does could be kept: the failed save's exit.
            setError(error, "the game state could not be saved: " + unwritable.message);
            notSaved = true;
            return false;
        }
        if (!store) setError(error, "cannot open the saved state in " + options.dataDir->string());
        return store != nullptr;
    }

    bool startVideo(std::string* error) {
        if (options.headless) {
            // Without a display SDL may otherwise pick an offscreen GL driver
            // that stalls for seconds; headless never needs a real one.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        } else {
            // Touches arrive as touches; SDL's mouse copies of them would tap twice.
            SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        }
        // SIGINT and SIGTERM are the shell's (StopSignals), in a window too.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A gentle game left open must not keep the screen awake.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            setError(error, std::string("cannot start video: ") + SDL_GetError());
            return false;
        }
        videoStarted = true;
        if (!options.headless && !showsWindows(SDL_GetCurrentVideoDriver())) {
            // Without a display SDL falls back to drivers that draw nowhere: a
            // game nobody can see would run on and on.
            setError(error, std::string("no display to open a window on (video driver \"") +
                                SDL_GetCurrentVideoDriver() + "\"); run with --headless for a run without a window");
            return false;
        }
        return true;
    }

    bool createCanvas(std::string* error) {
        if (options.headless) {
            canvas = Canvas::createHeadless(options.app.designSize);
            if (!canvas) setError(error, "cannot create the drawing canvas");
        } else if (!openWindow(error)) {
            return false;
        }
        if (canvas) canvas->painter().setReferenceMode(options.referenceDrawing);
        return canvas != nullptr;
    }

    std::vector<DisplayArea> usableDisplays() {
        std::vector<DisplayArea> displays;
        const int count = SDL_GetNumVideoDisplays();
        for (int i = 0; i < count; ++i) {
            SDL_Rect usable;
            if (SDL_GetDisplayUsableBounds(i, &usable) == 0) displays.push_back({usable.x, usable.y, usable.w, usable.h});
        }
        return displays;
    }

    void setWindowIcon() {
        if (options.windowIcon.empty()) return;
        SDL_Surface* icon = IMG_Load(options.windowIcon.c_str());
        if (!icon) {
            logLine("cannot read the window icon " + options.windowIcon.string() + ": " + IMG_GetError());
            return;
        }
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }

    bool openWindow(std::string* error) {
        const Size design = options.app.designSize;
        const WindowOpening opening = placeWindow(place, design, usableDisplays(), options.fullscreen);
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (opening.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (opening.maximized) flags |= SDL_WINDOW_MAXIMIZED;
        window = SDL_CreateWindow(options.app.windowTitle.c_str(), opening.x.value_or(SDL_WINDOWPOS_CENTERED),
                                  opening.y.value_or(SDL_WINDOWPOS_CENTERED), opening.width, opening.height, flags);
        if (!window) {
            setError(error, std::string("cannot open the window: ") + SDL_GetError());
            return false;
        }
        // What the window loop starts from: the windowed place it opened at.
        place = WindowPlace{opening.x, opening.y, opening.width, opening.height, opening.maximized, opening.fullscreen};
        setWindowIcon();
        const bool automatic = options.renderer == RendererChoice::automatic;
        const bool software = options.renderer == RendererChoice::software ||
                              (automatic && (softwareRendererWanted() || !hasGraphicsDevice()));
        // Presents wait for the screen's refresh where the renderer can.
        if (!software) {
            windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!windowRenderer) windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            if (windowRenderer && automatic && rasterizesInSoftware(windowRenderer)) {
                SDL_DestroyRenderer(windowRenderer);
                windowRenderer = nullptr;
            }
            if (windowRenderer) canvas = Canvas::createForWindow(windowRenderer, design);
            if (!canvas && windowRenderer) {
                SDL_DestroyRenderer(windowRenderer);
                windowRenderer = nullptr;
            }
        }
        if (!windowRenderer) {
            // Without a graphics card the canvas is drawn in memory and only
            // its changed parts are put on the window's own surface. Without
            // this hint SDL would load OpenGL just to show that surface.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            canvas = Canvas::createForWindowSurface(window, design);
        }
        if (!canvas) {
            setError(error, std::string("cannot draw in the window: ") + SDL_GetError());
            return false;
        }
        return true;
    }

    void startServices() {
        random = std::make_unique<SeededRandom>(options.seed);
        events = std::make_unique<EventBus>();
        locator = std::make_unique<ResourceLocator>(options.resources);
        locator->setSearchPaths({"Images"});
        textures = std::make_unique<TextureCache>(canvas->renderer(), *locator);
        // What the first frame does not draw is decoded after it is shown.
        textures->deferDecoding();
        frames = std::make_unique<FrameCache>(*textures);
        fonts = std::make_unique<FontCache>(*locator);
        fonts->setStyle(options.app.text);
        if (options.headless) {
            auto silent = std::make_unique<SilentAudio>();
            silent->setRemembering(options.rememberEffects);
            audio = std::move(silent);
        } else {
            audio = std::make_unique<SdlAudio>(*locator);
        }
        audio->setMuted(options.mute);
        stage = std::make_unique<Stage>(options.app.designSize);

        EngineParts parts;
        parts.stage = stage.get();
        parts.events = events.get();
        parts.store = store.get();
        parts.clock = clock.get();
        parts.random = random.get();
        parts.resources = locator.get();
        parts.textures = textures.get();
        parts.frames = frames.get();
        parts.fonts = fonts.get();
        parts.audio = audio.get();
        engine = std::make_unique<Engine>(parts);
    }
};

Runtime::Runtime() : impl_(std::make_unique<Impl>()) {}
Runtime::~Runtime() = default;

std::unique_ptr<Runtime> Runtime::create(const RuntimeOptions& options, std::string* error, int* exitCode) {
    if (exitCode) *exitCode = kExitFailure;
    std::unique_ptr<Runtime> runtime(new Runtime());
    Impl& impl = *runtime->impl_;
    impl.options = options;
    setLogPrefix(options.app.logPrefix);
    impl.startClock();
    // Video first, so a machine without a display is refused before anything
    // is written; then the lock, before anything else touches the data
    // directory, so a second copy leaves it exactly as it was and never
    // opens a window.
    if (!impl.startVideo(error)) return nullptr;
    if (!impl.openStore(error)) {
        if (exitCode && impl.notSaved) *exitCode = kExitNotSaved;
        return nullptr;
    }
    if (options.windowPlace) impl.place = options.windowPlace();
    if (!impl.createCanvas(error)) return nullptr;
    impl.startServices();
    // The phone's screen or the window, in pixels: what the view is scaled to.
    if (!options.headless) {
        const auto [width, height] = runtime->windowOutputSize();
        runtime->stage().setOutputSize({static_cast<float>(width), static_cast<float>(height)});
    }
    return runtime;
}

const RuntimeOptions& Runtime::options() const { return impl_->options; }
Engine& Runtime::engine() { return *impl_->engine; }
Stage& Runtime::stage() { return *impl_->stage; }
EventBus& Runtime::events() { return *impl_->events; }
KeyValueStore& Runtime::store() { return *impl_->store; }
Audio& Runtime::audio() { return *impl_->audio; }
ResourceLocator& Runtime::resources() { return *impl_->locator; }
Canvas& Runtime::canvas() { return *impl_->canvas; }
VirtualClock* Runtime::virtualClock() { return impl_->virtualClock; }
void Runtime::useClock(Clock& clock) { impl_->engine->replaceClock(clock); }
void Runtime::useRandom(Random& random) { impl_->engine->replaceRandom(random); }
void Runtime::useAudio(Audio& audio) { impl_->engine->replaceAudio(audio); }
SDL_Window* Runtime::window() { return impl_->window; }
const WindowPlace& Runtime::windowPlace() const { return impl_->place; }
SDL_Renderer* Runtime::windowRenderer() { return impl_->windowRenderer; }

bool Runtime::setClock(UnixTime now) {
    if (!impl_->virtualClock) return false;
    impl_->virtualClock->set(now);
    impl_->fixedFramesIntoSecond = 0;
    return true;
}

bool Runtime::moveClock(Seconds length) {
    if (!impl_->virtualClock) return false;
    impl_->virtualClock->advance(length);
    return true;
}

void Runtime::stepFrame() {
    impl_->engine->runHandedOver();
    impl_->stage->step(kFixedFrameSeconds);
    // Counting frames instead of adding up 1/60 keeps long runs exact: a float
    // sum would drift a frame's worth every few hours of play.
    if (impl_->virtualClock && ++impl_->fixedFramesIntoSecond == kFixedFramesPerSecond) {
        impl_->fixedFramesIntoSecond = 0;
        impl_->virtualClock->advance(Seconds{1});
    }
    if (impl_->options.drawEveryFrame) drawToCanvasIfChanged();
}

void Runtime::stepFrame(float dt) {
    impl_->engine->runHandedOver();
    impl_->stage->step(dt);
    if (impl_->virtualClock) impl_->virtualClock->advanceFrame(dt);
    if (impl_->options.drawEveryFrame) drawToCanvasIfChanged();
}

double Runtime::quietSeconds() const {
    if (Engine::hasHandedOverWork()) return 0;
    return impl_->stage->quietSeconds();
}

void Runtime::drawToCanvas() {
    DrawList frame;
    impl_->stage->draw(frame);
    impl_->canvas->drawWhole(std::move(frame));
    if (impl_->options.headless) impl_->firstFrameShown();
}

bool Runtime::drawToCanvasIfChanged() {
    DrawList frame;
    impl_->stage->draw(frame);
    bool changed = false;
    if (impl_->options.checkDrawing) {
        changed = impl_->canvas->drawChanges(frame);
        checkAgainstWholeDrawing(std::move(frame));
    } else {
        changed = impl_->canvas->drawChanges(std::move(frame));
    }
    if (impl_->options.headless) impl_->firstFrameShown();
    return changed;
}

void Runtime::checkAgainstWholeDrawing(DrawList frame) {
    Canvas& canvas = *impl_->canvas;
    std::vector<std::uint32_t>& partly = impl_->checkedPixels[0];
    std::vector<std::uint32_t>& wholly = impl_->checkedPixels[1];
    canvas.readPixels(partly);
    SdlRenderer& painter = canvas.painter();
    const bool reference = painter.isReferenceMode();
    painter.setReferenceMode(true);
    canvas.drawWhole(std::move(frame));
    painter.setReferenceMode(reference);
    canvas.readPixels(wholly);
    ++impl_->checkedFrames;
    if (partly == wholly || impl_->firstDifferentFrame) return;
    impl_->firstDifferentFrame = impl_->stage->frameCount();
    const int width = static_cast<int>(std::lround(canvas.size().width));
    std::size_t first = 0;
    while (first < partly.size() && partly[first] == wholly[first]) ++first;
    logLine("drawing check: frame " + std::to_string(*impl_->firstDifferentFrame) +
            " drawn in parts differs from the whole drawing, first at pixel (" + std::to_string(first % width) + ", " +
            std::to_string(first / width) + ") from the top left");
}

long Runtime::checkedFrames() const { return impl_->checkedFrames; }
std::optional<long> Runtime::firstDifferentFrame() const { return impl_->firstDifferentFrame; }

bool Runtime::savePng(const std::filesystem::path& file) { return impl_->canvas->savePng(file); }
std::optional<std::string> Runtime::png() { return impl_->canvas->png(); }

std::pair<int, int> Runtime::windowOutputSize() const {
    if (impl_->canvas && impl_->canvas->showsOnWindowSurface()) return impl_->canvas->windowSurfaceSize();
    if (!impl_->windowRenderer) return {0, 0};
    // While the canvas is the render target SDL reports the canvas's size,
    // not the window's, so ask with the window itself as the target.
    SDL_Texture* target = SDL_GetRenderTarget(impl_->windowRenderer);
    if (target) SDL_SetRenderTarget(impl_->windowRenderer, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(impl_->windowRenderer, &width, &height);
    if (target) SDL_SetRenderTarget(impl_->windowRenderer, target);
    return {width, height};
}

void Runtime::presentToWindow() {
    if (!impl_->window) return;
    const auto [width, height] = windowOutputSize();
    impl_->canvas->present(width, height, false);
    impl_->firstFrameShown();
}

void Runtime::presentChangesToWindow() {
    if (!impl_->window) return;
    const auto [width, height] = windowOutputSize();
    impl_->canvas->present(width, height, true);
    impl_->firstFrameShown();
}

}  // namespace engine
