// What a drawn frame of the game costs against a plain SDL2 program drawing
// the very same pictures. Each screen is reached the way a player reaches it:
// the busiest main-scene frame (six foods drifting, the creature walking, the
// bar filling) is kept busy by hand; the dialogs (the opening narration, the
// first story card over the foods, the menu, the evolution card) by playing
// the screenshot tour up to the shot named after them.
//
// The picture list is what the nodes actually draw: the frame is recorded
// (engine::DrawList), whatever node classes drew it. The plain loop then does
// what a plain SDL2 program does and nothing of the engine's: textures from
// SDL_CreateTextureFromSurface keeping the blend mode SDL picks, the same
// picture parts at the same places, sizes and rotations, faded with an alpha
// mod, fills with SDL_RenderFillRect, on a canvas of the same pixel format
// cleared every frame. "ratio" is game time ÷ plain time per frame.
#include "creature/CharacterLayer.h"
#include "app/GameApp.h"
#include "scenes/GameScene.h"
#include "desktop/RecordingHost.h"
#include "platform/Host.h"
#include "save/SaveKeys.h"
#include "support/MainScene.h"

#include "engine/app/Engine.h"
#include "engine/content/ResourceLocator.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Script.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr engine::UnixTime kClockStart{1'780'000'000};
// The tour's own clock and seed, so its dialogs show as they do in its shots.
constexpr engine::UnixTime kTourClock{1'797'986'756};
constexpr std::uint32_t kTourSeed = 7;
// The creature sets off for the next spot as soon as it may.
constexpr float kWalkSeconds = 0.5f;
// The bar fills over this many frames, then starts again.
constexpr int kBarFillFrames = 600;
constexpr int kWarmUpFrames = 120;
constexpr float kCanvasWidth = 640;
constexpr float kCanvasHeight = 960;

// The screens measured; tour screens are reached by playing the tour up to
// the shot of that name.
enum class Screen { main, narration, story, menu, evolution };

const char* tourShotOf(Screen screen) {
    switch (screen) {
        case Screen::narration: return "03_opening.png";
        case Screen::story: return "10_story.png";
        case Screen::menu: return "13_menu.png";
        case Screen::evolution: return "26_evolution_card.png";
        case Screen::main: break;
    }
    return "";
}

// The tour's commands before its `shot` line for `shotName`, without its
// other shots and dumps; nothing when the tour has no such shot.
std::optional<std::vector<engine::ScriptCommand>> tourUpTo(const std::string& shotName) {
    std::ifstream tour(std::string(POMEREL_SOURCE_DIR) + "/tests/scripts/tour.txt");
    std::stringstream kept;
    const std::regex dump(R"(^\s*(shot|tree|store|host)\s+\S+\.(png|json)\b)");
    std::string line;
    bool found = false;
    while (std::getline(tour, line)) {
        if (line.find("shot " + shotName) != std::string::npos) {
            found = true;
            break;
        }
        kept << (std::regex_search(line, dump) ? std::string("# dump left out") : line) << '\n';
    }
    if (!found) return std::nullopt;
    engine::ScriptParser::Result parsed = engine::ScriptParser::parse(kept);
    if (parsed.error) return std::nullopt;
    return parsed.commands;
}

// One screen of the game in play, headless, drawn every frame.
class GameOnScreen {
public:
    GameOnScreen(Screen screen, bool plainWay) : screen_(screen) {
        host_.setEcho(false);
        platform::Host::set(&host_);
        engine::RuntimeOptions options;
        options.resources = POMEREL_RESOURCES;
        options.mute = true;
        options.clockStart = screen == Screen::main ? kClockStart : kTourClock;
        options.seed = kTourSeed;
        options.referenceDrawing = plainWay;
        std::string error;
        runtime_ = engine::Runtime::create(options, &error);
        if (!runtime_) {
            error_ = error;
            return;
        }
        if (screen == Screen::main) {
            startBusyMainScene();
        } else {
            playTourTo(tourShotOf(screen));
        }
    }
    ~GameOnScreen() {
        runtime_.reset();
        platform::Host::set(nullptr);
    }
    GameOnScreen(const GameOnScreen&) = delete;
    GameOnScreen& operator=(const GameOnScreen&) = delete;

    const std::string& error() const { return error_; }

    // One frame of play, drawn.
    void frame() {
        if (screen_ == Screen::main) keepBusy();
        runtime_->stepFrame();
        runtime_->drawToCanvas();
    }

    // What the nodes draw this frame, in order.
    engine::DrawList recorded() {
        engine::DrawList list;
        runtime_->stage().draw(list);
        return list;
    }

    engine::ResourceLocator& resources() { return runtime_->resources(); }

private:
    // Form 1 with its story read, all foods present, the experience below the goal.
    void startBusyMainScene() {
        SaveKeys::form().set(1);
        SaveKeys::formReached(1).set(true);
        SaveKeys::storyShown(1).set(true);
        SaveKeys::lastBonusStart().set(kClockStart);  // no share offer over the scene
        SaveKeys::flush();
        // The title scene loads the sheet of the buttons and frames in play.
        runtime_->engine().frames().addSheet("image.plist");
        auto scene = GameScene::createScene();
        if (!scene) {
            error_ = "the main scene could not be built";
            return;
        }
        runtime_->stage().runWithScene(std::move(scene));
        runtime_->stepFrame();
        for (engine::Node* child : runtime_->stage().runningScene()->children())
            if (auto* game = dynamic_cast<GameScene*>(child)) game_ = game;
        if (!game_) {
            error_ = "the main scene could not be built";
            return;
        }
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
    }

    void playTourTo(const std::string& shot) {
        const auto commands = tourUpTo(shot);
        if (!commands) {
            error_ = "the tour has no shot " + shot;
            return;
        }
        if (!app_.onLaunched()) {
            error_ = "the game did not launch";
            return;
        }
        engine::HeadlessDriver driver(*runtime_, app_, {});
        std::ostringstream problems;
        if (driver.run(*commands, problems) != engine::kExitOk) error_ = "the tour stopped: " + problems.str();
    }

    void keepBusy() {
        CharacterLayer* creature = mainscene::character(*game_);
        if (creature->isPrey()) {
            static const engine::Point spots[] = {{150, 400}, {480, 560}, {320, 380}, {200, 580}, {520, 420}};
            creature->prey(kWalkSeconds, 0.0f, spots[spot_++ % std::size(spots)]);
        }
        const float goal = static_cast<float>(game_->getMaxExp());
        const float filled = goal * static_cast<float>(frames_++ % kBarFillFrames) / kBarFillFrames;
        SaveKeys::experience().set(filled * 0.99f);
        for (int i = 0; i < GameScene::kFoodCount; ++i) SaveKeys::foodReturn(i).set(engine::UnixTime{});
    }

    Screen screen_;
    desktop::RecordingHost host_;
    GameApp app_;
    std::unique_ptr<engine::Runtime> runtime_;
    GameScene* game_ = nullptr;
    std::size_t spot_ = 0;
    int frames_ = 0;
    std::string error_;
};

// One drawing of the plain loop, in SDL's own terms.
struct PlainPicture {
    std::string file;    // the image file; empty for text and other made pictures
    int madeWidth = 0;   // the size of a made picture
    int madeHeight = 0;
    bool fill = false;
    SDL_Color color{};   // fills
    SDL_Rect source{};
    SDL_FRect destination{};
    double angle = 0;    // clockwise degrees
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color tint{255, 255, 255, 255};
};

// Where a recorded drawing lands on an SDL canvas (y down): the rectangle,
// its clockwise turn and its mirroring, as any program placing a rotated
// sprite works them out.
PlainPicture placed(const engine::DrawCommand& command, engine::ResourceLocator& resources) {
    PlainPicture picture;
    const engine::Transform& t = command.transform;
    const float scaleX = std::hypot(t.a, t.b);
    const float scaleY = std::hypot(t.c, t.d);
    const engine::Point centre = t.apply({command.size.width / 2, command.size.height / 2});
    const float width = command.size.width * scaleX;
    const float height = command.size.height * scaleY;
    picture.destination = {centre.x - width / 2, (kCanvasHeight - centre.y) - height / 2, width, height};
    picture.angle = std::atan2(-t.b, t.a) * 180.0 / std::numbers::pi;
    int flip = command.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (t.a * t.d - t.b * t.c < 0) flip |= SDL_FLIP_VERTICAL;
    picture.flip = static_cast<SDL_RendererFlip>(flip);
    if (command.kind == engine::DrawCommand::Kind::fill) {
        picture.fill = true;
        picture.color = {command.color.r, command.color.g, command.color.b, command.color.a};
        return picture;
    }
    const engine::Texture& texture = *command.frame.texture;
    picture.tint = {command.tint.r, command.tint.g, command.tint.b, command.opacity};
    picture.source = {static_cast<int>(command.frame.rect.origin.x), static_cast<int>(command.frame.rect.origin.y),
                      static_cast<int>(command.frame.rect.size.width), static_cast<int>(command.frame.rect.size.height)};
    std::optional<std::filesystem::path> path;
    if (!texture.isPlaceholder()) path = resources.find(texture.name());
    if (path) {
        picture.file = path->string();
    } else {
        picture.madeWidth = texture.width();
        picture.madeHeight = texture.height();
        picture.source = {0, 0, texture.width(), texture.height()};
    }
    return picture;
}

std::vector<PlainPicture> plainPicturesOf(GameOnScreen& game) {
    std::vector<PlainPicture> pictures;
    const engine::DrawList frame = game.recorded();
    for (const engine::DrawCommand& command : frame.commands()) {
        if (command.kind == engine::DrawCommand::Kind::clear) continue;
        if (command.kind == engine::DrawCommand::Kind::frame && !command.frame.texture) continue;
        pictures.push_back(placed(command, game.resources()));
    }
    return pictures;
}

// The plain SDL2 program: a software renderer on a 640 × 960 surface of the
// canvas's format, pictures loaded with SDL_image.
class PlainSdlLoop {
public:
    explicit PlainSdlLoop(std::vector<PlainPicture> pictures) : pictures_(std::move(pictures)) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, engine::Canvas::pixelFormat());
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) return;
        for (const PlainPicture& picture : pictures_) {
            SDL_Texture* texture = nullptr;
            if (!picture.fill) {
                texture = picture.file.empty() ? madePicture(picture.madeWidth, picture.madeHeight) : fromFile(picture.file);
                if (!texture) return;
            }
            textures_.push_back(texture);
        }
        ready_ = true;
    }
    ~PlainSdlLoop() {
        for (auto& [file, texture] : files_) SDL_DestroyTexture(texture);
        for (SDL_Texture* texture : made_) SDL_DestroyTexture(texture);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    PlainSdlLoop(const PlainSdlLoop&) = delete;
    PlainSdlLoop& operator=(const PlainSdlLoop&) = delete;

    bool ready() const { return ready_; }

    void frame() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            const PlainPicture& p = pictures_[i];
            if (p.fill) {
                SDL_SetRenderDrawBlendMode(renderer_, p.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, p.color.r, p.color.g, p.color.b, p.color.a);
                SDL_RenderFillRectF(renderer_, &p.destination);
                continue;
            }
            SDL_SetTextureColorMod(textures_[i], p.tint.r, p.tint.g, p.tint.b);
            SDL_SetTextureAlphaMod(textures_[i], p.tint.a);
            SDL_RenderCopyExF(renderer_, textures_[i], &p.source, &p.destination, p.angle, nullptr, p.flip);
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
        // Turned and scaled pictures look smooth, as the game draws them.
        if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        files_[file] = texture;
        return texture;
    }
    // Text and other pictures made at run time: translucent, as text is.
    SDL_Texture* madePicture(int width, int height) {
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
        if (!picture) return nullptr;
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 200, 120, 60, 200));
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture);
        SDL_FreeSurface(picture);
        if (texture) made_.push_back(texture);
        return texture;
    }

    std::vector<PlainPicture> pictures_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;
    std::map<std::string, SDL_Texture*> files_;
    std::vector<SDL_Texture*> made_;
    bool ready_ = false;
};

