// The Android host: every Host call becomes a call of a static method of the
// Java host class "Pomerel" or of an ad network's bridge class, all in the
// host's Java package, with the names and JNI signatures the Java side
// declares. Nothing waits for Java; a missing class or method makes its call
// do nothing (logged once), and the version text is then "".
//
//   // in the library's start-up (JniOnLoad.cpp), with the JavaVM it is handed:
//   static platform::JniHost host(vm);
//   platform::Host::set(&host);
#pragma once

#include "platform/Host.h"
#include "android/JavaBridge.h"

#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JniHost final : public Host {
public:
    static constexpr const char* kPackage = "com/kestwick/pomerel";
    static constexpr const char* kHostClass = "Pomerel";

    // A static Java method the library calls: its class (in the host's
    // package), name and JNI signature.
    struct JavaMethod {
        std::string_view className;
        std::string_view method;
        std::string_view signature;
    };

    // `vm` is not owned. The host's classes are looked up at once, on the
    // calling thread, whose class loader knows the app's classes; `package`
    // is the Java package in slash form.
    explicit JniHost(JavaVM* vm, std::string package = kPackage);

    void launchUrl(const std::string& url) override;
    void twitter(const std::string& text, bool currentForm, int number) override;
    void line(const std::string& text) override;
    void adInit() override;
    std::string getVersionNnmber() override;
    void showLocalNotification(const std::string& text, int delaySeconds, int slot) override;
    void cancelLocalNotification(int slot) override;
    void adNetwork(const std::string& bridge, const std::string& method,
                   const std::vector<std::string>& args) override;
    // The phone shows the web page and the ads in views of its own.
    bool hasWebView() const override { return true; }
    bool hasAdViews() const override { return true; }
    void showWebView(const std::string& address, float x, float y, float width, float height) override;
    void hideWebView() override;
    // Asked of the host class every time: its view's history moves on the
    // phone's own thread.
    WebHistory webViewHistory() override;
    void webViewGoBack() override;
    void webViewGoForward() override;

    // Every Java method the library calls, host class first: what the Java
    // side must declare, name for name and signature for signature.
    static std::vector<JavaMethod> javaMethods();
    // The JNI signature of an ad bridge's method; "" for one the game does
    // not call.
    static std::string bridgeSignature(const std::string& bridge, const std::string& method);

    JavaBridge& bridge() { return bridge_; }
    JavaVM* vm() const { return vm_; }

private:
    std::string classNamed(const std::string& name) const { return package_ + "/" + name; }
    void callHost(const char* method, std::vector<JavaArg> args = {});
    // A host method answering yes or no; no when it cannot be asked.
    bool askHost(const char* method);

    std::string package_;
    JavaBridge bridge_;
    JavaVM* vm_;
};

}  // namespace platform
