// Bridge to the AdStir banner network on the host.
#pragma once

class AdStirPlugin {
public:
    AdStirPlugin() = delete;
    static void createBanner(const char* media, int spot);
    static void bannerHidden(bool flag);  // the flag is passed unchanged
};
