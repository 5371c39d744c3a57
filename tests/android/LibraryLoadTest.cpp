// libpomerel.so as the phone loads it: System.loadLibrary runs JNI_OnLoad in
// the JVM, which installs the library's host; loading again, from another
// class loader, or unloading and loading anew leaves the game one working
// host; host calls from the JVM's own threads arrive.
#include "JvmWorld.h"

#include "platform/GameLauncher.h"
#include "platform/Host.h"

#include <algorithm>
#include <string>

namespace {

using jnitest::drainCalls;

class LibraryLoadTest : public jnitest::JvmTest {};

TEST_F(LibraryLoadTest, JniOnLoadInstalledTheHostOfTheJvmThatLoadedIt) {
    EXPECT_EQ(host_->vm(), vm_);
    // The phone shows the web page and the ads in views of its own: the game
    // draws neither the desktop's web card nor its tip card.
    EXPECT_TRUE(platform::Host::current().hasWebView());
    EXPECT_TRUE(platform::Host::current().hasAdViews());
    GameLauncher::line("読み込み済み");
    EXPECT_EQ(drainCalls(vm_), std::vector<std::u16string>{u"Pomerel.line|読み込み済み"});
}

TEST_F(LibraryLoadTest, LoadingAgainFromTheSameClassLoaderChangesNothing) {
    ASSERT_TRUE(jnitest::drive(vm_, "loadLibrary"));
    EXPECT_EQ(&platform::Host::current(), host_);
    GameLauncher::line("一度だけ");
    EXPECT_EQ(drainCalls(vm_), std::vector<std::u16string>{u"Pomerel.line|一度だけ"});
}

TEST_F(LibraryLoadTest, AnotherClassLoaderIsRefusedByTheJvmAndTheGameKeepsItsHost) {
    JNIEnv* env = jnitest::envOf(vm_);
    jclass driver = env->FindClass(jnitest::kDriver);
    jmethodID load = env->GetStaticMethodID(driver, "loadInAnotherLoader", "(Ljava/lang/String;)Ljava/lang/String;");
    jstring classes = env->NewStringUTF(POMEREL_JNI_CLASSES);
    auto refusal = static_cast<jstring>(env->CallStaticObjectMethod(driver, load, classes));
    ASSERT_FALSE(jnitest::threw(env));
    const std::u16string said = jnitest::utf16(env, refusal);
    EXPECT_NE(said.find(u"UnsatisfiedLinkError"), std::u16string::npos) << std::string(said.begin(), said.end());
    env->DeleteLocalRef(refusal);
    env->DeleteLocalRef(classes);
    env->DeleteLocalRef(driver);
    EXPECT_EQ(&platform::Host::current(), host_);
    GameLauncher::line("まだ届く");
    EXPECT_EQ(drainCalls(vm_), std::vector<std::u16string>{u"Pomerel.line|まだ届く"});
}

TEST_F(LibraryLoadTest, AfterAnUnloadCallsDoNothingAndALoadAnewBringsTheSameHostBack) {
    JNI_OnUnload(vm_, nullptr);
    EXPECT_NE(&platform::Host::current(), host_);
    GameLauncher::line("誰も聞かない");
    EXPECT_EQ(GameLauncher::getVersionNnmber(), "");
    EXPECT_TRUE(drainCalls(vm_).empty());

    EXPECT_EQ(JNI_OnLoad(vm_, nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(&platform::Host::current(), host_) << "the same host, its classes already looked up";
    GameLauncher::line("戻った");
    EXPECT_EQ(drainCalls(vm_), std::vector<std::u16string>{u"Pomerel.line|戻った"});
}

// The test's native for HostDriver.hostCall: one host call from the Java thread it runs on.
void hostCallFromJava(JNIEnv*, jclass, jint i) {
    GameLauncher::line(("Javaのスレッド " + std::to_string(i)).c_str());
}

TEST_F(LibraryLoadTest, HostCallsFromTheJvmsOwnThreadsArrive) {
    constexpr int kThreads = 8;
    JNIEnv* env = jnitest::envOf(vm_);
    jclass driver = env->FindClass(jnitest::kDriver);
    JNINativeMethod native{const_cast<char*>("hostCall"), const_cast<char*>("(I)V"),
                           reinterpret_cast<void*>(&hostCallFromJava)};
    ASSERT_EQ(env->RegisterNatives(driver, &native, 1), JNI_OK);
    env->CallStaticVoidMethod(driver, env->GetStaticMethodID(driver, "hostCallsFromJavaThreads", "(I)V"), kThreads);
    ASSERT_FALSE(jnitest::threw(env));
    env->DeleteLocalRef(driver);

    std::vector<std::u16string> calls = drainCalls(vm_);
    std::sort(calls.begin(), calls.end());
    std::vector<std::u16string> expected;
    for (int i = 0; i < kThreads; ++i) {
        const std::string digit = std::to_string(i);
        expected.push_back(u"Pomerel.line|Javaのスレッド " + std::u16string(digit.begin(), digit.end()));
    }
    EXPECT_EQ(calls, expected);
}

}  // namespace
