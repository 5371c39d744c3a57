// A headless game world for the creature, food and dialog tests: an
// in-memory engine on a fixed virtual clock, one running scene to put layers
// on, a record of the game's events and of the host's calls, and helpers to
// step frames, tap nodes and script the random source.
#pragma once

#include "platform/Host.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace creature_test {

// The wall clock every world starts at: a Tuesday in 2026, far from 2038.
inline constexpr engine::UnixTime kClockStart = 1'780'000'000;
inline constexpr int kFramesPerSecond = 60;

// Frames of `seconds` at the fixed 1/60 s step, rounded to the nearest frame.
inline int framesOf(double seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

// Hands out the numbers it was given, then `fallback` for ever. With the
// default fallback of 1 nothing wanders: 1 mod 50 and 1 mod 2 are not 0.
class ScriptedRandom final : public engine::Random {
public:
    explicit ScriptedRandom(std::uint32_t fallback = 1) : fallback_(fallback) {}
    void push(std::initializer_list<std::uint32_t> values) { queue_.insert(queue_.end(), values); }
    bool empty() const { return queue_.empty(); }
    void setFallback(std::uint32_t fallback) { fallback_ = fallback; }
    std::uint32_t next() override {
        if (queue_.empty()) return fallback_;
        const std::uint32_t value = queue_.front();
        queue_.pop_front();
        return value;
    }

private:
    std::deque<std::uint32_t> queue_;
    std::uint32_t fallback_;
};

// One posted event as a listener saw it.
struct SeenEvent {
    std::string name;
    engine::Event::Payload payload;
    long frame = 0;
};

// Keeps every host call the game makes, in order.
class RecordingHost final : public platform::Host {
public:
    std::vector<platform::HostCall> calls;

    void launchUrl(const std::string& url) override { calls.push_back({"launchUrl", {url}}); }
    void twitter(const std::string& text, bool currentForm, int number) override {
        calls.push_back({"twitter", {text, platform::hostText(currentForm), platform::hostText(number)}});
    }
    void line(const std::string& text) override { calls.push_back({"line", {text}}); }
    void adInit() override { calls.push_back({"adInit", {}}); }
    std::string getVersionNnmber() override { return "test"; }
    void showLocalNotification(const std::string& text, int delaySeconds, int slot) override {
        calls.push_back({"showLocalNotification", {text, platform::hostText(delaySeconds), platform::hostText(slot)}});
    }
    void cancelLocalNotification(int slot) override {
        calls.push_back({"cancelLocalNotification", {platform::hostText(slot)}});
    }
    void adNetwork(const std::string& bridge, const std::string& method,
                   const std::vector<std::string>& args) override {
        std::vector<std::string> all{bridge, method};
        all.insert(all.end(), args.begin(), args.end());
        calls.push_back({"adNetwork", all});
    }

    int count(const std::string& name) const {
        int n = 0;
        for (const auto& call : calls) n += call.name == name ? 1 : 0;
        return n;
    }
};

// Plays nothing; keeps every effect asked for, with the frame it was asked in.
class RecordingAudio final : public engine::Audio {
public:
    struct Effect {
        std::string file;
        long frame = 0;
    };
    explicit RecordingAudio(const long& frameCounter) : frame_(frameCounter) {}

    void playMusic(const std::string& file, bool) override { music_ = file; }
    void stopMusic() override { music_.clear(); }
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return !music_.empty(); }
    std::string currentMusic() const override { return music_; }
    int playEffect(const std::string& file) override {
        effects.push_back({file, frame_});
        return static_cast<int>(effects.size());
    }
    void stopEffect(int) override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    void setMuted(bool) override {}
    bool isMuted() const override { return false; }

    // The frames in which an effect whose file ends with `name` was played.
    std::vector<long> framesOf(const std::string& name) const {
        std::vector<long> frames;
        for (const Effect& effect : effects) {
            const std::string& file = effect.file;
            if (file.size() >= name.size() && file.compare(file.size() - name.size(), name.size(), name) == 0)
                frames.push_back(effect.frame);
        }
        return frames;
    }

    std::vector<Effect> effects;

private:
    const long& frame_;
    std::string music_;
};

// The events the creature, food and dialogs post or hear.
inline const std::vector<std::string>& watchedEvents() {
    static const std::vector<std::string> names{
        "ENDPREY",      "ENDBONUSPREY", "ENDEXPBIG",     "ENDEVOLUTION", "CLOSESTORY",
        "CLOSEEVOLUTION", "OPENREVIEW", "OPENBOOK",      "CLOSEREVIEW",  "CLOSEBOOK"};
    return names;
}

