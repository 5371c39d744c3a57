// The ad slots of the game: starts every network once at launch, remembers
// which slots are shown and calls a network only when its slot's state
// changes, so callers may ask for the wanted state on every frame. Scenes and
// dialogs reach it through GameLauncher's ad entry points.
#pragma once

class AdManager {
public:
    // The one instance of the game, made on first use and kept for the process.
    static AdManager& getInstance();

    // A fresh manager with every slot hidden and nothing started; the game
    // uses getInstance(), tests make their own.
    AdManager() = default;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // Starts every network; every slot then counts as hidden.
    void initAd();
    void initBanner();
    void initNativeBanner();
    void initInter();
    void initIcon();

    // A true flag asks for the slot to be shown, false hidden.
    void bannerAdHidden(bool show);
    void nativeBannerAdHidden(bool show);  // also posts "ADFRAME" with the new state
    void iconAdHidden(bool show);
    void iconMenuAdHidden(bool show);
    // 1: the nend interstitial; 2: the i-mobile one; anything else nothing.
    void showInter(int kind);
    void updateNativeAd();
    // The app comes back to the foreground / goes to the background.
    void restart();
    void stop();

    bool bannerShown() const { return bannerShown_; }
    bool nativeBannerShown() const { return nativeBannerShown_; }
    bool iconShown() const { return iconShown_; }
    bool menuIconShown() const { return menuIconShown_; }
    bool initialized() const { return initialized_; }

    // The interstitial kinds of showInter.
    static constexpr int kInterAtEntry = 1;
    static constexpr int kInterAfterCommand = 2;

private:
    bool bannerShown_ = false;
    bool nativeBannerShown_ = false;
    bool iconShown_ = false;
    bool menuIconShown_ = false;
    bool initialized_ = false;
};
