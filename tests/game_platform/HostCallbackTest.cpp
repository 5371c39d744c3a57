// The host's two callbacks: a finished share earns the bonus stage and is on
// disk at once, from whatever thread it arrives; the host can end the game.
#include "support/ShellFixture.h"
#include "support/TestFiles.h"
#include "platform/GameLauncher.h"

#include <thread>

namespace {

using shelltest::ShellTest;

TEST_F(ShellTest, ShareFinishedOnAnotherThreadWritesAndFlushes) {
    shelltest::ScratchFolder folder;
    runtime_.reset();
    runtime_ = makeRuntime(folder.path());
    ASSERT_NE(runtime_, nullptr);
    store().setBool("OEDS", false);
    store().flush();

    // The game keeps writing on its own thread while the host calls in.
    std::thread host([] { GameLauncher::onHostSocialFinished(); });
    for (int i = 0; i < 200; ++i) {
        store().setInt("RTYI", i);
        store().flush();
    }
    host.join();

    EXPECT_TRUE(store().getBool("OEDS"));
    auto reader = engine::KeyValueStore::open(folder.path() / GameApp::settings().storeFileName, shelltest::kClockStart,
                                              GameApp::settings().storeApplicationId);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->getBool("OEDS")) << "the share must be on disk, not only in memory";
    EXPECT_EQ(reader->getInt("RTYI"), 199);
    reader.reset();
    runtime_.reset();
}

TEST_F(ShellTest, ShareFinishedTwiceStaysEarned) {
    GameLauncher::onHostSocialFinished();
    GameLauncher::onHostSocialFinished();
    EXPECT_TRUE(store().getBool("OEDS"));
}

TEST_F(ShellTest, AppFinishedEndsTheMainLoop) {
    EXPECT_FALSE(stage().hasEnded());
    GameLauncher::onHostAppFinished();
    EXPECT_TRUE(stage().hasEnded());
}

}  // namespace
