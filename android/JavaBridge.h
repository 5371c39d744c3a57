// Calls from the game to static Java methods, over the JavaVM the host hands
// the library at start-up. Each call reaches the JVM from whatever thread it
// is made on (attaching that thread when it is not yet attached), looks its
// class and method up once and keeps them, releases every local reference it
// made before it returns, and never lets a Java exception through. A class
// or method that cannot be found makes the call do nothing, logged once.
//
//   platform::JavaBridge bridge(vm);
//   bridge.callVoid("com/kestwick/pomerel/Pomerel", "line", "(Ljava/lang/String;)V",
//                   {platform::JavaArg::text("こんにちは")});
#pragma once

#include <jni.h>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {

// One argument of a Java call; texts become Java strings for the call only.
struct JavaArg {
    std::variant<bool, int, float, std::string> value;

    static JavaArg flag(bool v) { return {v}; }
    static JavaArg number(int v) { return {v}; }
    static JavaArg decimal(float v) { return {v}; }
    static JavaArg text(std::string v) { return {std::move(v)}; }
};

class JavaBridge {
public:
    // `vm` is not owned; it lives as long as the process.
    explicit JavaBridge(JavaVM* vm);
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;
    ~JavaBridge();

    // The calling thread's JNI environment, attaching the thread when it is
    // not attached yet (it is detached again when the thread ends); null when
    // the JVM refuses.
    JNIEnv* env();

    // Looks `className` (slashes: "com/kestwick/pomerel/Pomerel") up now and
    // keeps it, so later calls from threads the JVM's class loader does not
    // know still find it. False (logged once) when it is missing.
    bool preload(const std::string& className);

    // A static void method. False when nothing was called: a missing class
    // or method, arguments that do not fit the signature, or a thrown
    // exception (cleared, logged once).
    bool callVoid(const std::string& className, const std::string& method, const std::string& signature,
                  const std::vector<JavaArg>& args = {});
    // A static method returning a string, with no arguments; nullopt when
    // nothing could be called or it returned null.
    std::optional<std::string> callString(const std::string& className, const std::string& method,
                                          const std::string& signature);
    // A static method returning a boolean, with no arguments; nullopt when
    // nothing could be called.
    std::optional<bool> callBoolean(const std::string& className, const std::string& method,
                                    const std::string& signature);

private:
    struct ClassEntry {
        jclass global = nullptr;  // null when the class is missing
        std::unordered_map<std::string, jmethodID> methods;  // null: missing
    };

    // The class's entry, looked up on first use; null class when missing.
    ClassEntry& entryFor(JNIEnv* env, const std::string& className);
    jmethodID methodFor(JNIEnv* env, const std::string& className, const std::string& method,
                        const std::string& signature);
    // Clears a pending exception; true when there was one.
    static bool clearedException(JNIEnv* env, std::string_view what);
    // The environment, method and class for a call without arguments whose
    // signature starts "()" and ends with `returns`; false (logged once) when
    // it cannot be made.
    struct Target {
        JNIEnv* env = nullptr;
        jmethodID id = nullptr;
        jclass cls = nullptr;
    };
    bool getterTarget(const std::string& className, const std::string& method, const std::string& signature,
                      std::string_view returns, std::string_view kind, Target& target);

    JavaVM* vm_;
    std::mutex mutex_;
    std::unordered_map<std::string, ClassEntry> classes_;
};

}  // namespace platform
