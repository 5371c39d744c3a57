// How fast the busiest main-scene frame runs headless with drawing: six foods
// drifting, the creature walking from food to food and the experience bar
// filling, one fixed 1/60 s step plus a full draw of the 640 × 960 canvas per
// iteration. For scale, a plain SDL2 software-renderer loop draws the same
// number of pictures of the same sizes into a canvas of the same size; the
// comparison benchmark reports both rates and their ratio.
#include "CharacterLayer.h"
#include "GameScene.h"
#include "platform/Host.h"

#include "engine/app/Engine.h"
#include "engine/content/ResourceLocator.h"
#include "engine/render/FrameCache.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr engine::UnixTime kClockStart = 1'780'000'000;
// The creature sets off for the next spot as soon as it may.
constexpr float kWalkSeconds = 0.5f;
// The bar fills over this many frames, then starts again.
constexpr int kBarFillFrames = 600;
constexpr int kWarmUpFrames = 120;

// Swallows the host calls the main scene makes every idle frame.
class QuietHost final : public platform::Host {
public:
    void launchUrl(const std::string&) override {}
    void twitter(const std::string&, bool, int) override {}
    void line(const std::string&) override {}
    void adInit() override {}
    std::string getVersionNnmber() override { return "bench"; }
    void showLocalNotification(const std::string&, int, int) override {}
    void cancelLocalNotification(int) override {}
    void adNetwork(const std::string&, const std::string&, const std::vector<std::string>&) override {}
};

// One picture on the canvas: where it is, and the image file and part of it
// it shows (no file for text, bars and colour fills).
struct Picture {
    std::string file;
    SDL_Rect source{};
    SDL_Rect destination{};
    bool flipped = false;
};

// The main scene in play: form 1 with its story read, all foods present,
// the experience somewhere below the goal.
class BusyMainScene {
public:
    BusyMainScene() {
        platform::Host::set(&host_);
        engine::RuntimeOptions options;
        options.headless = true;
        options.resources = POMEREL_RESOURCES;
        options.clockStart = kClockStart;
        options.mute = true;
        std::string error;
        runtime_ = engine::Runtime::create(options, &error);
        if (!runtime_) {
            std::fprintf(stderr, "MainSceneBenchmark: %s\n", error.c_str());
            return;
        }
        engine::KeyValueStore& store = runtime_->store();
        store.setInt("O7ES", 1);
        store.setBool("OTYR_1", true);
        store.setBool("OR12_1", true);
        store.setInt("O344", kClockStart);  // no share offer over the scene
        store.flush();
        // The title scene loads the sheet of the buttons and frames in play.
        runtime_->engine().frames().addSheet("image.plist");
        auto scene = GameScene::createScene();
        if (!scene) return;
        runtime_->stage().runWithScene(std::move(scene));
        runtime_->stepFrame();
        for (engine::Node* child : runtime_->stage().runningScene()->children())
            if (auto* game = dynamic_cast<GameScene*>(child)) game_ = game;
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
    }
    ~BusyMainScene() {
        runtime_.reset();
        platform::Host::set(nullptr);
    }

    bool ready() const { return game_ != nullptr; }

    // One frame of play, drawn.
    void frame() {
        keepBusy();
        runtime_->stepFrame();
        runtime_->drawToCanvas();
    }

    // The pictures on screen, each drawn node as it covers the canvas, with
    // the full path of its image file where it shows one.
    std::vector<Picture> drawnPictures() {
        std::vector<Picture> pictures;
        collect(*runtime_->stage().runningScene(), pictures);
        return pictures;
    }

private:
    void keepBusy() {
        CharacterLayer* creature = game_->character();
        if (creature->isPrey()) {
            static const engine::Point spots[] = {{150, 400}, {480, 560}, {320, 380}, {200, 580}, {520, 420}};
            creature->prey(kWalkSeconds, 0.0f, spots[spot_++ % std::size(spots)]);
        }
        const float goal = static_cast<float>(game_->getMaxExp());
        const float filled = goal * static_cast<float>(frames_++ % kBarFillFrames) / kBarFillFrames;
        runtime_->store().setFloat("OUIK", filled * 0.99f);
        for (int i = 0; i < GameScene::kFoodCount; ++i) runtime_->store().setInt("R8YU_" + std::to_string(i), 0);
    }

    void collect(engine::Node& node, std::vector<Picture>& pictures) {
        if (!node.isVisible()) return;
        const std::string kind = node.className();
        const bool draws = kind == "Sprite" || kind == "Label" || kind == "ProgressBar" || kind == "ColorLayer";
        if (draws && node.opacity() > 0) {
            const engine::Rect box = node.boundingBox();
            const engine::Point corner = node.parent() ? node.parent()->toScene(box.origin) : box.origin;
            Picture picture;
            picture.destination = {static_cast<int>(corner.x), static_cast<int>(960 - corner.y - box.size.height),
                                   static_cast<int>(box.size.width), static_cast<int>(box.size.height)};
            if (auto* sprite = dynamic_cast<engine::Sprite*>(&node); sprite && sprite->frame().valid()) {
                const engine::SpriteFrame& frame = sprite->frame();
                if (!frame.texture->isPlaceholder()) {
                    if (auto path = runtime_->resources().find(frame.texture->name())) picture.file = path->string();
                }
                picture.source = {static_cast<int>(frame.rect.origin.x), static_cast<int>(frame.rect.origin.y),
                                  static_cast<int>(frame.rect.size.width), static_cast<int>(frame.rect.size.height)};
                picture.flipped = sprite->isFlippedX();
            }
            pictures.push_back(picture);
        }
        for (engine::Node* child : node.children()) collect(*child, pictures);
    }

