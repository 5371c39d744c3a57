// The share dialog on its own scene: which share row shows after the last
// bonus stage (and after a clock set back), what LINE and Twitter send to the
// host, which of them earns the bonus stage, and its close.
#include "support/MainWorld.h"

#include "dialogs/ShareLayer.h"
#include "platform/GameLauncher.h"

namespace main_test {
namespace {

class ShareDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        share = runAlone(world, ShareLayer::create());
        ASSERT_NE(share, nullptr);
    }
    void open() {
        share->open();
        world.step();
    }
    // Presses the button tagged `tag` in the row that shows.
    void press(int tag) {
        engine::Menu* row = share->rowA()->isVisible() ? share->rowA() : share->rowB();
        engine::Node* button = row->childByTag(tag);
        ASSERT_NE(button, nullptr);
        world.tapNode(*button);
        world.step();
    }
    std::vector<platform::HostCall> callsNamed(const std::string& name) {
        std::vector<platform::HostCall> out;
        for (const auto& call : world.host().calls())
            if (call.name == name) out.push_back(call);
        return out;
    }

    World world;
    ShareLayer* share = nullptr;
};

struct RowCase {
    const char* name;
    bool written;
    engine::UnixTime lastBonusFromNow;
    bool lineOffered;
};

class ShareRows : public ShareDialogTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ShareRows, LineIsOfferedOnlyMoreThanNineHundredSecondsAfterTheLastBonusStage) {
    const RowCase& row = GetParam();
    if (row.written) world.store().setInt("O344", world.now() + row.lastBonusFromNow);
    open();
    EXPECT_EQ(share->rowA()->isVisible(), row.lineOffered);
    EXPECT_EQ(share->rowB()->isVisible(), !row.lineOffered);
    EXPECT_NE(share->rowA()->childByTag(ShareLayer::kLineTag), nullptr);
    EXPECT_NE(share->rowA()->childByTag(ShareLayer::kTwitterTag), nullptr);
    EXPECT_EQ(share->rowB()->childByTag(ShareLayer::kLineTag), nullptr);
    EXPECT_NE(share->rowB()->childByTag(ShareLayer::kTwitterTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    LastBonus, ShareRows,
    ::testing::Values(RowCase{"NeverWritten", false, 0, true}, RowCase{"ExactlyNineHundredAgo", true, -900, false},
                      RowCase{"NineHundredAndOneAgo", true, -901, true}, RowCase{"JustNow", true, 0, false},
                      // A clock set back: the stage "began" in the future.
                      RowCase{"AnHourAhead", true, 3600, false}),
    [](const ::testing::TestParamInfo<RowCase>& param) { return std::string(param.param.name); });

TEST_F(ShareDialogTest, ALastBonusTimeAheadOfTheClockIsTakenAsNowSoLineReturnsWithinNineHundredSeconds) {
    const engine::UnixTime now = world.now();
    world.store().setInt("O344", now + 86400);
    open();
    EXPECT_EQ(world.store().getInt("O344"), now);
    EXPECT_FALSE(share->rowA()->isVisible());
    world.press(share->closeMenu());
    world.stepSeconds(0.3);
    world.clock().set(now + 901);
    open();
    EXPECT_TRUE(share->rowA()->isVisible());
}

TEST_F(ShareDialogTest, LineEarnsTheStageAtOnceAndKeepsTheDialogOpen) {
    open();
    press(ShareLayer::kLineTag);
    EXPECT_TRUE(world.store().getBool("OEDS"));
    press(ShareLayer::kLineTag);
    const auto lines = callsNamed("line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].args, (std::vector<std::string>{"line text"}));
    EXPECT_TRUE(share->isVisible());
    EXPECT_TRUE(share->rowA()->isEnabled());
    EXPECT_EQ(world.count("CLOSESHARE"), 0);
}

TEST_F(ShareDialogTest, TwitterSendsItsTextWithALineFeedAndTheFormAndWaitsForTheHost) {
    world.store().setInt("O7ES", 7);
    world.store().setInt("O344", world.now());
    open();
    press(ShareLayer::kTwitterTag);
    const auto tweets = callsNamed("twitter");
    ASSERT_EQ(tweets.size(), 1u);
    EXPECT_EQ(tweets[0].args, (std::vector<std::string>{"tweet text\n", "true", "7"}));
    EXPECT_FALSE(world.store().getBool("OEDS"));
    GameLauncher::onHostSocialFinished();
    EXPECT_TRUE(world.store().getBool("OEDS"));
    EXPECT_TRUE(share->isVisible());
}

TEST_F(ShareDialogTest, CloseHidesAndPostsCloseShareTwoTenthsOfASecondLater) {
    open();
    EXPECT_TRUE(share->closeMenu()->isEnabled());
    world.resetFrames();
    world.press(share->closeMenu());
    EXPECT_FALSE(share->rowA()->isEnabled());
    EXPECT_FALSE(share->rowB()->isEnabled());
    world.stepSeconds(0.5);
    EXPECT_FALSE(share->isVisible());
    EXPECT_EQ(world.firstFrameOf("CLOSESHARE"), framesOf(0.2));
    EXPECT_FALSE(world.store().getBool("OEDS"));
}

TEST_F(ShareDialogTest, WhileShownTheBannersAndIconsAreHiddenEveryFrame) {
    open();
    for (int frame = 0; frame < 3; ++frame) expectAdsTakenDownNextFrame(world);
}

}  // namespace
}  // namespace main_test
