// A save that fails is shown to the player: the notice "保存できません" and
// why, in plain Japanese, stays above every scene until a save succeeds again; a browser that
// could not be started is said for a few seconds.
#include "shell/GameApp.h"
#include "overlays/BrowserNoticeLayer.h"
#include "overlays/NoticeLayer.h"
#include "overlays/SaveNoticeLayer.h"
#include "platform/GameLauncher.h"
#include "support/ShellFixture.h"
#include "support/TestFiles.h"
#include "save/SaveKeys.h"
#include "app/GameWords.h"

#include "engine/scene/Label.h"

#include <sqlite3.h>

#include <thread>

namespace {

using shelltest::ShellTest;

engine::Label* noticeLabel(engine::Node* notice) {
    for (engine::Node* child : notice->children()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
    }
    return nullptr;
}

TEST_F(ShellTest, TheNoticeShowsWhileSavesFailAndGoesOnceOneSucceeds) {
    shelltest::ScratchFolder folder;
    runtime_.reset();
    runtime_ = makeRuntime(folder.path());
    ASSERT_NE(runtime_, nullptr);
    GameApp app;
    ASSERT_TRUE(app.onLaunched());
    auto* notices = dynamic_cast<NoticeLayer*>(stage().overlay());
    ASSERT_NE(notices, nullptr);
    engine::Node* notice = &notices->saveNotice();
    stepSeconds(0.1f);
    EXPECT_FALSE(notice->isVisible());

    // Another program holds the write lock: the next save cannot be written.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / GameApp::settings().storeFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    SaveKeys::items().set(4);
    testing::internal::CaptureStderr();
    store().flush();
    testing::internal::GetCapturedStderr();
    stepSeconds(0.1f);
    EXPECT_TRUE(notice->isVisible());
    engine::Label* label = noticeLabel(notice);
    ASSERT_NE(label, nullptr);
    // In the player's words, never SQLite's ("database is locked").
    EXPECT_EQ(label->text(), "保存できません（書き込みに失敗しました）");
    EXPECT_EQ(SaveKeys::items().get(), 4) << "play goes on with what was written";

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    testing::internal::CaptureStderr();
    store().flush();
    testing::internal::GetCapturedStderr();
    stepSeconds(0.1f);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(ShellTest, ABrowserThatCannotBeStartedIsSaidForAFewSecondsAtTheFoot) {
    GameApp app;
    ASSERT_TRUE(app.onLaunched());
    auto* notices = dynamic_cast<NoticeLayer*>(stage().overlay());
    ASSERT_NE(notices, nullptr);
    BrowserNoticeLayer& notice = notices->browserNotice();
    stepSeconds(0.1f);
    EXPECT_FALSE(notice.isVisible());

    // The host may report it from its own thread; the notice hears it on the next frame.
    std::thread([] { GameLauncher::onHostCouldNotOpenBrowser(); }).join();
    stepSeconds(0.1f);
    EXPECT_TRUE(notice.isVisible());
    engine::Label* label = noticeLabel(&notice);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "ブラウザを開けませんでした");
    EXPECT_LT(notice.position().y, 100) << "at the foot of the screen, below every button";
    stepSeconds(BrowserNoticeLayer::kSeconds - 0.5f);
    EXPECT_TRUE(notice.isVisible());
    stepSeconds(1.0f);
    EXPECT_FALSE(notice.isVisible()) << "gone after a few seconds";
}

TEST_F(ShellTest, EachKindOfFailureIsSaidInPlainJapanese) {
    GameApp app;
    ASSERT_TRUE(app.onLaunched());
    const engine::Value words = GameWords::load();
    const std::pair<engine::SaveFailureKind, const char*> kinds[] = {
        {engine::SaveFailureKind::diskFull, "保存できません（空き容量が足りません）"},
        {engine::SaveFailureKind::noPermission, "保存できません（書き込みが許可されていません）"},
        {engine::SaveFailureKind::damaged, "保存できません（保存ファイルが壊れています）"},
        {engine::SaveFailureKind::other, "保存できません（書き込みに失敗しました）"},
    };
    for (const auto& [kind, text] : kinds) {
        const std::string notice = SaveNoticeLayer::noticeText(words, kind);
        EXPECT_EQ(notice, text);
        for (const char c : notice) EXPECT_FALSE(c >= 'A' && c <= 'z') << notice << ": no English";
    }
}

}  // namespace
