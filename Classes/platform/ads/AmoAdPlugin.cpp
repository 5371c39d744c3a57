// AmoAd calls go to the host's AmoAd bridge class.
#include "platform/ads/AmoAdPlugin.h"

#include "platform/ads/AdConfig.h"
#include "platform/Host.h"

namespace {
constexpr const char* kBridge = "AmoAdPlugin";
}

void AmoAdPlugin::createBanner(const char* id, float a, float b) {
    platform::Host::current().adNetwork(
        kBridge, "createBanner",
        {id ? id : "", platform::hostText(a), platform::hostText(b), platform::hostText(adconfig::kViewScaleX),
         platform::hostText(adconfig::kViewScaleY)});
}

void AmoAdPlugin::bannerHidden(bool flag) {
    platform::Host::current().adNetwork(kBridge, "bannerHidden", {platform::hostText(flag)});
}

void AmoAdPlugin::bannerUpdate(const char* id) {
    platform::Host::current().adNetwork(kBridge, "bannerUpdate", {id ? id : ""});
}
