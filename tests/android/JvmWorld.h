// One JVM for the whole test program (a process can start only one), run on
// the Java host's plain sources and the test's Java, with libpomerel.so
// loaded into it by System.loadLibrary, as SDL's activity loads it, and the
// recording phone installed behind Pomerel. A running engine with a saved
// state on disk for the callbacks to act on.
#pragma once

#include "android/JniHost.h"
#include "platform/Host.h"

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"
#include "support/ScratchFiles.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace jnitest {

inline constexpr const char* kDriver = "com/kestwick/pomerel/HostDriver";

inline JNIEnv* envOf(JavaVM* vm) {
    JNIEnv* env = nullptr;
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

// Describes and clears a pending Java exception; true when there was one.
inline bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// A static void method of the test driver without arguments; false when it threw.
inline bool drive(JavaVM* vm, const char* method) {
    JNIEnv* env = envOf(vm);
    jclass driver = env->FindClass(kDriver);
    if (!driver) {
        threw(env);
        return false;
    }
    env->CallStaticVoidMethod(driver, env->GetStaticMethodID(driver, method, "()V"));
    const bool ok = !threw(env);
    env->DeleteLocalRef(driver);
    return ok;
}

// The JVM, with the library loaded the phone's way; null (and a failure) when
// it could not be started or the library not loaded.
inline JavaVM* startJvm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + POMEREL_JNI_CLASSES;
        std::string libraryPath = std::string("-Djava.library.path=") + POMEREL_LIBRARY_DIR;
        std::vector<JavaVMOption> options(4);
        options[0].optionString = classPath.data();
        options[1].optionString = libraryPath.data();
        options[2].optionString = const_cast<char*>("-Xcheck:jni");  // the JVM checks every call we make
        options[3].optionString = const_cast<char*>("-Xrs");         // leaves the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        if (!drive(created, "loadLibrary") || !drive(created, "record")) return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

// The host JNI_OnLoad installed when the library was loaded.
inline platform::Host* libraryHost() {
    static platform::Host* host = startJvm() ? &platform::Host::current() : nullptr;
    return host;
}

// A Java string as UTF-16, read without the library's own conversion.
inline std::u16string utf16(JNIEnv* env, jstring text) {
    std::u16string out(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(out.size()), reinterpret_cast<jchar*>(out.data()));
    return out;
}

// The calls the Java side recorded since the last drain (the recording phone's
// and the ad bridges' lines).
inline std::vector<std::u16string> drainCalls(JavaVM* vm) {
    JNIEnv* env = envOf(vm);
    env->PushLocalFrame(64);
    jclass log = env->FindClass("com/kestwick/pomerel/CallLog");
    jmethodID drain = env->GetStaticMethodID(log, "drain", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(log, drain));
    if (threw(env)) {
        env->PopLocalFrame(nullptr);
        return {u"CallLog.drain threw"};
    }
    std::vector<std::u16string> out;
    for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
        auto call = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
        out.push_back(utf16(env, call));
        env->DeleteLocalRef(call);
    }
    env->PopLocalFrame(nullptr);
    return out;
}

inline constexpr const char* kStoreFile = "pomerel.db";

// An engine with a stage, events and a saved state in a scratch folder.
class EngineWorld {
public:
    EngineWorld()
        : store_(engine::KeyValueStore::open(folder_ / kStoreFile, 1'000'000)), engine_(parts()) {}

    engine::KeyValueStore& store() { return *store_; }
    engine::Stage& stage() { return stage_; }
    engine::EventBus& events() { return events_; }
    std::filesystem::path storeFile() const { return folder_ / kStoreFile; }

private:
    engine::EngineParts parts() {
        engine::EngineParts p;
        p.stage = &stage_;
        p.events = &events_;
        p.store = store_.get();
        return p;
    }

    testsupport::ScratchFolder folder_{"pomerel-jni"};
    engine::Stage stage_;
    engine::EventBus events_;
    std::unique_ptr<engine::KeyValueStore> store_;
    engine::Engine engine_;
};

// The library's host installed again after each test, and the call log empty
// before it: a test may install a host of its own.
class JvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm_ = startJvm();
        ASSERT_NE(vm_, nullptr) << "the JVM could not be started on " << POMEREL_JNI_CLASSES
                                << " with the library in " << POMEREL_LIBRARY_DIR;
        host_ = dynamic_cast<platform::JniHost*>(libraryHost());
        ASSERT_NE(host_, nullptr) << "JNI_OnLoad installed no JniHost";
        platform::Host::set(host_);
        drainCalls(vm_);
    }
    void TearDown() override { platform::Host::set(host_); }

    JavaVM* vm_ = nullptr;
    platform::JniHost* host_ = nullptr;
};

}  // namespace jnitest
