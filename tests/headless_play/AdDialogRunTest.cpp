// The built game from a fresh store to the ad dialog and back: three menu
// visits (the menu opened and closed), the ad dialog on the next idle frame,
// its web button to the web page, the page's back button, the dialog's close
// button, and play again; the ad slots' host calls in the order they come,
// and the web page's log line.
#include "PlayRun.h"

#include "support/PlayScript.h"
#include "platform/WebPage.h"

#include <gtest/gtest.h>

namespace play_test {
namespace {

struct SlotCall {
    std::string name;
    std::string arg;
    friend bool operator==(const SlotCall&, const SlotCall&) = default;
};

std::ostream& operator<<(std::ostream& out, const SlotCall& call) { return out << call.name << "(" << call.arg << ")"; }

TEST(AdDialogRun, ThreeMenuVisitsTheAdDialogItsWebPageAndBackToPlay) {
    const play_script::Content content{POMEREL_RESOURCES};
    ASSERT_TRUE(content.loaded()) << "the built lists are needed under " << POMEREL_RESOURCES;
    play_script::ScriptWriter writer(kClockStart);
    play_script::startFirstRun(writer);
    play_script::readStory(writer, content.pages(1));
    writer.wait(1.0);
    for (int visit = 0; visit < 3; ++visit) {
        writer.tapNode("@main_ui_menu.png");
        writer.wait(1.0);
        writer.tapNodeIfAny("MenuLayer/@pb_close.png");
        writer.wait(1.0);
    }
    writer.command("tree ad_dialog.json");
    writer.tapNode("AdLayer/@menu_btn_6.png");
    writer.wait(1.0);
    writer.command("tree web_page.json");
    writer.tapNode("WebLayer/TextButton");
    writer.wait(1.0);
    writer.command("tree back.json");
    writer.tapNode("AdLayer/@pb_close.png");
    writer.wait(2.0);
    writer.command("tree play.json");
    writer.command("host host.json");
    writer.command("quit");

    PlayRun run("ad_dialog");
    ASSERT_EQ(run.play(writer.text()), 0) << run.errors();

    const engine::Value dialog = run.json("ad_dialog.json");
    EXPECT_TRUE(shownInTree(dialog, "AdLayer")) << "the third visit brings the ad dialog";
    EXPECT_FALSE(shownInTree(dialog, "WebLayer"));
    const engine::Value page = run.json("web_page.json");
    EXPECT_TRUE(shownInTree(page, "WebLayer"));
    EXPECT_TRUE(shownInTree(page, "DesktopWebView"));
    const engine::Value back = run.json("back.json");
    EXPECT_TRUE(shownInTree(back, "AdLayer"));
    EXPECT_FALSE(shownInTree(back, "WebLayer")) << "back on the first page closes the web page";
    const engine::Value play = run.json("play.json");
    EXPECT_FALSE(shownInTree(play, "AdLayer"));
    EXPECT_TRUE(shownInTree(play, "CharacterLayer"));

    EXPECT_NE(run.errors().find(std::string("didFinishLoading... ") + webpage::address()), std::string::npos)
        << run.errors();

    // The slots' calls from the dialog's first frame on: everything under it
    // hidden and its menu icons shown; the icons away while the page covers
    // the dialog and back after it; then, the dialog closed, play's ads again.
    std::vector<SlotCall> slots;
    bool launched = false;
    const engine::Value calls = run.json("host.json");
    for (const engine::Value& call : calls.asArray()) {
        const std::string name = call["call"].asString();
        launched |= name == "launchUrl";
        if (name.ends_with("Hidden")) slots.push_back({name, call["args"].at(0).asString()});
    }
    const std::vector<SlotCall> expected = {
        {"GameFeadModule.iconHidden", "false"},     {"AdStirPlugin.bannerHidden", "false"},
        {"AmoAdPlugin.bannerHidden", "true"},       {"GameFeadModule.iconMenuHidden", "true"},
        {"GameFeadModule.iconMenuHidden", "false"}, {"GameFeadModule.iconMenuHidden", "true"},
        {"GameFeadModule.iconMenuHidden", "false"}, {"GameFeadModule.iconHidden", "true"},
        {"AdStirPlugin.bannerHidden", "true"},      {"AmoAdPlugin.bannerHidden", "false"},
    };
    ASSERT_GE(slots.size(), expected.size());
    EXPECT_EQ(std::vector<SlotCall>(slots.end() - static_cast<std::ptrdiff_t>(expected.size()), slots.end()),
              expected);
    EXPECT_FALSE(launched) << "nothing was opened in the browser";
}

}  // namespace
}  // namespace play_test
