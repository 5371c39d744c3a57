// Assembles the engine's services in the order they depend on each other and
// tears them down in reverse: the scenes go first, while the engine is still
// installed, so no node outlives the services its destructor talks to.
#include "engine/platform/Runtime.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/content/ResourceLocator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/events/EventBus.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 960;

// Until the audio backends are wired in, a runtime keeps quiet but remembers
// what it was asked to play.
class QuietAudio final : public Audio {
public:
    void playMusic(const std::string& file, bool) override { music_ = file; playing_ = true; }
    void stopMusic() override { music_.clear(); playing_ = false; }
    void pauseMusic() override { playing_ = false; }
    void resumeMusic() override { playing_ = !music_.empty(); }
    bool isMusicPlaying() const override { return playing_; }
    std::string currentMusic() const override { return music_; }
    int playEffect(const std::string&) override { return ++lastEffect_; }
    void stopEffect(int) override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    void setMuted(bool muted) override { muted_ = muted; }
    bool isMuted() const override { return muted_; }

private:
    std::string music_;
    bool playing_ = false;
    bool muted_ = false;
    int lastEffect_ = 0;
};

void setError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

struct Runtime::Impl {
    RuntimeOptions options;
    bool sdlStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;
    SDL_Surface* canvasSurface = nullptr;
    SDL_Renderer* canvasRenderer = nullptr;

    std::unique_ptr<Clock> clock;
    VirtualClock* virtualClock = nullptr;
    std::unique_ptr<SeededRandom> random;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<EventBus> events;
    std::unique_ptr<ResourceLocator> locator;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<FrameCache> frames;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<Engine> engine;

    ~Impl() {
        // Scenes first, while the engine they reach through is still installed.
        stage.reset();
        if (store) store->flush();
        engine.reset();
        audio.reset();
        frames.reset();
        textures.reset();
        if (canvasRenderer) SDL_DestroyRenderer(canvasRenderer);
        if (canvasSurface) SDL_FreeSurface(canvasSurface);
        if (windowRenderer) SDL_DestroyRenderer(windowRenderer);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool startVideo(std::string* error) {
        if (options.headless) {
            // Without a display SDL may otherwise pick an offscreen GL driver
            // that stalls for seconds.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            setError(error, std::string("could not start video: ") + SDL_GetError());
            return false;
        }
        sdlStarted = true;
        canvasSurface = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (canvasSurface) canvasRenderer = SDL_CreateSoftwareRenderer(canvasSurface);
        if (!canvasRenderer) {
            setError(error, std::string("could not create the drawing canvas: ") + SDL_GetError());
            return false;
        }
        return true;
    }

    bool openStore(std::string* error) {
        if (!options.dataDir) {
            store = KeyValueStore::inMemory();
            return true;
        }
        std::error_code ec;
        std::filesystem::create_directories(*options.dataDir, ec);
        if (ec) {
            setError(error, "could not create the data directory " + options.dataDir->string() + ": " + ec.message());
            return false;
        }
        try {
            store = KeyValueStore::open(*options.dataDir / kStoreFileName, clock->now());
        } catch (const StoreLockedError& locked) {
            setError(error, locked.message);
            return false;
        }
        return store != nullptr;
    }
};

Runtime::Runtime() : impl_(std::make_unique<Impl>()) {}
Runtime::~Runtime() = default;

std::unique_ptr<Runtime> Runtime::create(const RuntimeOptions& options, std::string* error) {
    std::unique_ptr<Runtime> runtime(new Runtime());
    Impl& impl = *runtime->impl_;
    impl.options = options;

    if (options.headless) {
        auto virtualClock = std::make_unique<VirtualClock>(options.clockStart.value_or(SystemClock().now()));
        impl.virtualClock = virtualClock.get();
        impl.clock = std::move(virtualClock);
    } else {
        impl.clock = std::make_unique<SystemClock>();
    }
    if (!impl.openStore(error)) return nullptr;
    if (!impl.startVideo(error)) return nullptr;

    impl.random = std::make_unique<SeededRandom>(options.seed);
    impl.events = std::make_unique<EventBus>();
    impl.locator = std::make_unique<ResourceLocator>(options.resources);
    impl.locator->setSearchPaths({"Images"});
    impl.textures = std::make_unique<TextureCache>(impl.canvasRenderer, *impl.locator);
    impl.frames = std::make_unique<FrameCache>(*impl.textures);
    impl.audio = std::make_unique<QuietAudio>();
    impl.audio->setMuted(options.mute);
    impl.stage = std::make_unique<Stage>();

    EngineParts parts;
    parts.stage = impl.stage.get();
    parts.events = impl.events.get();
    parts.store = impl.store.get();
    parts.clock = impl.clock.get();
    parts.random = impl.random.get();
    parts.resources = impl.locator.get();
    parts.textures = impl.textures.get();
    parts.frames = impl.frames.get();
    parts.audio = impl.audio.get();
    impl.engine = std::make_unique<Engine>(parts);
    return runtime;
}

const RuntimeOptions& Runtime::options() const { return impl_->options; }
Engine& Runtime::engine() { return *impl_->engine; }
Stage& Runtime::stage() { return *impl_->stage; }
EventBus& Runtime::events() { return *impl_->events; }
KeyValueStore& Runtime::store() { return *impl_->store; }
Audio& Runtime::audio() { return *impl_->audio; }
ResourceLocator& Runtime::resources() { return *impl_->locator; }
VirtualClock* Runtime::virtualClock() { return impl_->virtualClock; }
SDL_Window* Runtime::window() { return impl_->window; }
SDL_Renderer* Runtime::windowRenderer() { return impl_->windowRenderer; }

void Runtime::stepFrame() { stepFrame(kFixedFrameSeconds); }

void Runtime::stepFrame(float dt) {
    impl_->stage->step(dt);
    if (impl_->virtualClock) impl_->virtualClock->advanceFrame(dt);
    if (impl_->options.drawEveryFrame) drawToCanvas();
}

void Runtime::drawToCanvas() {
    // Drawing lands with the canvas renderer; until then the canvas is cleared.
    SDL_SetRenderDrawColor(impl_->canvasRenderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->canvasRenderer);
}

bool Runtime::savePng(const std::filesystem::path& file) {
    if (IMG_SavePNG(impl_->canvasSurface, file.c_str()) != 0) {
        logLine("could not write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

void Runtime::presentToWindow() {}

}  // namespace engine
