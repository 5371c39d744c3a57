// Start-up and the application's lifecycle moments: content lookup (the
// language's picture folder, then "Images", then the content root), the 60
// frames per second loop, the ads, and the title scene as the first scene.
#include "shell/GameApp.h"

#include "app/GameLanguage.h"

#include "overlays/NoticeLayer.h"
#include "save/SettingsFile.h"
#include "scenes/TitleScene.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/content/ResourceLocator.h"
#include "engine/render/FontCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Stage.h"
#include "platform/ads/AdManager.h"

namespace {
constexpr float kFrameInterval = 1.0f / 60;
constexpr float kLineSpacing = 1.35f;
// English letters are drawn in a rounded Latin face; the game's font draws
// every character it lacks.
constexpr const char* kLatinFace = "fonts/latin.ttf";
}  // namespace

engine::AppSettings GameApp::settings() {
    engine::AppSettings app;
    app.designSize = {640, 960};
    app.windowTitle = "Pomerel";
    app.storeFileName = "pomerel.db";
    app.lockFileName = "pomerel.lock";
    app.storeApplicationId = 0x506F6D72;  // "Pomr": marks a SQLite file as our saved state
    app.dataFileNames = {SettingsFile::kFileName};
    app.otherCopy = "another Pomerel";
    app.logPrefix = "pomerel";
    app.text = textStyle("ja");
    return app;
}

engine::TextStyle GameApp::textStyle(std::string_view language) {
    engine::TextStyle style;
    // Japanese breaks between phrases, never inside a word; other languages
    // at spaces.
    style.lineBreakLocale = language == "ja" ? "ja@lw=phrase" : std::string(language);
    // Lines a third of the font size apart, so they never nearly touch.
    style.lineSpacing = kLineSpacing;
    if (language != "ja") style.firstFace = kLatinFace;
    return style;
}

bool GameApp::onLaunched() {
    engine::Engine& engine = engine::Engine::current();
    engine.resources().setSearchPaths(GameLanguage::searchPaths());
    engine.fonts().setStyle(textStyle(GameLanguage::code(GameLanguage::current())));
    engine.stage().setFrameInterval(kFrameInterval);
    AdManager::getInstance().initAd();
    auto title = TitleScene::createScene();
    if (!title) {
        engine::logLine("the title scene could not be built");
        return false;
    }
    engine.stage().runWithScene(std::move(title));
    engine.stage().setOverlay(NoticeLayer::create());
    return true;
}

void GameApp::onBackground() {
    engine::Engine& engine = engine::Engine::current();
    engine.stage().pause();
    engine.audio().pauseMusic();
    AdManager::getInstance().stop();
}

void GameApp::onForeground() {
    engine::Engine& engine = engine::Engine::current();
    engine.stage().resume();
    engine.audio().resumeMusic();
    AdManager::getInstance().restart();
}
