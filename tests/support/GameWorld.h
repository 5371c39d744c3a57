// The in-memory game world the creature and main-scene tests share: a
// headless engine on a fixed virtual clock whose random source the test
// scripts, a record of the events it watches and of the host's calls, a
// content tree the test may write lists into, and helpers to step frames and
// tap nodes. Each test folder builds its own world on top of this one.
#pragma once

#include "shell/GameApp.h"
#include "desktop/RecordingHost.h"
#include "app/Events.h"
#include "support/UntypedEvent.h"
#include "support/ScriptedRandom.h"
#include "platform/Host.h"
#include "support/ScratchFiles.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// A wall clock far from 2038: 2026-05-28 20:26:40 UTC, 05:26:40 in UTC+9.
inline constexpr engine::UnixTime kClockStart{1'780'000'000};
inline constexpr int kFramesPerSecond = 60;

// Frames of `seconds` at the fixed 1/60 s step, rounded to the nearest frame.
inline int framesOf(double seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

// The game's host calls as the headless game records them
// (desktop::RecordingHost: its names and its arguments as text), kept
// quietly, with a count by name.
class RecordingHost : public desktop::RecordingHost {
public:
    RecordingHost() { setEcho(false); }

    int count(const std::string& name) const {
        int n = 0;
        for (const auto& call : calls()) n += call.name == name ? 1 : 0;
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

// Whether a content tree starts with copies of the built lists (a list the
// test does not write is then the built one) or with no lists at all.
enum class BuiltLists { copied, left };

// The word-list entries of the game's own captions (next, progress, the
// countdown, the item card, the save notice, the web page's back button, the
// settings), as the Japanese list has them, for the lists tests write.
inline std::string captionWords() {
    return "<key>Next</key><string>次へ</string><key>Progress</key><string>進行度 %d％</string>"
           "<key>Recovery</key><string>回復まで%s</string>\n"
           "<key>ItemHint</key><string>使うとボーナスステージ発生</string><key>ItemCount</key><string>%d 個</string>"
           "<key>ItemUse</key><string>使う！！</string>\n"
           "<key>SaveFailed</key><string>保存できません</string><key>SaveFailedWhy</key><string>保存できません（%s）</string>"
           "<key>WebBack</key><string>＜ 前に戻る</string>\n"
           "<key>SettingsTitle</key><string>設定</string><key>SettingsMusic</key><string>音楽</string>"
           "<key>SettingsEffects</key><string>効果音</string><key>SettingsMute</key><string>消音</string>"
           "<key>SettingsReducedFlashing</key><string>点滅を減らす</string>"
           "<key>SettingsOn</key><string>オン</string><key>SettingsOff</key><string>オフ</string>\n";
}

// A content tree for one test in its own scratch folder: the built pictures,
// sounds and font of POMEREL_RESOURCES, and lists written by the test.
class ContentTree {
public:
    ContentTree(const std::string& prefix, BuiltLists lists) : folder_(prefix) {
        std::filesystem::create_directories(root() / "Lists");
        const std::filesystem::path built = POMEREL_RESOURCES;
        for (const char* folder : {"Images", "Sounds", "fonts"}) {
            std::error_code ec;
            std::filesystem::create_directory_symlink(built / folder, root() / folder, ec);
        }
        if (lists == BuiltLists::left) return;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(built / "Lists", ec)) {
            std::filesystem::copy_file(entry.path(), root() / "Lists" / entry.path().filename(), ec);
        }
    }

    // Writes Lists/<name> as a property list whose root dictionary is `body`.
    void writeList(const std::string& name, const std::string& body) const {
        std::ofstream out(root() / "Lists" / name, std::ios::trunc);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\"><dict>\n"
            << body << "</dict></plist>\n";
    }
    const std::filesystem::path& root() const { return folder_.path(); }

private:
    ScratchFolder folder_;
};

// One posted event as a listener saw it, with the frame() it fell in.
struct SeenEvent {
    std::string name;
    engine::Event::Payload payload;
    long frame = 0;
};

// Which audio the game plays through: the recording one (effects kept with
// their frame) or the engine's own muted one.
enum class WorldAudio { recorded, engine };

// A running headless engine with nothing on the stage yet.
class GameWorld {
public:
    GameWorld(const std::filesystem::path& resources, const std::vector<std::string>& watchedEvents,
              std::unique_ptr<RecordingHost> host, WorldAudio audio)
        : host_(std::move(host)) {
        engine::RuntimeOptions options;
        options.app = GameApp::settings();
        options.headless = true;
        options.resources = resources;
        options.dataDir = std::nullopt;
        options.clockStart = kClockStart;
        options.seed = 1;
        options.mute = true;
        std::string error;
        runtime_ = engine::Runtime::create(options, &error);
        if (!runtime_) throw std::runtime_error("cannot start the test engine: " + error);

        // The same services with a random source the test scripts.
        runtime_->useRandom(random_);
        if (audio == WorldAudio::recorded) runtime_->useAudio(recordedAudio_);

        platform::Host::set(host_.get());
        for (const auto& name : watchedEvents) {
            if (!Events::find(name)) throw std::invalid_argument("no event of the game is named " + name);
            subscriptions_.push_back(runtime_->events().subscribe(engine::AnyEventName(name), [this](const engine::Event& event) {
                seen_.push_back({event.name(), event.payload(), steps_});
            }));
        }
    }
    ~GameWorld() {
        subscriptions_.clear();
        // Nodes go while the engine and the host are still installed.
        runtime_->stage().replaceScene(std::make_unique<engine::Scene>());
        runtime_->stepFrame();
        platform::Host::set(nullptr);
        runtime_.reset();
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::KeyValueStore& store() { return runtime_->store(); }
    engine::VirtualClock& clock() { return *runtime_->virtualClock(); }
    engine::UnixTime now() { return runtime_->engine().clock().now(); }
    ScriptedRandom& random() { return random_; }
    RecordingHost& host() { return *host_; }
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

    // The watched events posted so far, in order.
    const std::vector<SeenEvent>& events() const { return seen_; }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> out;
        for (const auto& event : seen_) out.push_back(event.name);
        return out;
    }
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

protected:
    // The effects played through the recording audio, by the frame() they fell in.
    RecordingAudio& recordedAudio() { return recordedAudio_; }

private:
    long steps_ = 0;
    std::unique_ptr<RecordingHost> host_;
    std::unique_ptr<engine::Runtime> runtime_;
    ScriptedRandom random_;
    RecordingAudio recordedAudio_{steps_};
    std::vector<engine::Subscription> subscriptions_;
    std::vector<SeenEvent> seen_;
};

}  // namespace testsupport
