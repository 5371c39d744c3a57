// Bridge to the GameFeat icon ad network on the host ("GameFeadModule" is
// the host class's name).
#pragma once

class GameFeadModule {
public:
    GameFeadModule() = delete;
    static void initAd(float sx, float sy);
    static void createIcon();
    static void createMenuIcon();
    static void iconHidden(bool flag);      // the flag is passed unchanged
    static void iconMenuHidden(bool flag);  // the flag is passed unchanged
    static void restart();
    static void stop();
};
