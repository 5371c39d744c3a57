// A headless world for the main scene's tests: the shared test world on
// content lists written by the test (goals, gains, words), the saved state of
// a first run, the host's calls under the names these tests read, and the
// main scene running on the stage.
#pragma once

#include "scenes/GameScene.h"
#include "dialogs/MenuLayer.h"

#include "platform/ads/AdManager.h"
#include "platform/GameLauncher.h"
#include "platform/Host.h"
#include "save/SaveKeys.h"
#include "support/GameWorld.h"
#include "support/MainScene.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Menu.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace main_test {

using testsupport::framesOf;
using testsupport::kClockStart;
using testsupport::kFramesPerSecond;
using testsupport::ScriptedRandom;

// The test content's numbers: every form's goal, one food's gain, one charge.
inline constexpr int kGoal = 100;
inline constexpr double kSmall = 10.0;
inline constexpr double kBig = 12.6;

// The host of these tests, with queries for the notifications and ads they
// check.
class RecordingHost final : public testsupport::RecordingHost {
public:
    // The notifications shown in `slot`, in order: {text, delay, slot}.
    std::vector<std::vector<std::string>> shown(int slot) const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : calls())
            if (call.name == "showLocalNotification" && call.args[2] == platform::hostText(slot)) out.push_back(call.args);
        return out;
    }
    int cancelled(int slot) const {
        int n = 0;
        for (const auto& call : calls())
            n += call.name == "cancelLocalNotification" && call.args[0] == platform::hostText(slot) ? 1 : 0;
        return n;
    }
    // Interstitials asked for after a command (the i-mobile network's show).
    int interstitials() const { return count("IMobileModule.show"); }
};

// Every event the main scene posts or hears.
inline const std::vector<std::string>& watchedEvents() {
    static const std::vector<std::string> names{
        "ENDBONUS",   "ENDPREY",    "ENDEXPBIG",   "ENDEVOLUTION", "CLOSESTORY",     "CLOSEEVOLUTION",
        "CLOSESELECT", "CLOSEENDING", "CLOSEMENU",  "CLOSEAD",      "CLOSESHARE",     "CLOSEREVIEW",
        "CLOSEITEM",  "CLOSEBOOK",  "CLOSEAGREEMENT", "CLOSEHELP",  "CLOSENEWS",      "CLOSEALBUM",
        "CQCALLBACK", "CLOSEALBUMNARRATION", "ADFRAME", "OPENNARRATION", "CLOSENARRATION", "ENDBONUSPREY"};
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
           "<key>Share</key><string>share me</string><key>ShareButtom</key><string>then play</string>\n"
           "<key>Line</key><string>line text</string><key>Twitter</key><string>tweet text</string>\n"
           "<key>review</key><string>please review</string><key>review_btn</key><string>review</string>"
           "<key>review_btn2</key><string>later</string>\n"
           "<key>Push3s</key><array><string>come back A</string><string>come back B</string>"
           "<string>come back C</string></array>\n"
           "<key>Ad</key><string>ad words</string><key>WebTitle</key><string>our page</string>"
           "<key>WebNote</key><string>a note</string><key>WebOpen</key><string>open it</string>\n"
           "<key>AdTips</key><array><string>tip one</string><string>tip two</string></array>\n" +
           testsupport::captionWords();
}

// A content tree for one test: the built pictures, sounds and font, and the
// test's own lists (no built list is copied).
class ContentTree : public testsupport::ContentTree {
public:
    ContentTree() : testsupport::ContentTree("pomerel-main", testsupport::BuiltLists::left) {
        writeList("Storys.plist", storyListBody());
        writeList("Words.plist", wordListBody());
    }
};

// The saved state a first run leaves (the keys the main scene reads).
inline void writeFirstRun() {
    SaveKeys::firstRunDone().set(true);
    SaveKeys::form().set(1);
    SaveKeys::experience().set(0.0f);
    SaveKeys::endingReached().set(false);
    SaveKeys::formReached(1).set(true);
    for (int n = 1; n <= 12; ++n) SaveKeys::storyShown(n).set(false);
    for (int i = 0; i < 6; ++i) SaveKeys::foodReturn(i).set(engine::UnixTime{});
    for (int i = 0; i < 3; ++i) SaveKeys::chargeTime(i).set(engine::UnixTime{});
    SaveKeys::lastChargeRecovery().set(engine::UnixTime{});
    SaveKeys::serverCheck().set(0);
    SaveKeys::mainSceneCount().set(0);
    SaveKeys::flush();
}

// A running engine; the main scene starts with start(). The content tree is
// the first base so its lists are written before the engine starts, and
// removed only after it has stopped.
class World : private ContentTree, public testsupport::GameWorld {
public:
    World()
        : GameWorld(ContentTree::root(), watchedEvents(), std::make_unique<RecordingHost>(),
                    testsupport::WorldAudio::engine) {
        writeFirstRun();
        // Ad calls reach the host only once the networks are started.
        AdManager::getInstance().initAd();
        host().clearCalls();
    }

    // Builds the main scene, runs it and steps until it has entered.
    GameScene* start() {
        auto scene = GameScene::createScene();
        if (!scene) return nullptr;
        game_ = dynamic_cast<GameScene*>(scene->children().front());
        stage().runWithScene(std::move(scene));
        step();
        return game_;
    }

    GameScene& game() { return *game_; }
    const ContentTree& content() const { return *this; }
    RecordingHost& host() { return static_cast<RecordingHost&>(GameWorld::host()); }
    engine::Audio& audio() { return runtime().audio(); }

    // Opens the menu with the bottom row's button and, once it is shown,
    // closes it with its own close button; "CLOSEMENU" follows 0.2 s later.
    void openAndCloseMenu() {
        press(mainscene::mainMenu(*game_));
        step();
        press(mainscene::dialog<MenuLayer>(*game_)->closeMenu());
    }

    // Taps the one button of a bottom-row menu.
    void press(engine::Menu* menu) {
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->children().empty());
        tapNode(*menu->children().front());
    }

private:
    GameScene* game_ = nullptr;
};

// Puts the banner, native banner and icon ads up, runs a frame and expects
// the dialog on screen to have taken them down again.
inline void expectAdsTakenDownNextFrame(World& world) {
    GameLauncher::adBanner(true);
    GameLauncher::adNativeBanner(true);
    GameLauncher::adIcon(true);
    world.step();
    EXPECT_FALSE(AdManager::getInstance().bannerShown());
    EXPECT_FALSE(AdManager::getInstance().nativeBannerShown());
    EXPECT_FALSE(AdManager::getInstance().iconShown());
}

// Runs `layer` (a dialog, say) alone on a scene of its own, one frame in, with
// the events and host calls of its creation forgotten. Null when `layer` is.
template <class T>
T* runAlone(World& world, std::unique_ptr<T> layer) {
    T* shown = layer.get();
    if (!shown) return nullptr;
    world.stage().runWithScene(engine::Scene::wrapping(std::move(layer)));
    world.step();
    world.clearEvents();
    world.host().clearCalls();
    return shown;
}

}  // namespace main_test
