// What a drawn frame of the game costs against two hand-written SDL2
// programs drawing the very same pictures, frame after frame. Each screen is
// reached the way a player reaches it: the busiest main-scene frame (six
// foods drifting, the creature walking, the bar filling) is kept busy by
// hand; the others (the opening narration, the first story card over the
// foods, the menu, the book, the evolution card, the bonus stage in play) by
// playing the screenshot tour up to the shot named after them. The game then
// plays on, and every frame is timed three ways in one run, interleaved:
//
//   game     the game's frame step and its drawing as the window does it:
//            only what changed since the last frame (Runtime::drawToCanvasIfChanged);
//   careful  a careful hand-written program (CarefulSdlLoop): every picture
//            converted to the canvas format, opaque pictures and fills
//            copied without blending, nothing cleared under an opaque
//            background, nothing drawn under an opaque cover, and the
//            bottom of the scene that does not change drawn once into a
//            texture and copied from there; it draws every frame whole, as
//            a game loop does;
//   plain    a plain program (PlainSdlLoop): SDL's defaults everywhere,
//            textures from SDL_CreateTextureFromSurface, every picture
//            blended, the canvas cleared and drawn whole every frame.
//
// Both programs get each frame's pictures as the game's nodes drew them
// (recorded as an engine::DrawList, outside the timing: that is the
// program's own knowledge of its scene) and use no engine code to draw
// them. `whole_ms` is the game drawing the same frame whole, the fast way,
// to compare with the careful program's whole frames.
#include "shell/GameApp.h"
#include "creature/CharacterLayer.h"
#include "desktop/HostEvents.h"
#include "desktop/RecordingHost.h"
#include "scenes/GameScene.h"
#include "platform/Host.h"
#include "save/SaveKeys.h"
#include "support/MainScene.h"

#include "engine/app/Engine.h"
#include "engine/content/ResourceLocator.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/NodeQuery.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Script.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"

#include "BenchSettings.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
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
constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 960;

// The screens measured; tour screens are reached by playing the tour up to
// the shot of that name.
enum class Screen { main, narration, story, menu, book, evolution, bonus };

const char* tourShotOf(Screen screen) {
    switch (screen) {
        case Screen::narration: return "03_opening.png";
        case Screen::story: return "09_story_first_page.png";
        case Screen::menu: return "13_menu.png";
        case Screen::book: return "14_book.png";
        case Screen::evolution: return "26_evolution_card.png";
        case Screen::bonus: return "20_bonus_play.png";
        case Screen::main: break;
    }
    return "";
}

// The node class each screen is named after, as the tour checks it.
const char* screenClassOf(Screen screen) {
    switch (screen) {
        case Screen::narration: return "NarrationLayer";
        case Screen::story: return "StoryLayer";
        case Screen::menu: return "MenuLayer";
        case Screen::book: return "BookLayer";
        case Screen::evolution: return "EvolutionLayer";
        case Screen::bonus: return "BonusScene";
        case Screen::main: break;
    }
    return "GameScene";
}

// The host's callbacks the tour raises (`host share-finished`), as the
// desktop shell raises them.
engine::ShellHooks tourHooks() {
    engine::ShellHooks hooks;
    hooks.hostEvents = desktop::hostEvents();
    return hooks;
}

// The tour's commands before its `shot` line for `shotName`, without its
// other shots and dumps; nothing when the tour has no such shot.
std::optional<std::vector<engine::ScriptCommand>> tourUpTo(const std::string& shotName,
                                                           const engine::ShellHooks& hooks) {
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
    engine::ScriptParser::Result parsed = engine::ScriptParser::parse(kept, hooks.hostEventNames());
    if (parsed.error) return std::nullopt;
    return parsed.commands;
}

