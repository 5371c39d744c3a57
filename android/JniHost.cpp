// The table of every Java method the library calls and the host calls. Ad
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

// Every static method the library calls, with the JNI signature the Java
// side must declare. The host class's first, then the ad bridges'.
constexpr std::array kJavaMethods{
    JniHost::JavaMethod{JniHost::kHostClass, "launchUrl", "(Ljava/lang/String;)V"},
    JniHost::JavaMethod{JniHost::kHostClass, "twitter", "(Ljava/lang/String;ZI)V"},
    JniHost::JavaMethod{JniHost::kHostClass, "line", "(Ljava/lang/String;)V"},
    JniHost::JavaMethod{JniHost::kHostClass, "adInit", "()V"},
    JniHost::JavaMethod{JniHost::kHostClass, "getVersionNnmber", "()Ljava/lang/String;"},
    JniHost::JavaMethod{JniHost::kHostClass, "showLocalNotification", "(Ljava/lang/String;II)V"},
    JniHost::JavaMethod{JniHost::kHostClass, "cancelLocalNotification", "(I)V"},
    JniHost::JavaMethod{JniHost::kHostClass, "showWebView", "(Ljava/lang/String;FFFF)V"},
    JniHost::JavaMethod{JniHost::kHostClass, "hideWebView", "()V"},
    JniHost::JavaMethod{JniHost::kHostClass, "webViewCanGoBack", "()Z"},
    JniHost::JavaMethod{JniHost::kHostClass, "webViewCanGoForward", "()Z"},
    JniHost::JavaMethod{JniHost::kHostClass, "webViewGoBack", "()V"},
    JniHost::JavaMethod{JniHost::kHostClass, "webViewGoForward", "()V"},
    JniHost::JavaMethod{"AdStirPlugin", "createBanner", "(Ljava/lang/String;I)V"},
    JniHost::JavaMethod{"AdStirPlugin", "bannerHidden", "(Z)V"},
    JniHost::JavaMethod{"AmoAdPlugin", "createBanner", "(Ljava/lang/String;FFFF)V"},
    JniHost::JavaMethod{"AmoAdPlugin", "bannerHidden", "(Z)V"},
    JniHost::JavaMethod{"AmoAdPlugin", "bannerUpdate", "(Ljava/lang/String;)V"},
    JniHost::JavaMethod{"GameFeadModule", "initAd", "(FF)V"},
    JniHost::JavaMethod{"GameFeadModule", "createIcon", "()V"},
    JniHost::JavaMethod{"GameFeadModule", "createMenuIcon", "()V"},
    JniHost::JavaMethod{"GameFeadModule", "iconHidden", "(Z)V"},
    JniHost::JavaMethod{"GameFeadModule", "iconMenuHidden", "(Z)V"},
    JniHost::JavaMethod{"GameFeadModule", "restart", "()V"},
    JniHost::JavaMethod{"GameFeadModule", "stop", "()V"},
    // The two interstitial networks' modules take their identifiers as texts.
    JniHost::JavaMethod{"NendInterstitialModule", "createNADInterstitial", "(Ljava/lang/String;Ljava/lang/String;)V"},
    JniHost::JavaMethod{"NendInterstitialModule", "showNADInterstitialView", "()V"},
    JniHost::JavaMethod{"IMobileModule", "registerSpotFullScreen",
                        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    JniHost::JavaMethod{"IMobileModule", "show", "(Ljava/lang/String;)V"},
};

// Finds the entry by class and method together, since a method name alone is ambiguous:
// createBanner is "(Ljava/lang/String;I)V" on AdStirPlugin but "(Ljava/lang/String;FFFF)V" on
// AmoAdPlugin. Names are compared exactly, case included.
std::string signatureOf(std::string_view className, std::string_view method) {
    for (const JniHost::JavaMethod& entry : kJavaMethods)
        if (entry.className == className && entry.method == method) return std::string(entry.signature);
    // The empty text marks a pair that is not in the table; adNetwork relies on it to refuse the
    // call.
    return "";
}

// The texts of `args` as the values the signature's parameters want; false
// when a text does not read as its parameter's type or the count differs.
bool argumentsFor(std::string_view signature, const std::vector<std::string>& args, std::vector<JavaArg>& out) {
    constexpr std::string_view kString = "Ljava/lang/String;";
    std::size_t at = 1;  // past '('
    std::size_t next = 0;
    // Walks the parameter codes and the texts in step; the return type after ')' is not read. For
    // "(Ljava/lang/String;FFFF)V" the text is taken at 1, the floats at 19 to 22, and the loop
    // ends at 23.
    while (at < signature.size() && signature[at] != ')') {
        // Too few texts. As with every refusal here, `out` may already hold the earlier values, so
        // the caller must drop it.
        if (next >= args.size()) return false;
        const std::string& text = args[next++];
        const char* first = text.data();
        const char* last = text.data() + text.size();
        switch (signature[at]) {
            case 'Z':
                // Only these two spellings count as a flag; "1" or "TRUE" refuses the whole call.
                if (text != "true" && text != "false") return false;
                out.push_back(JavaArg::flag(text == "true"));
                ++at;
                break;
            case 'I': {
                int value = 0;
                auto [end, error] = std::from_chars(first, last, value);
                // The number must fill the whole text: "12px" and "3.5" stop before the end, while
                // an empty text or "2147483648" sets the error.
                if (error != std::errc() || end != last) return false;
                out.push_back(JavaArg::number(value));
                ++at;
                break;
            }
            case 'F': {
                float value = 0;
                // from_chars ignores the locale, so the decimal separator is a point whatever
                // language the phone is set to.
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
    // Surplus texts refuse the call too. "()V" with no texts skips the loop and passes as 0 == 0.
    return next == args.size();
}

}  // namespace

JniHost::JniHost(JavaVM* vm, std::string package) : package_(std::move(package)), bridge_(vm), vm_(vm) {
    std::string_view previous;
    // Comparing with the previous entry is enough to preload each class once because the table
    // keeps a class's methods together; a new method belongs beside its class's others.
    for (const JavaMethod& entry : kJavaMethods) {
        if (entry.className == previous) continue;
        previous = entry.className;
        bridge_.preload(classNamed(std::string(entry.className)));
    }
}

// The copies stay valid for the caller, as their views point at string literals.
std::vector<JniHost::JavaMethod> JniHost::javaMethods() { return {kJavaMethods.begin(), kJavaMethods.end()}; }

// The host class is in the same table but is answered with "", so adNetwork cannot be used to
// reach methods such as launchUrl.
std::string JniHost::bridgeSignature(const std::string& bridge, const std::string& method) {
    return bridge == kHostClass ? "" : signatureOf(bridge, method);
}

// The arguments must match the table's signature in number, order and type; unlike adNetwork's
// texts, they are not checked against it here.
void JniHost::callHost(const char* method, std::vector<JavaArg> args) {
    bridge_.callVoid(classNamed(kHostClass), method, signatureOf(kHostClass, method), args);
}

bool JniHost::askHost(const char* method) {
    return bridge_.callBoolean(classNamed(kHostClass), method, signatureOf(kHostClass, method)).value_or(false);
}

void JniHost::launchUrl(const std::string& url) { callHost("launchUrl", {JavaArg::text(url)}); }

void JniHost::twitter(const std::string& text, bool currentForm, int number) {
    callHost("twitter", {JavaArg::text(text), JavaArg::flag(currentForm), JavaArg::number(number)});
}

void JniHost::line(const std::string& text) { callHost("line", {JavaArg::text(text)}); }

void JniHost::adInit() { callHost("adInit"); }

// The odd spelling is part of the name looked up in Java, so it can change only together with the
// table and the Java class.
std::string JniHost::getVersionNnmber() {
    return bridge_.callString(classNamed(kHostClass), "getVersionNnmber", signatureOf(kHostClass, "getVersionNnmber"))
        .value_or("");
}

// Delay and slot are both ints in the signature, so swapping them would still match it.
void JniHost::showLocalNotification(const std::string& text, int delaySeconds, int slot) {
    callHost("showLocalNotification", {JavaArg::text(text), JavaArg::number(delaySeconds), JavaArg::number(slot)});
}

void JniHost::cancelLocalNotification(int slot) { callHost("cancelLocalNotification", {JavaArg::number(slot)}); }

void JniHost::showWebView(const std::string& address, float x, float y, float width, float height) {
    callHost("showWebView", {JavaArg::text(address), JavaArg::decimal(x), JavaArg::decimal(y),
                             JavaArg::decimal(width), JavaArg::decimal(height)});
}

void JniHost::hideWebView() { callHost("hideWebView"); }

// Two separate Java calls, back first, so the answers may belong to slightly different moments.
WebHistory JniHost::webViewHistory() { return {askHost("webViewCanGoBack"), askHost("webViewCanGoForward")}; }

void JniHost::webViewGoBack() { callHost("webViewGoBack"); }

void JniHost::webViewGoForward() { callHost("webViewGoForward"); }

void JniHost::adNetwork(const std::string& bridge, const std::string& method, const std::vector<std::string>& args) {
    const std::string signature = bridgeSignature(bridge, method);
    std::vector<JavaArg> values;
    // The empty signature has to be ruled out first: argumentsFor would accept it when `args` is
    // empty too, and an unknown method would then be called.
    if (signature.empty() || !argumentsFor(signature, args, values)) {
        engine::logOnce("JNI: no bridge method " + bridge + "." + method + " takes these arguments; not called");
        return;
    }
    // Every ad bridge method in the table returns void; one that returned a value would need
    // another kind of call here.
    bridge_.callVoid(classNamed(bridge), method, signature, values);
}

}  // namespace platform
