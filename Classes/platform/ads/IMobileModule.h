// i-mobile's full-screen interstitial, reached through the host like the
// other networks.
#pragma once

class IMobileModule {
public:
    IMobileModule() = delete;
    static void registerSpotFullScreen(const char* publisherId, const char* mediaId, const char* spotId);
    static void show(const char* spotId);
};
