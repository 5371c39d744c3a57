// The game's calls to the host, its ad entry points and the host's two
// callbacks. The callbacks may arrive on any thread, also while the game is
// being taken down: they hand their work to the game's thread, where the
// store and stage are sure to be alive, or are dropped once shutdown began.
#include "platform/GameLauncher.h"

#include "play/EarnedBonus.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Stage.h"
#include "platform/ads/AdManager.h"
#include "platform/Host.h"

#include <atomic>

namespace {

std::string orEmpty(const char* value) { return value ? value : ""; }

}  // namespace

void GameLauncher::launchUrl(const char* url) { platform::Host::current().launchUrl(orEmpty(url)); }

void GameLauncher::twitter(const char* text, bool flag, int number) {
    platform::Host::current().twitter(orEmpty(text), flag, number);
}

void GameLauncher::facebook(const char* text, bool flag, int number) {
    (void)text;
    (void)flag;
    (void)number;
}

void GameLauncher::line(const char* text) { platform::Host::current().line(orEmpty(text)); }

bool GameLauncher::isLine() { return true; }

void GameLauncher::adInit() { platform::Host::current().adInit(); }

std::string GameLauncher::getVersionNnmber() { return platform::Host::current().getVersionNnmber(); }

void GameLauncher::adIcon(bool show) { AdManager::getInstance().iconAdHidden(show); }
void GameLauncher::adMenuIcon(bool show) { AdManager::getInstance().iconMenuAdHidden(show); }
void GameLauncher::adBanner(bool show) { AdManager::getInstance().bannerAdHidden(show); }
void GameLauncher::adNativeBanner(bool show) { AdManager::getInstance().nativeBannerAdHidden(show); }
void GameLauncher::adStartInter() { AdManager::getInstance().showInter(AdManager::kInterAtEntry); }
void GameLauncher::adInter() { AdManager::getInstance().showInter(AdManager::kInterAfterCommand); }
void GameLauncher::adWall() {}
void GameLauncher::adWall1(bool show) { (void)show; }
void GameLauncher::adWall2(bool show) { (void)show; }
void GameLauncher::adWall3(bool show) { (void)show; }

void GameLauncher::onHostSocialFinished() {
    const bool taken = engine::Engine::runOnGameThread([] {
        // Set by a finished share: the main loop starts the bonus stage.
        EarnedBonus::earn();
    });
    if (!taken) engine::logOnce("a finished share arrived while no game was running; ignored");
}

namespace {
std::atomic<int> gBrowserFailures{0};
}  // namespace

void GameLauncher::onHostCouldNotOpenBrowser() { gBrowserFailures.fetch_add(1); }

int GameLauncher::takeBrowserFailures() { return gBrowserFailures.exchange(0); }

void GameLauncher::onHostAppFinished() {
    engine::Engine::runOnGameThread([] { engine::Engine::current().stage().end(); });
}
