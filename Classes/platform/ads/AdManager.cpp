// The ad slots' remembered states and the order in which the networks are
// started. A network whose bridge is missing on the host simply does nothing;
// the state is remembered all the same, so a repeat is not retried.
#include "platform/ads/AdManager.h"

#include "app/Events.h"
#include "app/GameManager.h"
#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "platform/ads/AdConfig.h"
#include "platform/ads/AdStirPlugin.h"
#include "platform/ads/AmoAdPlugin.h"
#include "platform/ads/GameFeatPlugin.h"
#include "platform/GameLauncher.h"
#include "platform/ads/IMobileModule.h"
#include "platform/ads/NendInterstitialModule.h"

#include <string>

// Turns the wanted state of each ad slot into bridge calls, sent only when the remembered flag
// changes. Until initAd has set initialized_, the banner setters, interstitials, native update,
// restart and stop do nothing; the two icon setters check only their own flag. The flags hold what
// was last asked for, not what a network displays, since no bridge call returns a result.
AdManager& AdManager::getInstance() {
    static AdManager instance;
    return instance;
}

void AdManager::initAd() {
    // Clearing the flags sends no hide calls; afterwards a request for true counts as a change and
    // one for false is dropped.
    bannerShown_ = false;
    nativeBannerShown_ = false;
    iconShown_ = false;
    menuIconShown_ = false;
    initialized_ = false;
    GameLauncher::adInit();
    initBanner();
    initNativeBanner();
    initInter();
    initIcon();
    // Set last, so a banner or interstitial request made while the networks are starting is
    // dropped.
    initialized_ = true;
}

void AdManager::initBanner() { AdStirPlugin::createBanner(adconfig::kAdStirMediaId, adconfig::kAdStirSpot); }

void AdManager::initNativeBanner() {
    AmoAdPlugin::createBanner(adconfig::kAmoAdNativeId, adconfig::kAmoAdBannerX, adconfig::kAmoAdBannerY);
}

void AdManager::initInter() {
    IMobileModule::registerSpotFullScreen(adconfig::kIMobilePublisherId, adconfig::kIMobileMediaId,
                                          adconfig::kIMobileSpotId);
    // The nend call takes non-const char pointers, so the constants are copied into strings that
    // live until it returns.
    std::string apiKey = adconfig::kNendApiKey;
    std::string spotId = adconfig::kNendSpotId;
    NendInterstitialModule::createNADInterstitial(apiKey.data(), spotId.data());
}

void AdManager::initIcon() {
    GameFeatPlugin& icons = GameFeatPlugin::getInstance();
    const engine::ViewScale scale = GameManager::viewScale();
    icons.initAd(scale.x, scale.y);
    icons.createIcon();
    icons.createMenuIcon();
}

void AdManager::bannerAdHidden(bool show) {
    // A request before initAd is dropped, not kept for later. After it, true, true, false sends
    // two calls, because the second true matches the flag.
    if (!initialized_ || show == bannerShown_) return;
    bannerShown_ = show;
    AdStirPlugin::bannerHidden(show);
}

void AdManager::nativeBannerAdHidden(bool show) {
    if (!initialized_ || show == nativeBannerShown_) return;
    // Stored before the post, so a handler that reads nativeBannerShown() during it gets the new
    // state.
    nativeBannerShown_ = show;
    if (engine::Engine::installed()) engine::Engine::current().events().post(Events::adFrame, show);
    // The AmoAd bridge takes "hidden", the negation of what we want shown.
    AmoAdPlugin::bannerHidden(!show);
}

void AdManager::iconAdHidden(bool show) {
    if (show == iconShown_) return;
    iconShown_ = show;
    GameFeatPlugin::getInstance().iconHidden(show);
}

void AdManager::iconMenuAdHidden(bool show) {
    if (show == menuIconShown_) return;
    menuIconShown_ = show;
    GameFeatPlugin::getInstance().iconMenuHidden(show);
}

void AdManager::showInter(int kind) {
    if (!initialized_) return;
    if (kind == kInterAtEntry) {
        NendInterstitialModule::showNADInterstitialView();
    } else if (kind == kInterAfterCommand) {
        // Must be the spot id that initInter registered.
        IMobileModule::show(adconfig::kIMobileSpotId);
    }
}

void AdManager::updateNativeAd() {
    if (initialized_) AmoAdPlugin::bannerUpdate(adconfig::kAmoAdNativeId);
}

void AdManager::restart() {
    if (initialized_) GameFeatPlugin::getInstance().restart();
}

void AdManager::stop() {
    if (initialized_) GameFeatPlugin::getInstance().stop();
}
