// A headless world for the main scene's tests: an in-memory engine on a fixed
// virtual clock, content lists written by the test (goals, gains, words),
// the saved state of a first run, a record of the game's events and of the
// host's calls, and the main scene running on the stage.
#pragma once

#include "GameScene.h"

#include "platform/AdManager.h"
#include "platform/Host.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace main_test {

// A wall clock far from 2038: 2026-05-28 20:26:40 UTC, 05:26:40 in UTC+9.
inline constexpr engine::UnixTime kClockStart = 1'780'000'000;
inline constexpr int kFramesPerSecond = 60;

// The test content's numbers: every form's goal, one food's gain, one charge.
inline constexpr int kGoal = 100;
inline constexpr double kSmall = 10.0;
inline constexpr double kBig = 12.6;

inline int framesOf(double seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

// Hands out the numbers it was given, then `fallback` for ever.
class ScriptedRandom final : public engine::Random {
public:
    void push(std::initializer_list<std::uint32_t> values) { queue_.insert(queue_.end(), values); }
    std::uint32_t next() override {
        if (queue_.empty()) return 1;
        const std::uint32_t value = queue_.front();
        queue_.pop_front();
        return value;
    }

private:
    std::deque<std::uint32_t> queue_;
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
    std::string getVersionNnmber() override { return "9.8.7"; }
    void showLocalNotification(const std::string& text, int delaySeconds, int slot) override {
        calls.push_back({"show", {text, platform::hostText(delaySeconds), platform::hostText(slot)}});
    }
    void cancelLocalNotification(int slot) override { calls.push_back({"cancel", {platform::hostText(slot)}}); }
    void adNetwork(const std::string& bridge, const std::string& method,
                   const std::vector<std::string>& args) override {
        std::vector<std::string> all{bridge, method};
        all.insert(all.end(), args.begin(), args.end());
        calls.push_back({"adNetwork", all});
    }

    // The notifications shown in `slot`, in order: {text, delay}.
    std::vector<std::vector<std::string>> shown(int slot) const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : calls)
            if (call.name == "show" && call.args[2] == platform::hostText(slot)) out.push_back(call.args);
        return out;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& call : calls) n += call.name == name ? 1 : 0;
        return n;
    }
    int cancelled(int slot) const {
        int n = 0;
        for (const auto& call : calls) n += call.name == "cancel" && call.args[0] == platform::hostText(slot) ? 1 : 0;
        return n;
    }
    // Interstitials asked for after a command (the i-mobile network's show).
    int interstitials() const {
        int n = 0;
        for (const auto& call : calls)
            n += call.name == "adNetwork" && call.args[0] == "IMobileModule" && call.args[1] == "show" ? 1 : 0;
        return n;
    }
};

// Every event the main scene posts or hears.
inline const std::vector<std::string>& watchedEvents() {
    static const std::vector<std::string> names{
        "ENDBONUS",   "ENDPREY",    "ENDEXPBIG",   "ENDEVOLUTION", "CLOSESTORY",     "CLOSEEVOLUTION",
        "CLOSESELECT", "CLOSEENDING", "CLOSEMENU",  "CLOSEAD",      "CLOSESHARE",     "CLOSEREVIEW",
        "CLOSEITEM",  "CLOSEBOOK",  "CLOSEAGREEMENT", "CLOSEHELP",  "CLOSENEWS",      "CLOSEALBUM",
        "CQCALLBACK", "CLOSEALBUMNARRATION", "ADFRAME", "OPENNARRATION", "CLOSENARRATION"};
    return names;
}

// The story list of the tests: every form with the same goal and gains, no
// story pages (a story closes as soon as it opens).
inline std::string storyListBody() {
    std::ostringstream out;
    for (int form = 1; form <= 12; ++form) {
        out << "<key>" << form << "</key><dict>"
            << "<key>Exp</key><integer>" << kGoal << "</integer>"
            << "<key>Small</key><real>" << kSmall << "</real>"
            << "<key>Big</key><real>" << kBig << "</real>"
            << "<key>Background</key><string>bg_" << form << ".png</string>"
            << "<key>Bgm</key><string>bgm_" << form << ".mp3</string>"
            << "<key>Se</key><string>eat.mp3</string>"
            << "<key>Icon</key><string></string>"
            << "</dict>\n";
    }
    out << "<key>Bonus</key><dict><key>Exp</key><integer>" << kGoal << "</integer>"
        << "<key>Small</key><real>20.0</real><key>Background</key><string>bg_bonus.png</string>"
        << "<key>Bgm</key><string>bonus.mp3</string><key>Se</key><string>eat.mp3</string></dict>\n";
    return out.str();
}

inline std::string wordListBody() {
    return "<key>Push1</key><string>charges back</string>\n"
           "<key>Push3s</key><array><string>come back A</string><string>come back B</string>"
           "<string>come back C</string></array>\n";
}

