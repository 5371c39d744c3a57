// Static Java calls: attach-or-get of the environment, the class and method
// cache, the argument check against the signature, and a local frame around
// each call so every string and class reference it made is released.
#include "android/JavaBridge.h"

#include "engine/core/Log.h"
#include "android/JavaText.h"

namespace platform {

namespace {

// Enough for the longest call (four strings) with room to spare.
constexpr jint kLocalFrameSize = 16;

// Detaches a thread this bridge attached when the thread ends.
struct AttachedThread {
    // Stays null on a thread the bridge did not attach, so a thread that Java itself started is
    // not detached here.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

// One per thread, so its destructor runs as that thread ends, which is when the JVM needs the
// detach.
thread_local AttachedThread attachedThread;

enum class ArgKind { flag, number, decimal, text, unsupported };

// The argument kinds between the parentheses of a JNI signature.
std::vector<ArgKind> argumentKinds(std::string_view signature) {
    std::vector<ArgKind> kinds;
    if (signature.empty() || signature.front() != '(') return {ArgKind::unsupported};
    constexpr std::string_view kString = "Ljava/lang/String;";
    std::size_t at = 1;
    while (at < signature.size() && signature[at] != ')') {
        switch (signature[at]) {
            case 'Z': kinds.push_back(ArgKind::flag); ++at; break;
            case 'I': kinds.push_back(ArgKind::number); ++at; break;
            case 'F': kinds.push_back(ArgKind::decimal); ++at; break;
            default:
                if (signature.substr(at, kString.size()) == kString) {
                    kinds.push_back(ArgKind::text);
                    at += kString.size();
                } else {
                    return {ArgKind::unsupported};
                }
        }
    }
    return kinds;
}

// The match is exact, with no conversion: an int does not fit an 'F' parameter, nor a bool an 'I'.
bool fits(const JavaArg& arg, ArgKind kind) {
    switch (kind) {
        case ArgKind::flag: return std::holds_alternative<bool>(arg.value);
        case ArgKind::number: return std::holds_alternative<int>(arg.value);
        case ArgKind::decimal: return std::holds_alternative<float>(arg.value);
        case ArgKind::text: return std::holds_alternative<std::string>(arg.value);
        case ArgKind::unsupported: return false;
    }
    return false;
}

std::string describe(const std::string& className, const std::string& method, const std::string& signature) {
    return className + "." + method + signature;
}

// Pushes a local frame for one call and pops it, with every reference made
// inside, when the call is over.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(kLocalFrameSize) == JNI_OK) {}
    ~LocalFrame() {
        // Popping without a successful push would release a frame that belongs to the caller. The
        // null argument means no reference is carried out of the frame.
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    bool pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

}  // namespace

JavaBridge::JavaBridge(JavaVM* vm) : vm_(vm) {}

JavaBridge::~JavaBridge() {
    JNIEnv* env = nullptr;
    // Asks for the environment without attaching: on a thread the JVM does not know, the
    // destructor returns and leaves the global references alone.
    if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
    for (auto& [name, entry] : classes_)
        if (entry.global) env->DeleteGlobalRef(entry.global);
}

JNIEnv* JavaBridge::env() {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    // Only a detached thread is worth attaching; another state, such as an unsupported JNI
    // version, goes straight to the log line and null.
    if (state != JNI_EDETACHED ||
        vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        engine::logOnce("JNI: this thread could not be attached to the Java VM; its host calls do nothing");
        return nullptr;
    }
    // Recorded only after this attach succeeded, which is what arms the detach at thread end.
    attachedThread.vm = vm_;
    return env;
}

bool JavaBridge::clearedException(JNIEnv* env, std::string_view what) {
    // Has to run after each JNI call that can throw, because most JNI functions may not be called
    // while an exception is pending. The exception is cleared before logging, and the log gets the
    // caller's words, not the exception's own text.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    engine::logOnce(std::string("JNI: ") + std::string(what));
    return true;
}

// The caller holds mutex_, as methodFor and preload do. The returned reference stays good when
// other classes are added, since an unordered_map does not move its elements.
JavaBridge::ClassEntry& JavaBridge::entryFor(JNIEnv* env, const std::string& className) {
    auto found = classes_.find(className);
    if (found != classes_.end()) return found->second;
    // Inserted before the lookup, so a missing class leaves an entry with a null global and is not
    // searched for again.
    ClassEntry& entry = classes_[className];
    LocalFrame frame(env);
    jclass local = env->FindClass(className.c_str());
    if (clearedException(env, "class " + className + " not found; its calls do nothing") || !local) {
        entry.global = nullptr;
    } else {
        // The local reference ends with the frame and belongs to this thread; a global one can be
        // kept and used from other threads.
        entry.global = static_cast<jclass>(env->NewGlobalRef(local));
    }
    return entry;
}

// Holds the lock through both lookups, so two threads cannot fill the same entry at once. It
// returns null for a missing class as well as for a missing method.
jmethodID JavaBridge::methodFor(JNIEnv* env, const std::string& className, const std::string& method,
                                const std::string& signature) {
    std::lock_guard lock(mutex_);
    ClassEntry& entry = entryFor(env, className);
    if (!entry.global) return nullptr;
    // The signature is part of the key, so overloads are kept apart: "line(I)V" and "line(Z)V" are
    // two entries.
    const std::string key = method + signature;
    auto found = entry.methods.find(key);
    if (found != entry.methods.end()) return found->second;
    jmethodID id = env->GetStaticMethodID(entry.global, method.c_str(), signature.c_str());
    if (clearedException(env, "method " + describe(className, method, signature) + " not found; it does nothing"))
        id = nullptr;
    // A null id is stored too, so a missing method costs one lookup and later calls stop at the
    // find above.
    entry.methods[key] = id;
    return id;
}

bool JavaBridge::preload(const std::string& className) {
    JNIEnv* env = this->env();
    if (!env) return false;
    // Taken after env(), which does not use the cache; entryFor relies on it being held.
    std::lock_guard lock(mutex_);
    return entryFor(env, className).global != nullptr;
}

bool JavaBridge::callVoid(const std::string& className, const std::string& method, const std::string& signature,
                          const std::vector<JavaArg>& args) {
    const std::vector<ArgKind> kinds = argumentKinds(signature);
    // JNI reads each argument as the type the signature names and does not check it, so a mismatch
    // has to be caught before the call. "()V" with no arguments gives two empty lists and passes.
    bool matches = kinds.size() == args.size() && signature.ends_with(")V");
    for (std::size_t i = 0; matches && i < args.size(); ++i) matches = fits(args[i], kinds[i]);
    if (!matches) {
        engine::logOnce("JNI: the arguments do not fit " + describe(className, method, signature) +
                        "; the call does nothing");
        return false;
    }
    JNIEnv* env = this->env();
    if (!env) return false;
    jmethodID id = methodFor(env, className, method, signature);
    if (!id) return false;
    jclass cls = nullptr;
    {
        std::lock_guard lock(mutex_);
        // Not null here, because methodFor returned an id for this class. The lock covers just
        // this read: held across the Java call, it would deadlock if that method called back into
        // the bridge on the same thread, as std::mutex is not recursive.
        cls = classes_[className].global;
    }

    // Opened before the strings are made, so they are released on every return below, including
    // the early one when a later text fails.
    LocalFrame frame(env);
    if (!frame.pushed()) {
        // A failed push leaves an OutOfMemoryError pending, which would otherwise surface in the
        // caller's next JNI call.
        clearedException(env, "no room for local references; a host call was dropped");
        return false;
    }
    // One jvalue per argument, in signature order; the member set below must be the one the
    // signature's type reads, which the check above ensured.
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto& value = args[i].value;
        if (const bool* flag = std::get_if<bool>(&value)) {
            values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
        } else if (const int* number = std::get_if<int>(&value)) {
            values[i].i = *number;
        } else if (const float* decimal = std::get_if<float>(&value)) {
            values[i].f = *decimal;
        } else {
            // NewStringUTF takes modified UTF-8 ending at the first zero byte. The conversion
            // writes a zero character as two non-zero bytes, so a text containing one is not cut
            // short.
            const std::string modified = toModifiedUtf8(std::get<std::string>(value));
            values[i].l = env->NewStringUTF(modified.c_str());
            if (clearedException(env, "a text for " + describe(className, method, signature) +
                                          " could not be made; the call does nothing") ||
                !values[i].l)
                return false;
        }
    }
    env->CallStaticVoidMethodA(cls, id, values.data());
    // A method that threw also gives false, though it may have done part of its work by then.
    return !clearedException(env, describe(className, method, signature) + " threw; the exception was cleared");
}

bool JavaBridge::getterTarget(const std::string& className, const std::string& method, const std::string& signature,
                              std::string_view returns, std::string_view kind, Target& target) {
    // The rfind at position 0 is a "starts with" test. With `returns` as ")Z", "()Z" passes while
    // "(I)Z" fails on its start and "()V" on its end.
    if (signature.rfind("()", 0) != 0 || !signature.ends_with(returns)) {
        engine::logOnce("JNI: " + describe(className, method, signature) + " is not a " + std::string(kind) +
                        " getter; not called");
        return false;
    }
    target.env = env();
    if (!target.env) return false;
    target.id = methodFor(target.env, className, method, signature);
    if (!target.id) return false;
    std::lock_guard lock(mutex_);
    // A global reference, so the caller can go on using it after the lock is released.
    target.cls = classes_[className].global;
    return true;
}

std::optional<std::string> JavaBridge::callString(const std::string& className, const std::string& method,
                                                  const std::string& signature) {
    Target target;
    if (!getterTarget(className, method, signature, ")Ljava/lang/String;", "string", target)) return std::nullopt;
    JNIEnv* env = target.env;
    // Holds the returned jstring, which is released when the function leaves, after its characters
    // have been copied.
    LocalFrame frame(env);
    if (!frame.pushed()) {
        clearedException(env, "no room for local references; a host call was dropped");
        return std::nullopt;
    }
    auto result = static_cast<jstring>(env->CallStaticObjectMethod(target.cls, target.id));
    // The exception check comes first so that it runs even when the result is null, as it is after
    // a throw.
    if (clearedException(env, describe(className, method, signature) + " threw; the exception was cleared") ||
        !result)
        return std::nullopt;
    const char* chars = env->GetStringUTFChars(result, nullptr);
    if (!chars) {
        clearedException(env, "the text of " + describe(className, method, signature) + " could not be read");
        return std::nullopt;
    }
    // Copied into a string of our own before the release, since `chars` is not valid afterwards.
    std::string text = fromModifiedUtf8(chars);
    env->ReleaseStringUTFChars(result, chars);
    return text;
}

std::optional<bool> JavaBridge::callBoolean(const std::string& className, const std::string& method,
                                            const std::string& signature) {
    Target target;
    if (!getterTarget(className, method, signature, ")Z", "boolean", target)) return std::nullopt;
    // No local frame is needed: a boolean is no reference. After a throw the value means nothing,
    // so the exception is checked before it is read.
    const jboolean result = target.env->CallStaticBooleanMethod(target.cls, target.id);
    if (clearedException(target.env, describe(className, method, signature) + " threw; the exception was cleared"))
        return std::nullopt;
    return result == JNI_TRUE;
}

}  // namespace platform
