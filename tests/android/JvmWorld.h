// One JVM for the whole test program (a process can start only one), run on
// the Java stand-ins compiled from java/, with the library's two native
// callbacks registered under their exported names; and a running engine with
// a saved state on disk for the callbacks to act on.
#pragma once

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"
#include "support/ScratchFiles.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

namespace jnitest {

inline JavaVM* startJvm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + POMEREL_JNI_CLASSES;
        std::vector<JavaVMOption> options(3);
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");  // the JVM checks every call we make
        options[2].optionString = const_cast<char*>("-Xrs");         // leaves the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return created;
        // The host finds its native methods by name; so do we.
        jclass host = env->FindClass("com/kestwick/pomerel/Pomerel");
        std::vector<JNINativeMethod> natives;
        for (const char* name : {"nativeSocialFinished", "nativeAppFinished"}) {
            const std::string symbol = std::string("Java_com_kestwick_pomerel_Pomerel_") + name;
            void* function = dlsym(RTLD_DEFAULT, symbol.c_str());
            if (!function) return static_cast<JavaVM*>(nullptr);
            natives.push_back({const_cast<char*>(name), const_cast<char*>("()V"), function});
        }
        if (!host || env->RegisterNatives(host, natives.data(), static_cast<jint>(natives.size())) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        env->DeleteLocalRef(host);
        return created;
    }();
    return vm;
}

inline JNIEnv* envOf(JavaVM* vm) {
    JNIEnv* env = nullptr;
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

// A Java string as UTF-16, read without the library's own conversion.
inline std::u16string utf16(JNIEnv* env, jstring text) {
    std::u16string out(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(out.size()), reinterpret_cast<jchar*>(out.data()));
    return out;
}

// The calls the Java stand-ins recorded since the last drain.
inline std::vector<std::u16string> drainCalls(JavaVM* vm) {
    JNIEnv* env = envOf(vm);
    env->PushLocalFrame(64);
    jclass log = env->FindClass("com/kestwick/pomerel/CallLog");
    jmethodID drain = env->GetStaticMethodID(log, "drain", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(log, drain));
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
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

}  // namespace jnitest
