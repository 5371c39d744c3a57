// What the game asks of the device outside the engine: opening addresses,
// shares, local notifications, ad networks, the version text and the web
// view of the phone, and which views the host shows itself. On Android
// JniHost implements it over JNI; on the desktop the shell installs one that
// records and prints every call (desktop/). Calls never wait and never fail
// towards the game.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Whether a web view's page has pages behind it and ahead of it.
struct WebHistory {
    bool canGoBack = false;
    bool canGoForward = false;

    friend bool operator==(WebHistory a, WebHistory b) = default;
};

struct HostCall {
    std::string name;               // the host method's name, e.g. "twitter"
    std::vector<std::string> args;  // its arguments as text, in order
};

class Host {
public:
    virtual ~Host() = default;

    virtual void launchUrl(const std::string& url) = 0;
    virtual void twitter(const std::string& text, bool currentForm, int number) = 0;
    virtual void line(const std::string& text) = 0;
    virtual void adInit() = 0;
    virtual std::string getVersionNnmber() = 0;
    virtual void showLocalNotification(const std::string& text, int delaySeconds, int slot) = 0;
    virtual void cancelLocalNotification(int slot) = 0;
    // One call to an ad network's bridge: the bridge class (e.g. "AdStirPlugin"),
    // the method ("createBanner") and its arguments as text.
    virtual void adNetwork(const std::string& bridge, const std::string& method,
                           const std::vector<std::string>& args) = 0;

    // ---- views of the host's own, shown over the game's canvas ----
    // A host with web views of its own (Android) shows the in-game web page
    // in one; the others leave the page to the game, which draws a card
    // instead (see WebView).
    virtual bool hasWebView() const { return false; }
    // A host whose ad networks show their own views (the phone): the game
    // leaves the native-ad frame to the network instead of drawing its tip
    // card there (NativeAdCard).
    virtual bool hasAdViews() const { return false; }
    // Shows `address` over the rectangle from (x, y), its bottom left corner,
    // `width` × `height` in design units; replaces a page shown before, and
    // its history with it.
    virtual void showWebView(const std::string& address, float x, float y, float width, float height) {
        (void)address, (void)x, (void)y, (void)width, (void)height;
    }
    virtual void hideWebView() {}
    // Where the page in the host's web view can go: it changes when the
    // player follows a link there, or goes back or forward. No history
    // while no page is shown.
    virtual WebHistory webViewHistory() = 0;
    // One page back or forward in that history; nothing where it cannot go.
    virtual void webViewGoBack() = 0;
    virtual void webViewGoForward() = 0;

    // The host installed for this run (a null host, doing nothing, when none was set).
    static Host& current();
    // Installs `host` (not owned; it must outlive its use); null goes back
    // to the null host.
    static void set(Host* host);
};

// Arguments handed to the host as text: "true"/"false", decimal integers and
// the shortest decimal form of a float ("158", "0.5").
std::string hostText(bool value);
std::string hostText(int value);
std::string hostText(float value);

}  // namespace platform