// One screen of the game in play, headless, drawn every frame.
class GameOnScreen {
public:
    explicit GameOnScreen(Screen screen) : screen_(screen) {
        host_.setEcho(false);
        platform::Host::set(&host_);
        engine::RuntimeOptions options;
        options.resources = POMEREL_RESOURCES;
        options.mute = true;
        options.clockStart = screen == Screen::main ? kClockStart : kTourClock;
        options.seed = kTourSeed;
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
            checkScreen(screen);
        }
        if (error_.empty()) runtime_->drawToCanvas();
    }
    ~GameOnScreen() {
        runtime_.reset();
        platform::Host::set(nullptr);
    }
    GameOnScreen(const GameOnScreen&) = delete;
    GameOnScreen& operator=(const GameOnScreen&) = delete;

    const std::string& error() const { return error_; }

    // One frame of play, drawn as the window draws it.
    void frame() {
        step();
        draw();
    }
    void step() {
        if (screen_ == Screen::main) keepBusy();
        runtime_->stepFrame();
    }
    void draw() { runtime_->drawToCanvasIfChanged(); }
    // The frame on screen drawn again, all of it.
    void drawWhole() { runtime_->drawToCanvas(); }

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
        const engine::ShellHooks hooks = tourHooks();
        const auto commands = tourUpTo(shot, hooks);
        if (!commands) {
            error_ = "the tour has no shot " + shot;
            return;
        }
        if (!app_.onLaunched()) {
            error_ = "the game did not launch";
            return;
        }
        engine::HeadlessDriver driver(*runtime_, app_, hooks);
        std::ostringstream problems;
        if (driver.run(*commands, problems) != engine::kExitOk) error_ = "the tour stopped: " + problems.str();
    }

    // A benchmark of a screen the tour did not reach would time another.
    void checkScreen(Screen screen) {
        if (!error_.empty()) return;
        const auto query = engine::NodeQuery::parse(screenClassOf(screen));
        engine::Scene* running = runtime_->stage().runningScene();
        if (!query || !running || !query->findFirstVisible(*running)) {
            error_ = std::string("the tour did not reach the screen: no ") + screenClassOf(screen) + " on it";
        }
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

// One drawing of a hand-written program, in SDL's own terms.
struct Picture {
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

    bool operator==(const Picture& o) const {
        auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
        return file == o.file && madeWidth == o.madeWidth && madeHeight == o.madeHeight && fill == o.fill &&
               same(color, o.color) && source.x == o.source.x && source.y == o.source.y && source.w == o.source.w &&
               source.h == o.source.h && destination.x == o.destination.x && destination.y == o.destination.y &&
               destination.w == o.destination.w && destination.h == o.destination.h && angle == o.angle &&
               flip == o.flip && same(tint, o.tint);
    }
};

// Where a recorded drawing lands on an SDL canvas (y down): the rectangle,
// its clockwise turn and its mirroring, as any program placing a rotated
// sprite works them out.
Picture placed(const engine::DrawCommand& command, engine::ResourceLocator& resources) {
    Picture picture;
    const engine::Transform& t = command.transform;
    const float scaleX = std::hypot(t.a, t.b);
    const float scaleY = std::hypot(t.c, t.d);
    const engine::Point centre = t.apply({command.size.width / 2, command.size.height / 2});
    const float width = command.size.width * scaleX;
    const float height = command.size.height * scaleY;
    picture.destination = {centre.x - width / 2, (static_cast<float>(kCanvasHeight) - centre.y) - height / 2, width,
                           height};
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

std::vector<Picture> picturesOf(GameOnScreen& game) {
    std::vector<Picture> pictures;
    const engine::DrawList frame = game.recorded();
    for (const engine::DrawCommand& command : frame.commands()) {
        if (command.kind == engine::DrawCommand::Kind::clear) continue;
        if (command.kind == engine::DrawCommand::Kind::frame && !command.frame.texture) continue;
        if (command.kind == engine::DrawCommand::Kind::frame && command.opacity == 0) continue;
        pictures.push_back(placed(command, game.resources()));
    }
    return pictures;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// What both programs share: a software renderer on a 640 × 960 surface of
// 32-bit ARGB, pictures loaded with SDL_image, made pictures (text) as
// translucent stand-ins of the same size.
class SdlProgram {
public:
    SdlProgram() {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr;
    }
    virtual ~SdlProgram() {
        for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
        if (renderer_) SDL_DestroyRenderer(renderer_);
    }
    SdlProgram(const SdlProgram&) = delete;
    SdlProgram& operator=(const SdlProgram&) = delete;

    bool ready() const { return renderer_ != nullptr && ready_; }
    // Loads what the frame's pictures need (outside the timing).
    void prepare(const std::vector<Picture>& pictures) {
        for (const Picture& picture : pictures) {
            if (!picture.fill && !textureOf(picture)) ready_ = false;
        }
    }

protected:
    // The picture's file, or a made picture of its size, as this program keeps it.
    virtual SDL_Texture* load(SDL_Surface* image) = 0;

    SDL_Texture* textureOf(const Picture& picture) {
        const std::string key = picture.file.empty()
                                    ? std::to_string(picture.madeWidth) + "x" + std::to_string(picture.madeHeight)
                                    : picture.file;
        if (auto known = textures_.find(key); known != textures_.end()) return known->second;
        SurfacePtr image;
        if (picture.file.empty()) {
            image.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(picture.madeWidth, 1), std::max(picture.madeHeight, 1),
                                                       32, SDL_PIXELFORMAT_RGBA32));
            if (image) SDL_FillRect(image.get(), nullptr, SDL_MapRGBA(image->format, 200, 120, 60, 200));
        } else {
            image.reset(IMG_Load(picture.file.c_str()));
        }
        SDL_Texture* texture = image ? load(image.get()) : nullptr;
        if (texture) {
            // Turned and scaled pictures look smooth, as the game draws them.
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            textures_[key] = texture;
        }
        return texture;
    }

    SurfacePtr surface_;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;
    bool ready_ = true;
};

// The plain program: SDL's default choices, the whole frame every frame.
class PlainSdlLoop final : public SdlProgram {
public:
    void frame(const std::vector<Picture>& pictures) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Picture& p : pictures) {
            if (p.fill) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, p.color.r, p.color.g, p.color.b, p.color.a);
                SDL_RenderFillRectF(renderer_, &p.destination);
                continue;
            }
            SDL_Texture* texture = textureOf(p);
            SDL_SetTextureColorMod(texture, p.tint.r, p.tint.g, p.tint.b);
            SDL_SetTextureAlphaMod(texture, p.tint.a);
            SDL_RenderCopyExF(renderer_, texture, &p.source, &p.destination, p.angle, nullptr, p.flip);
        }
        SDL_RenderFlush(renderer_);
    }