// A content tree for one test: the built pictures, sounds and font of
// POMEREL_RESOURCES, with lists written by the test in place of the built
// ones (any list not written falls back to the built one).
class ContentTree {
public:
    ContentTree() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two builds running the same test apart.
        std::string name = "pomerel-creature-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                           info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Lists");
        const std::filesystem::path built = POMEREL_RESOURCES;
        for (const char* folder : {"Images", "Sounds", "fonts"}) {
            std::error_code ec;
            std::filesystem::create_directory_symlink(built / folder, root_ / folder, ec);
        }
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(built / "Lists", ec)) {
            std::filesystem::copy_file(entry.path(), root_ / "Lists" / entry.path().filename(), ec);
        }
    }
    ~ContentTree() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ContentTree(const ContentTree&) = delete;
    ContentTree& operator=(const ContentTree&) = delete;

    // Writes Lists/<name> as a property list whose root dictionary is `body`.
    void writeList(const std::string& name, const std::string& body) const {
        std::ofstream out(root_ / "Lists" / name, std::ios::trunc);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\"><dict>\n"
            << body << "</dict></plist>\n";
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// A running headless engine with one empty scene on the stage.
class World {
public:
    explicit World(std::filesystem::path resources = POMEREL_RESOURCES) {
        engine::RuntimeOptions options;
        options.headless = true;
        options.resources = std::move(resources);
        options.dataDir = std::nullopt;
        options.clockStart = kClockStart;
        options.seed = 1;
        options.mute = true;
        std::string error;
        runtime_ = engine::Runtime::create(options, &error);
        if (!runtime_) throw std::runtime_error("cannot start the test engine: " + error);

        // The same services with a random source the test scripts.
        engine::Engine& base = runtime_->engine();
        engine::EngineParts parts{&base.stage(),     &base.events(),   &base.store(),  &base.clock(), &random_,
                                  &base.resources(), &base.textures(), &base.frames(), &base.fonts(), &audio_};
        scripted_ = std::make_unique<engine::Engine>(parts);

        platform::Host::set(&host_);
        for (const auto& name : watchedEvents()) {
            subscriptions_.push_back(runtime_->events().subscribe(name, [this](const engine::Event& event) {
                seen_.push_back({event.name(), event.payload(), steps_});
            }));
        }
        auto scene = std::make_unique<engine::Scene>();
        scene_ = scene.get();
        runtime_->stage().runWithScene(std::move(scene));
        runtime_->stepFrame();  // the scene is now running
        seen_.clear();
        audio_.effects.clear();
        steps_ = 0;
    }
    ~World() {
        subscriptions_.clear();
        platform::Host::set(nullptr);
        // Nodes go while the scripted engine is still installed.
        runtime_->stage().replaceScene(std::make_unique<engine::Scene>());
        runtime_->stepFrame();
        scripted_.reset();
        runtime_.reset();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    engine::Scene& scene() { return *scene_; }
    // Puts `scene` on the stage in place of the current one and runs the
    // frame in which it enters; its first layer is returned as T.
    template <class T>
    T* enter(std::unique_ptr<engine::Scene> scene) {
        scene_ = scene.get();
        runtime_->stage().replaceScene(std::move(scene));
        step();
        for (engine::Node* child : scene_->children())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    engine::KeyValueStore& store() { return runtime_->store(); }
    engine::VirtualClock& clock() { return *runtime_->virtualClock(); }
    engine::UnixTime now() { return runtime_->engine().clock().now(); }
    ScriptedRandom& random() { return random_; }
    RecordingHost& host() { return host_; }
    // The effects played since the world was built, by the frame() they fell in.
    RecordingAudio& audio() { return audio_; }
    engine::Stage& stage() { return runtime_->stage(); }
    engine::Runtime& runtime() { return *runtime_; }
    // Frames stepped since the world was built (or since resetFrames).
    long frame() const { return steps_; }
    void resetFrames() { steps_ = 0; }

    // Frames of 1/60 s. An action started between frames first advances in
    // the next one, so a run of 0.5 s started now ends in frame 30.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++steps_;
            runtime_->stepFrame();
        }
    }
    void stepSeconds(double seconds) { step(framesOf(seconds)); }

    // A touch that begins and ends at `point` (design units).
    void tap(engine::Point point) {
        runtime_->stage().dispatchTouch(engine::TouchPhase::began, point);
        runtime_->stage().dispatchTouch(engine::TouchPhase::ended, point);
    }
    // Taps the middle of `node` as it lies on the screen.
    void tapNode(const engine::Node& node) {
        const engine::Size size = node.contentSize();
        tap(node.toScene({size.width / 2, size.height / 2}));
    }

    const std::vector<SeenEvent>& events() const { return seen_; }
    void clearEvents() { seen_.clear(); }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& event : seen_) n += event.name == name ? 1 : 0;
        return n;
    }
    // The frame (counted as frame() counts) in which `name` was first posted, or -1.
    long firstFrameOf(const std::string& name) const {
        for (const auto& event : seen_)
            if (event.name == name) return event.frame;
        return -1;
    }

private:
    long steps_ = 0;
    std::unique_ptr<engine::Runtime> runtime_;
    ScriptedRandom random_;
    RecordingAudio audio_{steps_};
    std::unique_ptr<engine::Engine> scripted_;
    RecordingHost host_;
    std::vector<engine::Subscription> subscriptions_;
    std::vector<SeenEvent> seen_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace creature_test
