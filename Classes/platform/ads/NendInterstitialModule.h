// nend's interstitial, reached through the host like the other networks.
#pragma once

class NendInterstitialModule {
public:
    NendInterstitialModule() = delete;
    // The network's module takes writable texts; callers hand it copies.
    static void createNADInterstitial(char* apiKey, char* spotId);
    static void showNADInterstitialView();
};
