// The library's host in a real JVM, behind the real Java host class: what the
// phone receives for every host and ad call (names, values, Japanese text
// intact), the version text coming back, the two native callbacks arriving
// on a Java thread, and hosts that lack classes, methods or throw.
#include "JvmWorld.h"

#include "platform/ads/AdManager.h"
#include "platform/GameLauncher.h"
#include "platform/Host.h"
#include "platform/LocalNotification.h"
#include "save/SaveKeys.h"

#include <functional>
#include <thread>

namespace {

using jnitest::drainCalls;

// The world is a member, so a fresh engine and store exist before SetUp runs and outlast TearDown:
// each test starts with its own saved state.
class JniHostTest : public jnitest::JvmTest {
protected:
    jnitest::EngineWorld world_;
};

struct HostCallCase {
    const char* what;
    std::function<void()> call;
    std::u16string received;
};

TEST_F(JniHostTest, EveryHostCallReachesJavaWithItsArguments) {
    const HostCallCase cases[] = {
        {"launchUrl", [] { GameLauncher::launchUrl("https://example.com/store?id=com.kestwick.pomerel"); },
         u"Pomerel.launchUrl|https://example.com/store?id=com.kestwick.pomerel"},
        {"twitter", [] { GameLauncher::twitter("ポメレルが進化したよ！ #pomerel", true, 7); },
         u"Pomerel.twitter|ポメレルが進化したよ！ #pomerel|true|7"},
        {"twitter from the book", [] { GameLauncher::twitter("本のページ", false, 12); },
         u"Pomerel.twitter|本のページ|false|12"},
        {"line", [] { GameLauncher::line("LINEで送る"); }, u"Pomerel.line|LINEで送る"},
        {"adInit", [] { GameLauncher::adInit(); }, u"Pomerel.adInit"},
        {"notification", [] { LocalNotification::show("元気になったよ", 3600, 2); },
         u"Pomerel.showLocalNotification|元気になったよ|3600|2"},
        {"cancel", [] { LocalNotification::cancel(3); }, u"Pomerel.cancelLocalNotification|3"},
        {"web view", [] { platform::Host::current().showWebView("https://example.com/ページ", 0, 0, 640, 860); },
         u"Pomerel.showWebView|https://example.com/ページ|0.0|0.0|640.0|860.0"},
        {"web view away", [] { platform::Host::current().hideWebView(); }, u"Pomerel.hideWebView"},
    };
    for (const HostCallCase& c : cases) {
        // Draining after each call ties the line to its case; a call that reached Java twice or
        // not at all fails here instead of shifting the following cases.
        c.call();
        EXPECT_EQ(drainCalls(vm_), std::vector<std::u16string>{c.received}) << c.what;
    }
}

TEST_F(JniHostTest, TheVersionTextComesBackWhole) {
    // β is outside ASCII, so this also proves the way back from a Java string to UTF-8, which the
    // calls in the table above do not use.
    EXPECT_EQ(GameLauncher::getVersionNnmber(), "2.4.1 β版");
    EXPECT_EQ(drainCalls(vm_), std::vector<std::u16string>{u"Pomerel.getVersionNnmber"});
}

TEST_F(JniHostTest, TextsBeyondTheBasicPlaneAndStrayBytesArriveAsCharacters) {
    // \xff can start no character and becomes one U+FFFD; \xe3\x81 are the first two bytes of a
    // three-byte character cut short and become two, one per byte. The emoji must cross as a
    // surrogate pair.
    GameLauncher::line("絵文字😀と\xff壊れた\xe3\x81バイト");
    EXPECT_EQ(drainCalls(vm_), std::vector<std::u16string>{u"Pomerel.line|絵文字😀と\uFFFD壊れた\uFFFD\uFFFDバイト"});
}

TEST_F(JniHostTest, StartingTheAdsCallsEveryBridgeWithTypedValues) {
    // Has to come before initAd, because the scale in the expected lines comes from this size:
    // 1080 / 640 = 1.6875.
    world_.stage().setOutputSize({1080, 1920});  // the phone's screen
    AdManager ads;
    ads.initAd();
    ads.nativeBannerAdHidden(true);
    ads.bannerAdHidden(true);
    ads.iconAdHidden(true);
    ads.iconMenuAdHidden(true);
    ads.showInter(AdManager::kInterAtEntry);
    ads.showInter(AdManager::kInterAfterCommand);
    ads.updateNativeAd();
    ads.stop();
    ads.restart();
    // The order is checked as well. The first eight lines come from initAd, and the nine calls
    // after it add one line each.
    const std::vector<std::u16string> expected = {
        u"Pomerel.adInit",
        u"AdStirPlugin.createBanner|MEDIA-5f3a9c21|1",
        u"AmoAdPlugin.createBanner|62056d310111552c7e8c1b4a9d4e2f0b3c6a7d8e9f0a1b2c3d4e5f60718293a4|158.0|284.0|1.6875|1.6875",
        u"IMobileModule.registerSpotFullScreen|34816|271828|161803",
        u"NendInterstitialModule.createNADInterstitial|8c1f3e5a7b9d0f2e4c6a8b0d1f3e5a7c9b1d3f50|314159",
        u"GameFeadModule.initAd|1.6875|1.6875",
        u"GameFeadModule.createIcon",
        u"GameFeadModule.createMenuIcon",
        // Shown: the AmoAd bridge takes "hidden", so it is told false.
        u"AmoAdPlugin.bannerHidden|false",
        u"AdStirPlugin.bannerHidden|true",
        u"GameFeadModule.iconHidden|true",
        u"GameFeadModule.iconMenuHidden|true",
        u"NendInterstitialModule.showNADInterstitialView",
        u"IMobileModule.show|161803",
        u"AmoAdPlugin.bannerUpdate|62056d310111552c7e8c1b4a9d4e2f0b3c6a7d8e9f0a1b2c3d4e5f60718293a4",
        u"GameFeadModule.stop",
        u"GameFeadModule.restart",
    };
    EXPECT_EQ(drainCalls(vm_), expected);
}

TEST_F(JniHostTest, AnAdCallWhoseTextsDoNotFitItsSignatureIsNotMade) {
    // createBanner takes a text and a whole number, so "one" cannot be converted; bannerHidden
    // takes one flag but gets two. The host has to check this itself, since a JNI call with
    // variable arguments does not convert texts to fit the descriptor.
    host_->adNetwork("AdStirPlugin", "createBanner", {"MEDIA-5f3a9c21", "one"});
    host_->adNetwork("AdStirPlugin", "bannerHidden", {"true", "false"});
    host_->adNetwork("AdStirPlugin", "noSuchMethod", {});
    EXPECT_TRUE(drainCalls(vm_).empty());
}

TEST_F(JniHostTest, TheHostsTwoCallbacksFromAJavaThreadEarnTheBonusAndEndTheLoop) {
    // Clears the flag on disk too, so a true read from the file at the end can come only from this
    // test's callback.
    SaveKeys::bonusEarned().set(false);
    world_.store().flush();
    JNIEnv* env = jnitest::envOf(vm_);
    jclass driver = env->FindClass(jnitest::kDriver);
    env->CallStaticVoidMethod(driver, env->GetStaticMethodID(driver, "reportFromJavaThread", "()V"));
    ASSERT_FALSE(jnitest::threw(env));
    env->DeleteLocalRef(driver);
    EXPECT_FALSE(SaveKeys::bonusEarned().get()) << "a host thread must not write the store itself";
    EXPECT_FALSE(world_.stage().hasEnded());

    // The next frame on the game's thread carries both out.
    engine::Engine::current().runHandedOver();
    EXPECT_TRUE(SaveKeys::bonusEarned().get());
    // Opens the file a second time: the running store's own value could be true before anything
    // was written out.
    auto reader = engine::KeyValueStore::open(world_.storeFile(), 1'000'000);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->getBool(SaveKeys::bonusEarned().key())) << "the finished share must be on disk";
    EXPECT_TRUE(world_.stage().hasEnded());
}

