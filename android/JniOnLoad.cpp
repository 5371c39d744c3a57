// The library's start as the JVM sees it: System.loadLibrary (in SDL's
// activity, before the game's main starts) runs JNI_OnLoad on the Java
// thread that loads it, whose class loader knows the app's classes, and the
// host made here looks them all up there, once.
//
// A second load from the same class loader is no load at all (the JVM keeps
// the first); one from another class loader is refused by the JVM before it
// gets here. JNI_OnLoad called again (the library loaded anew after an
// unload) installs the host it already has. JNI_OnUnload only runs once the
// loader is gone, which the host's class references prevent while it lives;
// should it run, the game is left with the null host, whose calls do nothing.
#include "android/JniHost.h"

#include <jni.h>

#include <mutex>

namespace {

std::mutex installing;
// The library's one host. It lives as long as the process and is never
// destroyed: the game's thread may call it at any time, and at the process's
// end the JVM may already be going down, which its destructor would call into.
platform::JniHost* libraryHost = nullptr;

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved) {
    (void)reserved;
    std::lock_guard lock(installing);
    // A process has one JVM, so a second call hands the same one.
    if (!libraryHost) libraryHost = new platform::JniHost(vm);  // owned by the process, see above
    platform::Host::set(libraryHost);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNI_OnUnload(JavaVM* vm, void* reserved) {
    (void)vm;
    (void)reserved;
    std::lock_guard lock(installing);
    if (libraryHost && &platform::Host::current() == libraryHost) platform::Host::set(nullptr);
}

}  // extern "C"
