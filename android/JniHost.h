// The Android host: every Host call becomes a call of a static method of the
// Java host class "Pomerel" or of an ad network's bridge class, all in the
// host's Java package, with the names and JNI signatures the Java side
// declares. Nothing waits for Java; a missing class or method makes its call
// do nothing (logged once), and the version text is then "".
//
//   // in the library's start-up, with the JavaVM from JNI_OnLoad:
//   static platform::JniHost host(vm);
//   platform::Host::set(&host);
#pragma once

#include "platform/Host.h"
#include "android/JavaBridge.h"

#include <jni.h>

#include <string>
#include <vector>

namespace platform {

class JniHost final : public Host {
public:
    static constexpr const char* kPackage = "com/kestwick/pomerel";
    static constexpr const char* kHostClass = "Pomerel";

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
    bool hasWebView() const override { return true; }
    void showWebView(const std::string& address, float x, float y, float width, float height) override;
    void hideWebView() override;

    // The JNI signature of an ad bridge's method; "" for one the game does
    // not call.
    static std::string bridgeSignature(const std::string& bridge, const std::string& method);

    JavaBridge& bridge() { return bridge_; }

private:
    std::string classNamed(const std::string& name) const { return package_ + "/" + name; }
    void callHost(const char* method, const char* signature, std::vector<JavaArg> args = {});

    std::string package_;
    JavaBridge bridge_;
};

}  // namespace platform