private:
    SDL_Texture* load(SDL_Surface* image) override {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, image);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }
};

// The careful program. It knows its pictures: which parts of them are
// opaque (looked up once per part), that a full-screen opaque picture or
// fill hides everything drawn before it, and which bottom part of its scene
// stayed the same since the last frame.
class CarefulSdlLoop final : public SdlProgram {
public:
    ~CarefulSdlLoop() override {
        if (still_) SDL_DestroyTexture(still_);
        for (auto& [key, image] : images_) SDL_FreeSurface(image);
    }

    // What it knows before drawing (outside the timing): how much of the
    // bottom of the scene is as it was, and the last picture that hides
    // everything under it.
    void look(const std::vector<Picture>& pictures) {
        prepare(pictures);
        std::size_t same = 0;
        while (same < pictures.size() && same < last_.size() && pictures[same] == last_[same]) ++same;
        last_ = pictures;
        start_ = 0;
        for (std::size_t i = pictures.size(); i-- > 0;) {
            if (hidesAll(pictures[i])) {
                start_ = i;
                break;
            }
        }
        // The still part drawn before holds only as long as none of it changed.
        if (same < stillLength_ || start_ != stillFrom_) stillValid_ = false;
        sameBottom_ = same;
    }

    void frame(const std::vector<Picture>& pictures) {
        if (pictures.empty()) return;
        std::size_t first = start_;
        // Two or more pictures that stayed as they were: drawn once, copied after.
        if (!stillValid_ && sameBottom_ >= first + 2) drawStill(pictures, first, sameBottom_);
        if (stillValid_) {
            SDL_SetTextureBlendMode(still_, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, still_, nullptr, nullptr);
            first = stillLength_;
        } else if (!hidesAll(pictures[first])) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        drawRange(pictures, first, pictures.size());
        SDL_RenderFlush(renderer_);
    }

private:
    SDL_Texture* load(SDL_Surface* image) override {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, converted);
        // Kept to look up which parts are opaque.
        images_[texture] = converted;
        return texture;
    }

    bool opaque(const Picture& p) {
        if (p.fill) return p.color.a == 255;
        if (p.tint.a != 255 || p.file.empty()) return false;
        SDL_Texture* texture = textureOf(p);
        const auto key = std::make_pair(texture, std::array<int, 4>{p.source.x, p.source.y, p.source.w, p.source.h});
        if (auto known = opaqueCache_.find(key); known != opaqueCache_.end()) return known->second;
        SDL_Surface* image = images_[texture];
        bool all = image != nullptr;
        for (int y = p.source.y; all && y < p.source.y + p.source.h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
            for (int x = p.source.x; x < p.source.x + p.source.w; ++x) {
                if ((row[x] >> 24) != 255) {
                    all = false;
                    break;
                }
            }
        }
        opaqueCache_[key] = all;
        return all;
    }

    bool upright(const Picture& p) const { return std::fabs(p.angle) < 1e-3 && p.flip == SDL_FLIP_NONE; }

    bool hidesAll(const Picture& p) {
        return upright(p) && p.destination.x <= 0 && p.destination.y <= 0 &&
               p.destination.x + p.destination.w >= kCanvasWidth && p.destination.y + p.destination.h >= kCanvasHeight &&
               (p.fill || (p.source.w == kCanvasWidth && p.source.h == kCanvasHeight)) && opaque(p);
    }

    void drawRange(const std::vector<Picture>& pictures, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const Picture& p = pictures[i];
            const bool copy = upright(p) && opaque(p);
            if (p.fill) {
                SDL_SetRenderDrawBlendMode(renderer_, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, p.color.r, p.color.g, p.color.b, p.color.a);
                SDL_RenderFillRectF(renderer_, &p.destination);
                continue;
            }
            SDL_Texture* texture = textureOf(p);
            SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, p.tint.r, p.tint.g, p.tint.b);
            SDL_SetTextureAlphaMod(texture, p.tint.a);
            const bool exact = upright(p) && std::fabs(p.destination.w - static_cast<float>(p.source.w)) < 1e-3f &&
                               std::fabs(p.destination.h - static_cast<float>(p.source.h)) < 1e-3f;
            SDL_SetTextureScaleMode(texture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            if (upright(p)) {
                SDL_RenderCopyF(renderer_, texture, &p.source, &p.destination);
            } else {
                SDL_RenderCopyExF(renderer_, texture, &p.source, &p.destination, p.angle, nullptr, p.flip);
            }
        }
    }

    // The bottom of the scene, pictures [from, to), drawn once into a texture.
    void drawStill(const std::vector<Picture>& pictures, std::size_t from, std::size_t to) {
        if (!still_) {
            still_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasWidth,
                                       kCanvasHeight);
            if (!still_) return;
        }
        SDL_SetRenderTarget(renderer_, still_);
        if (!hidesAll(pictures[from])) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        drawRange(pictures, from, to);
        SDL_SetRenderTarget(renderer_, nullptr);
        stillFrom_ = from;
        stillLength_ = to;
        stillValid_ = true;
    }

    std::map<SDL_Texture*, SDL_Surface*> images_;
    std::map<std::pair<SDL_Texture*, std::array<int, 4>>, bool> opaqueCache_;
    std::vector<Picture> last_;
    std::size_t sameBottom_ = 0;
    std::size_t start_ = 0;
    SDL_Texture* still_ = nullptr;
    std::size_t stillFrom_ = 0;
    std::size_t stillLength_ = 0;
    bool stillValid_ = false;
};

