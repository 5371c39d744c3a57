// The GameFeat icon ads as the ad manager sees them: one instance, made on
// first use, whose operations go unchanged to GameFeadModule.
#pragma once

class GameFeatPlugin {
public:
    static GameFeatPlugin& getInstance();

    void initAd(float sx, float sy);
    void createIcon();
    void createMenuIcon();
    void iconHidden(bool flag);
    void iconMenuHidden(bool flag);
    void restart();
    void stop();

private:
    GameFeatPlugin() = default;
};
