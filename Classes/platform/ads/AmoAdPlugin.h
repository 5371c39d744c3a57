// Bridge to the AmoAd native banner network on the host.
#pragma once

class AmoAdPlugin {
public:
    AmoAdPlugin() = delete;
    // The host also receives the view's horizontal and vertical scale factors
    // (GameManager::viewScale: screen pixels per design unit).
    static void createBanner(const char* id, float a, float b);
    static void bannerHidden(bool flag);  // the flag is passed unchanged
    static void bannerUpdate(const char* id);
};
