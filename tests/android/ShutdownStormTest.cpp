// The host's callbacks during shutdown: Java threads report finished shares
// and ask the game to end without pause while games are started, played a
// few frames and taken down under them. Nothing aborts, no callback touches
// a store that is going away (the thread sanitizer build runs this too), and
// every store is left sound with the shares the game's thread took in.
#include "JvmWorld.h"

#include "engine/platform/Runtime.h"
#include "platform/NullHost.h"
#include "save/SaveKeys.h"

#include <string>

namespace {

constexpr int kRounds = 12;
constexpr int kStormThreads = 4;

// Calls a static method of the storm class; false when Java threw.
bool callStorm(JavaVM* vm, const char* method, const char* signature, jint count, jlong* made = nullptr) {
    JNIEnv* env = jnitest::envOf(vm);
    jclass storm = env->FindClass("com/kestwick/pomerel/CallbackStorm");
    if (!storm) return false;
    jmethodID id = env->GetStaticMethodID(storm, method, signature);
    if (made) {
        *made = env->CallStaticLongMethod(storm, id);
    } else {
        env->CallStaticVoidMethod(storm, id, count);
    }
    env->DeleteLocalRef(storm);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        return false;
    }
    return true;
}

TEST(ShutdownStorm, CallbacksWhileTheGameIsTakenDownAreDroppedNeverRunOnWhatIsGoing) {
    JavaVM* vm = jnitest::startJvm();
    ASSERT_NE(vm, nullptr);
    platform::NullHost host;
    platform::Host::set(&host);
    testsupport::ScratchFolder folder("pomerel-storm");

    ASSERT_TRUE(callStorm(vm, "start", "(I)V", kStormThreads));
    testing::internal::CaptureStderr();
    for (int round = 0; round < kRounds; ++round) {
        engine::RuntimeOptions options;
        options.headless = true;
        options.resources = folder.path();
        options.dataDir = folder.path() / ("round-" + std::to_string(round));
        std::string error;
        std::unique_ptr<engine::Runtime> runtime = engine::Runtime::create(options, &error);
        ASSERT_NE(runtime, nullptr) << error;
        // Most rounds play frames until a share handed over has been taken
        // in; every round is then taken down while the storm goes on.
        for (long frame = 0;
             round % 4 != 0 && !runtime->store().getBool(SaveKeys::bonusEarned().key()) && frame < 1'000'000; ++frame) {
            runtime->stepFrame();
        }
        runtime.reset();
    }
    jlong made = 0;
    ASSERT_TRUE(callStorm(vm, "stop", "()J", 0, &made));
    const std::string said = testing::internal::GetCapturedStderr();
    platform::Host::set(nullptr);
    EXPECT_GT(made, 0);
    EXPECT_EQ(said.find("no engine is running"), std::string::npos) << said;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto store = engine::KeyValueStore::open(folder.path() / ("round-" + std::to_string(round)) / "state.db", 0);
        ASSERT_NE(store, nullptr);
        // What the game's thread took in is on disk.
        if (round % 4 != 0) {
            EXPECT_TRUE(store->getBool(SaveKeys::bonusEarned().key()));
        }
    }
}

}  // namespace