// The game and both programs side by side in one run, timed frame by
// frame, so the ratios compare them on the same machine state.
void BM_FrameAgainstSdl(benchmark::State& state, Screen screen) {
    GameOnScreen game(screen);
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    PlainSdlLoop plain;
    CarefulSdlLoop careful;
    std::vector<Picture> pictures = picturesOf(game);
    plain.prepare(pictures);
    careful.look(pictures);
    careful.frame(pictures);
    if (!plain.ready() || !careful.ready()) {
        state.SkipWithError("the SDL software renderer or a picture could not be set up");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration stepTime{}, gameTime{}, wholeTime{}, carefulTime{}, plainTime{};
    double pictureCount = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        game.step();
        const auto stepped = Clock::now();
        game.draw();
        const auto drawn = Clock::now();
        // The programs' own knowledge of their scene, untimed.
        pictures = picturesOf(game);
        pictureCount += static_cast<double>(pictures.size());
        plain.prepare(pictures);
        careful.look(pictures);
        const auto wholeStart = Clock::now();
        game.drawWhole();
        const auto carefulStart = Clock::now();
        careful.frame(pictures);
        const auto plainStart = Clock::now();
        plain.frame(pictures);
        const auto end = Clock::now();
        stepTime += stepped - start;
        gameTime += drawn - start;
        wholeTime += carefulStart - wholeStart;
        carefulTime += plainStart - carefulStart;
        plainTime += end - plainStart;
    }
    const double frames = static_cast<double>(state.iterations());
    auto ms = [frames](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / frames; };
    state.counters["game_ms"] = ms(gameTime);
    state.counters["step_ms"] = ms(stepTime);
    state.counters["whole_ms"] = ms(wholeTime);
    state.counters["careful_ms"] = ms(carefulTime);
    state.counters["plain_ms"] = ms(plainTime);
    state.counters["careful_ratio"] = ms(gameTime) / ms(carefulTime);
    state.counters["whole_careful_ratio"] = ms(wholeTime) / ms(carefulTime);
    state.counters["plain_ratio"] = ms(gameTime) / ms(plainTime);
    state.counters["pictures"] = pictureCount / frames;
}
BENCHMARK_CAPTURE(BM_FrameAgainstSdl, main_busiest, Screen::main)->Apply(bench::frameSettings);
BENCHMARK_CAPTURE(BM_FrameAgainstSdl, story_over_foods, Screen::story)->Apply(bench::frameSettings);
BENCHMARK_CAPTURE(BM_FrameAgainstSdl, evolution_card, Screen::evolution)->Apply(bench::frameSettings);
BENCHMARK_CAPTURE(BM_FrameAgainstSdl, menu, Screen::menu)->Apply(bench::frameSettings);
BENCHMARK_CAPTURE(BM_FrameAgainstSdl, narration, Screen::narration)->Apply(bench::frameSettings);
BENCHMARK_CAPTURE(BM_FrameAgainstSdl, bonus_stage, Screen::bonus)->Apply(bench::frameSettings);
BENCHMARK_CAPTURE(BM_FrameAgainstSdl, book, Screen::book)->Apply(bench::frameSettings);

}  // namespace
