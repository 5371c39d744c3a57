// AmoAd calls go to the host's AmoAd bridge class; the banner's creation
// also carries the view's scale, which the network needs to place its view.
#include "platform/ads/AmoAdPlugin.h"

#include "app/GameManager.h"
#include "platform/Host.h"

namespace {
constexpr const char* kBridge = "AmoAdPlugin";
}

void AmoAdPlugin::createBanner(const char* id, float a, float b) {
    const engine::ViewScale scale = GameManager::viewScale();
    platform::Host::current().adNetwork(kBridge, "createBanner",
                                        {id ? id : "", platform::hostText(a), platform::hostText(b),
                                         platform::hostText(scale.x), platform::hostText(scale.y)});
}

void AmoAdPlugin::bannerHidden(bool flag) {
    platform::Host::current().adNetwork(kBridge, "bannerHidden", {platform::hostText(flag)});
}

void AmoAdPlugin::bannerUpdate(const char* id) {
    platform::Host::current().adNetwork(kBridge, "bannerUpdate", {id ? id : ""});
}
