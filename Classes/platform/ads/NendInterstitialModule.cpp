// nend interstitial calls go to the host's nend module.
#include "platform/ads/NendInterstitialModule.h"

#include "platform/Host.h"

namespace {
// Sends the creation of the interstitial, and later the request to show it, to the host.
constexpr const char* kBridge = "NendInterstitialModule";
}

void NendInterstitialModule::createNADInterstitial(char* apiKey, char* spotId) {
    // Both pointers are only read; a null one becomes an empty text, so the list keeps two
    // entries.
    platform::Host::current().adNetwork(kBridge, "createNADInterstitial",
                                        {apiKey ? apiKey : "", spotId ? spotId : ""});
}

void NendInterstitialModule::showNADInterstitialView() {
    platform::Host::current().adNetwork(kBridge, "showNADInterstitialView", {});
}