// Both loops side by side in one run, timed frame by frame, so the ratio
// compares them on the same machine state.
// With `plainWay` the game draws as it did before it knew which pictures
// need blending (every picture blended, every frame cleared), for comparison.
void BM_FrameAgainstPlainSdl(benchmark::State& state, Screen screen, bool plainWay) {
    GameOnScreen game(screen, plainWay);
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    const std::vector<PlainPicture> pictures = plainPicturesOf(game);
    PlainSdlLoop plain(pictures);
    if (!plain.ready()) {
        state.SkipWithError("the SDL software renderer or a picture could not be set up");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration gameTime{};
    Clock::duration plainTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        game.frame();
        const auto middle = Clock::now();
        plain.frame();
        gameTime += middle - start;
        plainTime += Clock::now() - middle;
    }
    const double frames = static_cast<double>(state.iterations());
    const double gameMs = std::chrono::duration<double, std::milli>(gameTime).count() / frames;
    const double plainMs = std::chrono::duration<double, std::milli>(plainTime).count() / frames;
    state.counters["game_ms"] = gameMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["ratio"] = gameMs / plainMs;
    state.counters["pictures"] = static_cast<double>(pictures.size());
}
BENCHMARK_CAPTURE(BM_FrameAgainstPlainSdl, main_busiest, Screen::main, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameAgainstPlainSdl, story_over_foods, Screen::story, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameAgainstPlainSdl, evolution_card, Screen::evolution, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameAgainstPlainSdl, menu, Screen::menu, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameAgainstPlainSdl, narration, Screen::narration, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameAgainstPlainSdl, main_busiest_plain_way, Screen::main, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameAgainstPlainSdl, story_over_foods_plain_way, Screen::story, true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
