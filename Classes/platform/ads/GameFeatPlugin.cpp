// Forwards the icon ad operations to the host bridge.
#include "platform/ads/GameFeatPlugin.h"

#include "platform/ads/GameFeadModule.h"

// Passes each icon operation straight on and keeps no state. Repeated requests are not filtered
// here: AdManager does that for the two hidden calls, and its initIcon runs initAd before the two
// create calls.
GameFeatPlugin& GameFeatPlugin::getInstance() {
    static GameFeatPlugin instance;
    return instance;
}

void GameFeatPlugin::initAd(float sx, float sy) { GameFeadModule::initAd(sx, sy); }
void GameFeatPlugin::createIcon() { GameFeadModule::createIcon(); }
void GameFeatPlugin::createMenuIcon() { GameFeadModule::createMenuIcon(); }
void GameFeatPlugin::iconHidden(bool flag) { GameFeadModule::iconHidden(flag); }
void GameFeatPlugin::iconMenuHidden(bool flag) { GameFeadModule::iconMenuHidden(flag); }
void GameFeatPlugin::restart() { GameFeadModule::restart(); }
void GameFeatPlugin::stop() { GameFeadModule::stop(); }