TEST_F(JniHostTest, CallsFromAThreadJavaHasNotSeenAttachItAndArrive) {
    // A std::thread has no JNIEnv until it is attached to the JVM, so the host has to attach it
    // before calling Java. Joining first makes sure the line is recorded before the drain.
    std::thread worker([] { GameLauncher::line("別のスレッドから"); });
    worker.join();
    EXPECT_EQ(drainCalls(vm_), std::vector<std::u16string>{u"Pomerel.line|別のスレッドから"});
}

TEST_F(JniHostTest, ManyCallsLeaveNoLocalReferencesBehind) {
    // The JVM runs with its checks on and warns when a native frame holds
    // more local references than it asked room for.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // This thread does not return to Java between the calls, so nothing frees local references on
    // the host's behalf: one left per call would pile up to hundreds.
    for (int i = 0; i < 200; ++i) {
        GameLauncher::twitter("ひとこと", true, i);
        LocalNotification::show("お知らせ", i, 1);
        (void)GameLauncher::getVersionNnmber();
    }
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find("local ref"), std::string::npos) << out;
    // 200 rounds of three calls. Without this count the quiet log would also fit calls that were
    // not made.
    EXPECT_EQ(drainCalls(vm_).size(), 600u);
}

TEST_F(JniHostTest, AHostWithoutItsClassesDoesNothingAndSaysSoOnce) {
    // Capturing starts before the host is built, so the message is caught whether the classes are
    // looked up in the constructor or at the first call.
    testing::internal::CaptureStderr();
    platform::JniHost absent(vm_, "com/kestwick/absent");
    platform::Host::set(&absent);  // the fixture puts the library's back
    for (int i = 0; i < 3; ++i) {
        GameLauncher::launchUrl("https://example.com/");
        GameLauncher::twitter("テキスト", true, 1);
        EXPECT_EQ(GameLauncher::getVersionNnmber(), "");
        AdManager ads;
        ads.initAd();
        ads.bannerAdHidden(true);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(drainCalls(vm_).empty());
    std::size_t hostLines = 0;
    // Each search starts one character past the last hit, so repeated messages are counted. Three
    // rounds with several calls to the missing class must still give one.
    for (std::size_t at = log.find("class com/kestwick/absent/Pomerel not found"); at != std::string::npos;
         at = log.find("class com/kestwick/absent/Pomerel not found", at + 1))
        ++hostLines;
    EXPECT_EQ(hostLines, 1u) << log;
    EXPECT_NE(log.find("class com/kestwick/absent/AdStirPlugin not found"), std::string::npos) << log;
}

TEST_F(JniHostTest, AMissingOrMistypedMethodDoesNothingAndTheOthersStillWork) {
    platform::JniHost partial(vm_, "com/kestwick/partial");
    platform::Host::set(&partial);
    testing::internal::CaptureStderr();
    GameLauncher::twitter("届かない", true, 1);
    GameLauncher::twitter("届かない", true, 1);
    LocalNotification::cancel(2);  // the host takes a String here: not the method we call
    EXPECT_EQ(GameLauncher::getVersionNnmber(), "");
    GameLauncher::launchUrl("https://example.com/");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(drainCalls(vm_), std::vector<std::u16string>{u"partial.launchUrl|https://example.com/"});
    // The descriptor reads as a text, a boolean and an int, returning nothing. JNI looks a method
    // up by name and descriptor together, which is why the mistyped cancel counts as missing too.
    const std::string missing = "method com/kestwick/partial/Pomerel.twitter(Ljava/lang/String;ZI)V not found";
    const std::size_t first = log.find(missing);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(missing, first + 1), std::string::npos) << "logged once: " << log;
}

TEST_F(JniHostTest, AJavaExceptionIsClearedAndTheNextCallWorks) {
    JNIEnv* env = jnitest::envOf(vm_);
    jclass driver = env->FindClass(jnitest::kDriver);
    env->CallStaticVoidMethod(driver, env->GetStaticMethodID(driver, "throwAtTheNextHostCall", "()V"));
    ASSERT_FALSE(jnitest::threw(env));
    env->DeleteLocalRef(driver);
    testing::internal::CaptureStderr();
    // A pending exception makes nearly all further JNI calls invalid, so the host must clear it
    // before returning, or the second call below could not arrive.
    GameLauncher::line("届かない");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Pomerel.line(Ljava/lang/String;)V threw"), std::string::npos) << log;
    GameLauncher::line("その後");
    EXPECT_EQ(drainCalls(vm_), std::vector<std::u16string>{u"Pomerel.line|その後"});
}

}  // namespace
