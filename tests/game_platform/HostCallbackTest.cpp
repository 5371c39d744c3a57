// The host's two callbacks: a finished share earns the bonus stage and is on
// disk by the end of the next frame, from whatever thread it arrives, and
// the host can end the game. From another thread they are handed to the
// game's thread; once the game is ending they are dropped, never run on a
// store or stage that is going away.
#include "support/ShellFixture.h"
#include "support/TestFiles.h"
#include "platform/GameLauncher.h"
#include "save/SaveKeys.h"

#include <thread>

namespace {

using shelltest::ShellTest;

// A running game whose store is on disk, no bonus earned yet.
class HostCallbackOnDisk : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        runtime_.reset();
        runtime_ = makeRuntime(folder_.path());
        ASSERT_NE(runtime_, nullptr);
        SaveKeys::bonusEarned().set(false);
        store().flush();
    }
    // The store as the next start reads it.
    std::unique_ptr<engine::KeyValueStore> reopened() const {
        return engine::KeyValueStore::open(folder_.path() / GameApp::settings().storeFileName,
                                           shelltest::kClockStart.seconds(), GameApp::settings().storeApplicationId);
    }

    shelltest::ScratchFolder folder_;
};

TEST_F(HostCallbackOnDisk, ShareFinishedOnAnotherThreadIsOnDiskAfterTheNextFrame) {
    // The game keeps writing on its own thread while the host calls in.
    std::thread host([] { GameLauncher::onHostSocialFinished(); });
    for (int i = 0; i < 200; ++i) {
        SaveKeys::latestFoodReturn().set(engine::UnixTime{i});
        store().flush();
    }
    host.join();
    EXPECT_FALSE(SaveKeys::bonusEarned().get()) << "the host's thread must not write the store itself";
    runtime_->stepFrame();

    EXPECT_TRUE(SaveKeys::bonusEarned().get());
    auto reader = reopened();
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->getBool(SaveKeys::bonusEarned().key())) << "the share must be on disk, not only in memory";
    EXPECT_EQ(reader->getInt(SaveKeys::latestFoodReturn().key()), 199);
    reader.reset();
    runtime_.reset();
}

TEST_F(HostCallbackOnDisk, CallbacksWaitingWhenTheGameEndsAreDroppedAndLaterOnesIgnored) {
    std::thread host([] {
        GameLauncher::onHostSocialFinished();
        GameLauncher::onHostAppFinished();
    });
    host.join();
    runtime_.reset();  // the queued work never runs on the store going away

    testing::internal::CaptureStderr();
    std::thread late([] {
        GameLauncher::onHostSocialFinished();
        GameLauncher::onHostAppFinished();
    });
    late.join();
    GameLauncher::onHostSocialFinished();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("no engine"), std::string::npos) << said;

    auto reader = reopened();
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->getBool(SaveKeys::bonusEarned().key()));
}

TEST_F(ShellTest, ShareFinishedTwiceStaysEarned) {
    GameLauncher::onHostSocialFinished();
    GameLauncher::onHostSocialFinished();
    EXPECT_TRUE(SaveKeys::bonusEarned().get());
}

TEST_F(ShellTest, AppFinishedEndsTheMainLoop) {
    EXPECT_FALSE(stage().hasEnded());
    GameLauncher::onHostAppFinished();
    EXPECT_TRUE(stage().hasEnded());
}

}  // namespace