// A content tree for one test: the built pictures, sounds and font, and the
// test's own lists.
class ContentTree {
public:
    ContentTree() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() / ("pomerel-main-" + name);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Lists");
        const std::filesystem::path built = POMEREL_RESOURCES;
        for (const char* folder : {"Images", "Sounds", "fonts"}) {
            std::error_code ec;
            std::filesystem::create_directory_symlink(built / folder, root_ / folder, ec);
        }
        writeList("Storys.plist", storyListBody());
        writeList("Words.plist", wordListBody());
    }
    ~ContentTree() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ContentTree(const ContentTree&) = delete;
    ContentTree& operator=(const ContentTree&) = delete;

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

// The saved state a first run leaves (the keys the main scene reads).
inline void writeFirstRun(engine::KeyValueStore& store) {
    store.setBool("N789", true);
    store.setInt("O7ES", 1);
    store.setFloat("OUIK", 0.0f);
    store.setBool("OXXX", false);
    store.setBool("OTYR_1", true);
    for (int n = 1; n <= 12; ++n) store.setBool("OR12_" + std::to_string(n), false);
    for (int i = 0; i < 6; ++i) store.setInt("R8YU_" + std::to_string(i), 0);
    for (int i = 0; i < 3; ++i) store.setInt("QXCF" + std::to_string(i), 0);
    store.setInt("QA2W", 0);
    store.setInt("SK6I", 0);
    store.setInt("NNNA", 0);
    store.flush();
}

// A running engine; the main scene starts with start().
class World {
public:
    World() {
        engine::RuntimeOptions options;
        options.headless = true;
        options.resources = content_.root();
        options.dataDir = std::nullopt;
        options.clockStart = kClockStart;
        options.seed = 1;
        options.mute = true;
        std::string error;
        runtime_ = engine::Runtime::create(options, &error);
        if (!runtime_) throw std::runtime_error("cannot start the test engine: " + error);

        engine::Engine& base = runtime_->engine();
        engine::EngineParts parts{&base.stage(),     &base.events(),   &base.store(),  &base.clock(), &random_,
                                  &base.resources(), &base.textures(), &base.frames(), &base.fonts(), &base.audio()};
        scripted_ = std::make_unique<engine::Engine>(parts);
        platform::Host::set(&host_);
        for (const auto& name : watchedEvents()) {
            subscriptions_.push_back(runtime_->events().subscribe(name, [this](const engine::Event& event) {
                seen_.push_back({event.name(), steps_});
            }));
        }
        writeFirstRun(store());
        // Ad calls reach the host only once the networks are started.
        AdManager::getInstance().initAd();
        host_.calls.clear();
    }
    ~World() {
        subscriptions_.clear();
        runtime_->stage().replaceScene(std::make_unique<engine::Scene>());
        runtime_->stepFrame();
        platform::Host::set(nullptr);
        scripted_.reset();
        runtime_.reset();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Builds the main scene, runs it and steps until it has entered.
    GameScene* start() {
        auto scene = GameScene::createScene();
        if (!scene) return nullptr;
        game_ = dynamic_cast<GameScene*>(scene->children().front());
        runtime_->stage().runWithScene(std::move(scene));
        step();
        return game_;
    }

    GameScene& game() { return *game_; }
    const ContentTree& content() const { return content_; }
    engine::KeyValueStore& store() { return runtime_->store(); }
    engine::VirtualClock& clock() { return *runtime_->virtualClock(); }
    engine::UnixTime now() { return runtime_->engine().clock().now(); }
    ScriptedRandom& random() { return random_; }
    RecordingHost& host() { return host_; }
    engine::Stage& stage() { return runtime_->stage(); }
    engine::Audio& audio() { return runtime_->audio(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++steps_;
            runtime_->stepFrame();
        }
    }
    void stepSeconds(double seconds) { step(framesOf(seconds)); }

    void tap(engine::Point point) {
        runtime_->stage().dispatchTouch(engine::TouchPhase::began, point);
        runtime_->stage().dispatchTouch(engine::TouchPhase::ended, point);
    }
    void tapNode(const engine::Node& node) {
        const engine::Size size = node.contentSize();
        tap(node.toScene({size.width / 2, size.height / 2}));
    }
    // Taps the one button of a bottom-row menu.
    void press(engine::Menu* menu) {
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->children().empty());
        tapNode(*menu->children().front());
    }

    // Event names seen so far, in order.
    std::vector<std::string> eventNames() const {
        std::vector<std::string> out;
        for (const auto& e : seen_) out.push_back(e.name);
        return out;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : seen_) n += e.name == name ? 1 : 0;
        return n;
    }
    void clearEvents() { seen_.clear(); }

private:
    struct Seen {
        std::string name;
        long frame;
    };

    ContentTree content_;
    std::unique_ptr<engine::Runtime> runtime_;
    ScriptedRandom random_;
    std::unique_ptr<engine::Engine> scripted_;
    RecordingHost host_;
    std::vector<engine::Subscription> subscriptions_;
    std::vector<Seen> seen_;
    GameScene* game_ = nullptr;
    long steps_ = 0;
};

}  // namespace main_test
