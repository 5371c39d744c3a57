// The two native methods the Java host class calls. They may arrive on any
// Java thread, even while the game is being taken down: GameLauncher hands
// their work to the game's thread, or drops it once shutdown has begun.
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
