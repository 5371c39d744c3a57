// The table of the ad bridges' Java methods and the host methods' calls. Ad
// calls arrive as text (the form every host records); their signature says
// what each text stands for, so it is turned back into a flag, an int or a
// float before the call.
#include "android/JniHost.h"

#include "engine/core/Log.h"

#include <array>
#include <charconv>
#include <string_view>

namespace platform {

namespace {

struct BridgeMethod {
    std::string_view bridge;
    std::string_view method;
    std::string_view signature;
};

constexpr std::array kBridgeMethods{
    BridgeMethod{"AdStirPlugin", "createBanner", "(Ljava/lang/String;I)V"},
    BridgeMethod{"AdStirPlugin", "bannerHidden", "(Z)V"},
    BridgeMethod{"AmoAdPlugin", "createBanner", "(Ljava/lang/String;FFFF)V"},
    BridgeMethod{"AmoAdPlugin", "bannerHidden", "(Z)V"},
    BridgeMethod{"AmoAdPlugin", "bannerUpdate", "(Ljava/lang/String;)V"},
    BridgeMethod{"GameFeadModule", "initAd", "(FF)V"},
    BridgeMethod{"GameFeadModule", "createIcon", "()V"},
    BridgeMethod{"GameFeadModule", "createMenuIcon", "()V"},
    BridgeMethod{"GameFeadModule", "iconHidden", "(Z)V"},
    BridgeMethod{"GameFeadModule", "iconMenuHidden", "(Z)V"},
    BridgeMethod{"GameFeadModule", "restart", "()V"},
    BridgeMethod{"GameFeadModule", "stop", "()V"},
    // The two interstitial networks' modules take their identifiers as texts.
    BridgeMethod{"NendInterstitialModule", "createNADInterstitial", "(Ljava/lang/String;Ljava/lang/String;)V"},
    BridgeMethod{"NendInterstitialModule", "showNADInterstitialView", "()V"},
    BridgeMethod{"IMobileModule", "registerSpotFullScreen",
                 "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    BridgeMethod{"IMobileModule", "show", "(Ljava/lang/String;)V"},
};

// The texts of `args` as the values the signature's parameters want; false
// when a text does not read as its parameter's type or the count differs.
bool argumentsFor(std::string_view signature, const std::vector<std::string>& args, std::vector<JavaArg>& out) {
    constexpr std::string_view kString = "Ljava/lang/String;";
    std::size_t at = 1;  // past '('
    std::size_t next = 0;
    while (at < signature.size() && signature[at] != ')') {
        if (next >= args.size()) return false;
        const std::string& text = args[next++];
        const char* first = text.data();
        const char* last = text.data() + text.size();
        switch (signature[at]) {
            case 'Z':
                if (text != "true" && text != "false") return false;
                out.push_back(JavaArg::flag(text == "true"));
                ++at;
                break;
            case 'I': {
                int value = 0;
                auto [end, error] = std::from_chars(first, last, value);
                if (error != std::errc() || end != last) return false;
                out.push_back(JavaArg::number(value));
                ++at;
                break;
            }
            case 'F': {
                float value = 0;
                auto [end, error] = std::from_chars(first, last, value);
                if (error != std::errc() || end != last) return false;
                out.push_back(JavaArg::decimal(value));
                ++at;
                break;
            }
            default:
                out.push_back(JavaArg::text(text));
                at += kString.size();
        }
    }
    return next == args.size();
}

}  // namespace

JniHost::JniHost(JavaVM* vm, std::string package) : package_(std::move(package)), bridge_(vm) {
    bridge_.preload(classNamed(kHostClass));
    std::string_view previous;
    for (const BridgeMethod& entry : kBridgeMethods) {
        if (entry.bridge == previous) continue;
        previous = entry.bridge;
        bridge_.preload(classNamed(std::string(entry.bridge)));
    }
}

std::string JniHost::bridgeSignature(const std::string& bridge, const std::string& method) {
    for (const BridgeMethod& entry : kBridgeMethods)
        if (entry.bridge == bridge && entry.method == method) return std::string(entry.signature);
    return "";
}

void JniHost::callHost(const char* method, const char* signature, std::vector<JavaArg> args) {
    bridge_.callVoid(classNamed(kHostClass), method, signature, args);
}

void JniHost::launchUrl(const std::string& url) {
    callHost("launchUrl", "(Ljava/lang/String;)V", {JavaArg::text(url)});
}

void JniHost::twitter(const std::string& text, bool currentForm, int number) {
    callHost("twitter", "(Ljava/lang/String;ZI)V",
             {JavaArg::text(text), JavaArg::flag(currentForm), JavaArg::number(number)});
}

void JniHost::line(const std::string& text) { callHost("line", "(Ljava/lang/String;)V", {JavaArg::text(text)}); }

void JniHost::adInit() { callHost("adInit", "()V"); }

std::string JniHost::getVersionNnmber() {
    return bridge_.callString(classNamed(kHostClass), "getVersionNnmber", "()Ljava/lang/String;").value_or("");
}

void JniHost::showLocalNotification(const std::string& text, int delaySeconds, int slot) {
    callHost("showLocalNotification", "(Ljava/lang/String;II)V",
             {JavaArg::text(text), JavaArg::number(delaySeconds), JavaArg::number(slot)});
}

void JniHost::cancelLocalNotification(int slot) {
    callHost("cancelLocalNotification", "(I)V", {JavaArg::number(slot)});
}

void JniHost::showWebView(const std::string& address, float x, float y, float width, float height) {
    callHost("showWebView", "(Ljava/lang/String;FFFF)V",
             {JavaArg::text(address), JavaArg::decimal(x), JavaArg::decimal(y), JavaArg::decimal(width),
              JavaArg::decimal(height)});
}

void JniHost::hideWebView() { callHost("hideWebView", "()V"); }

void JniHost::adNetwork(const std::string& bridge, const std::string& method, const std::vector<std::string>& args) {
    const std::string signature = bridgeSignature(bridge, method);
    std::vector<JavaArg> values;
    if (signature.empty() || !argumentsFor(signature, args, values)) {
        engine::logOnce("JNI: no bridge method " + bridge + "." + method + " takes these arguments; not called");
        return;
    }
    bridge_.callVoid(classNamed(bridge), method, signature, values);
}

}  // namespace platform
