// The game's doors to the host: opening addresses, shares, the version text
// and the ad entry points (which forward to the ad manager). Stateless; every
// call goes to the installed platform::Host. The host's two callbacks land in
// onHostSocialFinished and onHostAppFinished (the JNI exports call them too).
#pragma once

#include <string>

class GameLauncher {
public:
    GameLauncher() = delete;

    static void launchUrl(const char* url);
    static void twitter(const char* text, bool flag, int number);
    static void facebook(const char* text, bool flag, int number);  // no effect
    static void line(const char* text);
    static bool isLine();  // true
    static void adInit();
    static std::string getVersionNnmber();

    // ---- ad entry points: a true flag shows the slot, false hides it ----
    static void adIcon(bool show);
    static void adMenuIcon(bool show);
    static void adBanner(bool show);
    static void adNativeBanner(bool show);
    static void adStartInter();
    static void adInter();
    static void adWall();
    static void adWall1(bool show);
    static void adWall2(bool show);
    static void adWall3(bool show);

    // ---- the host's callbacks, from any thread ----
    // Both act on the game's thread: at once when called there, else at the
    // start of the next frame; dropped when no game runs or it is ending.
    // A share finished: "OEDS" becomes true and the store is flushed.
    static void onHostSocialFinished();
    // The host asks the game to end: the engine's main loop ends.
    static void onHostAppFinished();
    // The host could not start a browser for an address or a share page; safe
    // from any thread. The notices above the screen say so (takeBrowserFailures).
    static void onHostCouldNotOpenBrowser();
    // How many such reports came since the last call, on the game's thread.
    static int takeBrowserFailures();
};
