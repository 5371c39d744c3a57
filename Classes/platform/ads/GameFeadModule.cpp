// GameFeat calls go to the host's "GameFeadModule" class.
#include "platform/ads/GameFeadModule.h"

#include "platform/Host.h"

namespace {

// Turns each icon operation into one adNetwork call, with the operation's name as the method and
// its arguments as text.
constexpr const char* kBridge = "GameFeadModule";

// The host is looked up on every call, so one installed later receives the calls that follow.
// Scales of 2 and 0.5 arrive as "2" and "0.5".
void call(const char* method, std::vector<std::string> args = {}) {
    platform::Host::current().adNetwork(kBridge, method, args);
}

}  // namespace

void GameFeadModule::initAd(float sx, float sy) { call("initAd", {platform::hostText(sx), platform::hostText(sy)}); }
void GameFeadModule::createIcon() { call("createIcon"); }
void GameFeadModule::createMenuIcon() { call("createMenuIcon"); }
void GameFeadModule::iconHidden(bool flag) { call("iconHidden", {platform::hostText(flag)}); }
void GameFeadModule::iconMenuHidden(bool flag) { call("iconMenuHidden", {platform::hostText(flag)}); }
void GameFeadModule::restart() { call("restart"); }
void GameFeadModule::stop() { call("stop"); }
