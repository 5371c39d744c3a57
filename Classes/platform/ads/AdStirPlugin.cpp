// AdStir calls go to the host's AdStir bridge class.
#include "platform/ads/AdStirPlugin.h"

#include "platform/Host.h"

namespace {
constexpr const char* kBridge = "AdStirPlugin";
}

void AdStirPlugin::createBanner(const char* media, int spot) {
    platform::Host::current().adNetwork(kBridge, "createBanner", {media ? media : "", platform::hostText(spot)});
}

void AdStirPlugin::bannerHidden(bool flag) {
    platform::Host::current().adNetwork(kBridge, "bannerHidden", {platform::hostText(flag)});
}
