// Start-up and the application's lifecycle moments: content lookup (the
// language's picture folder, then "Images", then the content root), the 60
// frames per second loop, the ads, and the title scene as the first scene.
#include "app/GameApp.h"

#include "app/GameLanguage.h"

#include "overlays/SaveNoticeLayer.h"
#include "scenes/TitleScene.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/content/ResourceLocator.h"
#include "engine/core/Log.h"
#include "engine/scene/Stage.h"
#include "platform/ads/AdManager.h"

namespace {
constexpr float kFrameInterval = 1.0f / 60;
}  // namespace

engine::AppSettings GameApp::settings() {
    engine::AppSettings app;
    app.designSize = {640, 960};
    app.windowTitle = "Pomerel";
    app.storeFileName = "pomerel.db";
    app.lockFileName = "pomerel.lock";
    app.otherCopy = "another Pomerel";
    app.logPrefix = "pomerel";
    return app;
}

bool GameApp::onLaunched() {
    engine::Engine& engine = engine::Engine::current();
    engine.resources().setSearchPaths(GameLanguage::searchPaths());
    engine.stage().setFrameInterval(kFrameInterval);
    AdManager::getInstance().initAd();
    auto title = TitleScene::createScene();
    if (!title) {
        engine::logLine("the title scene could not be built");
        return false;
    }
    engine.stage().runWithScene(std::move(title));
    engine.stage().setOverlay(SaveNoticeLayer::create());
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
