// The two native methods the Java host class calls. They may arrive on any
// Java thread: the share callback writes the store, which is safe from any
// thread, and the other only raises the main loop's atomic end flag.
#include "platform/GameLauncher.h"

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_com_kestwick_pomerel_Pomerel_nativeSocialFinished(JNIEnv* env, jobject caller) {
    (void)env;
    (void)caller;
    GameLauncher::onHostSocialFinished();
}

JNIEXPORT void JNICALL Java_com_kestwick_pomerel_Pomerel_nativeAppFinished(JNIEnv* env, jobject caller) {
    (void)env;
    (void)caller;
    GameLauncher::onHostAppFinished();
}

}  // extern "C"
