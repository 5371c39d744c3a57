// The share dialog on its own scene: which share row shows after the last
// bonus stage (and after a clock set back), what LINE and Twitter send to the
// host, which of them earns the bonus stage, and its close.
#include "support/MainWorld.h"

#include "dialogs/ShareLayer.h"
#include "platform/GameLauncher.h"
#include "save/SaveKeys.h"

namespace main_test {
namespace {

using namespace std::chrono_literals;

// The dialog runs alone in a fresh World. Tests set the saved keys first, since open() picks the
// row from them, then press a button of that row and read the host's recorded calls, the
// bonusEarned key and the world's events.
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
        // If row A is hidden, row B is taken without asking whether it shows. LINE exists only in
        // row A, so pressing it after a recent bonus stage fails at the null check below.
        engine::Menu* row = share->rowA()->isVisible() ? share->rowA() : share->rowB();
        engine::Node* button = row->childByTag(tag);
        ASSERT_NE(button, nullptr);
        world.tapNode(*button);
        world.step();
    }
    // Returns copies in call order, so the tests can compare the number and the exact arguments of
    // the calls.
    std::vector<platform::HostCall> callsNamed(const std::string& name) {
        std::vector<platform::HostCall> out;
        for (const auto& call : world.host().calls())
            if (call.name == name) out.push_back(call);
        return out;
    }

    World world;
    ShareLayer* share = nullptr;
};

// lastBonusFromNow is added to the world's clock: negative is past, positive is ahead. It is
// ignored when written is false.
struct RowCase {
    const char* name;
    bool written;
    engine::Seconds lastBonusFromNow;
    bool lineOffered;
};

class ShareRows : public ShareDialogTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ShareRows, LineIsOfferedOnlyMoreThanNineHundredSecondsAfterTheLastBonusStage) {
    const RowCase& row = GetParam();
    // In the NeverWritten row the key stays untouched, and that must offer LINE.
    if (row.written) SaveKeys::lastBonusStart().set(world.now() + row.lastBonusFromNow);
    open();
    EXPECT_EQ(share->rowA()->isVisible(), row.lineOffered);
    EXPECT_EQ(share->rowB()->isVisible(), !row.lineOffered);
    // The rows differ in LINE alone; Twitter is in both.
    EXPECT_NE(share->rowA()->childByTag(ShareLayer::kLineTag), nullptr);
    EXPECT_NE(share->rowA()->childByTag(ShareLayer::kTwitterTag), nullptr);
    EXPECT_EQ(share->rowB()->childByTag(ShareLayer::kLineTag), nullptr);
    EXPECT_NE(share->rowB()->childByTag(ShareLayer::kTwitterTag), nullptr);
}

// The limit is strict: exactly 900 s ago still gives row B, and 901 s gives row A.
INSTANTIATE_TEST_SUITE_P(
    LastBonus, ShareRows,
    ::testing::Values(RowCase{"NeverWritten", false, 0s, true}, RowCase{"ExactlyNineHundredAgo", true, -900s, false},
                      RowCase{"NineHundredAndOneAgo", true, -901s, true}, RowCase{"JustNow", true, 0s, false},
                      // A clock set back: the stage "began" in the future.
                      RowCase{"AnHourAhead", true, 3600s, false}),
    [](const ::testing::TestParamInfo<RowCase>& param) { return std::string(param.param.name); });

TEST_F(ShareDialogTest, ALastBonusTimeAheadOfTheClockIsTakenAsNowSoLineReturnsWithinNineHundredSeconds) {
    const engine::UnixTime now = world.now();
    // A full day ahead. Kept as it is, this time would hold LINE back for a day and 900 s.
    SaveKeys::lastBonusStart().set(now + 86400s);
    open();
    // open() itself writes the corrected time back to the key.
    EXPECT_EQ(SaveKeys::lastBonusStart().get(), now);
    EXPECT_FALSE(share->rowA()->isVisible());
    world.press(share->closeMenu());
    world.stepSeconds(0.3);
    // 901 s after the corrected time, so just past the limit.
    world.clock().set(now + 901s);
    open();
    EXPECT_TRUE(share->rowA()->isVisible());
}

TEST_F(ShareDialogTest, LineEarnsTheStageAtOnceAndKeepsTheDialogOpen) {
    open();
    press(ShareLayer::kLineTag);
    EXPECT_TRUE(SaveKeys::bonusEarned().get());
    // The second press shows that the first did not lock the row. The stage is earned without any
    // answer from the host.
    press(ShareLayer::kLineTag);
    const auto lines = callsNamed("line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].args, (std::vector<std::string>{"line text"}));
    EXPECT_TRUE(share->isVisible());
    EXPECT_TRUE(share->rowA()->isEnabled());
    EXPECT_EQ(world.count("CLOSESHARE"), 0);
}

TEST_F(ShareDialogTest, TwitterSendsItsTextWithALineFeedAndTheFormAndWaitsForTheHost) {
    SaveKeys::form().set(7);
    // A bonus stage starting now brings up row B, so Twitter is tested from the row without LINE.
    SaveKeys::lastBonusStart().set(world.now());
    open();
    press(ShareLayer::kTwitterTag);
    const auto tweets = callsNamed("twitter");
    ASSERT_EQ(tweets.size(), 1u);
    // The form goes along as text, here "7".
    EXPECT_EQ(tweets[0].args, (std::vector<std::string>{"tweet text\n", "true", "7"}));
    EXPECT_FALSE(SaveKeys::bonusEarned().get());
    // Stands in for the host's report that the post is done. Until it arrives the stage is not
    // earned.
    GameLauncher::onHostSocialFinished();
    EXPECT_TRUE(SaveKeys::bonusEarned().get());
    EXPECT_TRUE(share->isVisible());
}

TEST_F(ShareDialogTest, CloseHidesAndPostsCloseShareTwoTenthsOfASecondLater) {
    open();
    EXPECT_TRUE(share->closeMenu()->isEnabled());
    world.resetFrames();
    world.press(share->closeMenu());
    // Both rows are locked, the hidden one as well.
    EXPECT_FALSE(share->rowA()->isEnabled());
    EXPECT_FALSE(share->rowB()->isEnabled());
    world.stepSeconds(0.5);
    EXPECT_FALSE(share->isVisible());
    EXPECT_EQ(world.firstFrameOf("CLOSESHARE"), framesOf(0.2));
    EXPECT_FALSE(SaveKeys::bonusEarned().get());
}

TEST_F(ShareDialogTest, WhileShownTheBannersAndIconsAreHiddenEveryFrame) {
    open();
    // Three frames in a row, because a single hiding at the opening would not keep the ads down.
    for (int frame = 0; frame < 3; ++frame) expectAdsTakenDownNextFrame(world);
}

}  // namespace
}  // namespace main_test