    QuietHost host_;
    std::unique_ptr<engine::Runtime> runtime_;
    GameScene* game_ = nullptr;
    std::size_t spot_ = 0;
    int frames_ = 0;
};

// The same pictures drawn straight with SDL2's software renderer on a canvas
// of the same format: the same image files decoded with SDL_image and copied
// part for part, mirrored where the game mirrors them; text, bars and fills
// as translucent pictures of their size.
class PlainSdlLoop {
public:
    explicit PlainSdlLoop(const std::vector<Picture>& pictures) : pictures_(pictures) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) return;
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) return;
        for (const Picture& picture : pictures_) {
            SDL_Texture* texture = picture.file.empty() ? translucent(picture.destination) : fromFile(picture.file);
            if (!texture) return;
            textures_.push_back(texture);
        }
    }
    ~PlainSdlLoop() {
        for (auto& [file, texture] : files_) SDL_DestroyTexture(texture);
        for (SDL_Texture* texture : made_) SDL_DestroyTexture(texture);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    PlainSdlLoop(const PlainSdlLoop&) = delete;
    PlainSdlLoop& operator=(const PlainSdlLoop&) = delete;

    bool ready() const { return renderer_ != nullptr && textures_.size() == pictures_.size(); }
    std::size_t fromFiles() const {
        std::size_t n = 0;
        for (const Picture& picture : pictures_) n += picture.file.empty() ? 0 : 1;
        return n;
    }

    void frame() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (std::size_t i = 0; i < textures_.size(); ++i) {
            const Picture& picture = pictures_[i];
            const SDL_Rect* source = picture.file.empty() ? nullptr : &picture.source;
            if (picture.flipped) {
                SDL_RenderCopyEx(renderer_, textures_[i], source, &picture.destination, 0.0, nullptr,
                                 SDL_FLIP_HORIZONTAL);
            } else {
                SDL_RenderCopy(renderer_, textures_[i], source, &picture.destination);
            }
        }
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Texture* fromFile(const std::string& file) {
        if (auto known = files_.find(file); known != files_.end()) return known->second;
        SDL_Surface* image = IMG_Load(file.c_str());
        if (!image) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, image);
        SDL_FreeSurface(image);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        files_[file] = texture;
        return texture;
    }
    SDL_Texture* translucent(const SDL_Rect& size) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, std::max(size.w, 1), std::max(size.h, 1), 32,
                                                              SDL_PIXELFORMAT_RGBA32);
        if (!picture) return nullptr;
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 200, 120, 60, 200));
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture);
        SDL_FreeSurface(picture);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        made_.push_back(texture);
        return texture;
    }

    std::vector<Picture> pictures_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;
    std::map<std::string, SDL_Texture*> files_;
    std::vector<SDL_Texture*> made_;
};

void BM_MainSceneBusiestFrame(benchmark::State& state) {
    BusyMainScene scene;
    if (!scene.ready()) {
        state.SkipWithError("the main scene could not be built");
        return;
    }
    for (auto _ : state) scene.frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pictures"] = static_cast<double>(scene.drawnPictures().size());
}
BENCHMARK(BM_MainSceneBusiestFrame)->Unit(benchmark::kMillisecond);

void BM_PlainSdlSamePictures(benchmark::State& state) {
    std::vector<Picture> pictures;
    {
        BusyMainScene scene;
        if (!scene.ready()) {
            state.SkipWithError("the main scene could not be built");
            return;
        }
        pictures = scene.drawnPictures();
    }
    PlainSdlLoop loop(pictures);
    if (!loop.ready()) {
        state.SkipWithError("the SDL software renderer or a picture could not be set up");
        return;
    }
    for (auto _ : state) loop.frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pictures"] = static_cast<double>(pictures.size());
    state.counters["from_files"] = static_cast<double>(loop.fromFiles());
}
BENCHMARK(BM_PlainSdlSamePictures)->Unit(benchmark::kMillisecond);

// Both loops side by side in one run, timed frame by frame, so the ratio
// compares them on the same machine state: main-scene rate ÷ plain rate.
void BM_MainSceneAgainstPlainSdl(benchmark::State& state) {
    BusyMainScene scene;
    if (!scene.ready()) {
        state.SkipWithError("the main scene could not be built");
        return;
    }
    PlainSdlLoop loop(scene.drawnPictures());
    if (!loop.ready()) {
        state.SkipWithError("the SDL software renderer or a picture could not be set up");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration game{};
    Clock::duration plain{};
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.frame();
        const auto middle = Clock::now();
        loop.frame();
        game += middle - start;
        plain += Clock::now() - middle;
    }
    const double frames = static_cast<double>(state.iterations());
    const double gameFps = frames / std::chrono::duration<double>(game).count();
    const double plainFps = frames / std::chrono::duration<double>(plain).count();
    state.counters["main_fps"] = gameFps;
    state.counters["plain_fps"] = plainFps;
    state.counters["ratio"] = gameFps / plainFps;
}
BENCHMARK(BM_MainSceneAgainstPlainSdl)->Unit(benchmark::kMillisecond);

}  // namespace
