// The menu's screens as a player reaches them in the built game: a first run
// through the opening and the help pages, then, from a game at form 3, every
// row of the menu and what its screen shows, read from the tree dumps.
#include "MenusRun.h"
#include "save/SaveKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace menusrun {
namespace {

// The title, the opening (skipped once its skip button shows) and the help
// pages, each dumped, leafed through by the arrows and closed on the last.
const char* const kFirstRun =
    "wait 3.2\ntap 320 480\n"
    "wait 1.2\ntap-node NarrationLayer/#3\nwait 0.6\n"
    "tree help_page_1.json\n"
    "tap-node HelpLayer/#1\nwait 0.6\ntap-node HelpLayer/#1\nwait 0.6\ntap-node HelpLayer/#1\nwait 0.6\n"
    "tree help_page_4.json\n"
    "tap-node HelpLayer/#2\nwait 2\ntree main.json\nstore first_run.json\n";

// From the title of a later run to the main scene, its story already read.
const char* const kStart = "wait 3.2\ntap 320 480\nwait 2.5\n";
// Goes after a script that has reached the main scene. It ends in a newline, so the next command
// can be joined on directly.
const char* const kOpenMenu = "tap-node @main_ui_menu.png\nwait 0.5\n";

// Compares whole strings, so a label such as "1 個" has to be one complete entry of the list, not
// part of a longer text.
bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The node tagged `tag` below `parent` is on screen.
bool shows(const DumpedNode& parent, int tag) {
    // Several nodes may carry the same tag, and one on screen is enough. With no such node the
    // loop finds nothing and the answer is false, so an expected false covers both a hidden node
    // and an absent one.
    for (const DumpedNode& node : tagged(parent, tag))
        if (node.onScreen) return true;
    return false;
}

// A data folder after a first run, then at form 3 with forms 1 to 3 reached
// and their stories read, one item owned, no ad dialog in the way.
class MenusRunTest : public ::testing::Test {
protected:
    // Runs before each test, so the first run is played anew for each of them. If it fails, the
    // assertion leaves SetUp before the jump to form 3, and googletest skips the test body.
    void SetUp() override {
        ASSERT_EQ(run.play(kFirstRun), 0) << run.errors();
        run.atFormThree();
    }
    MenusRun run;
};

TEST_F(MenusRunTest, AFirstRunShowsTheHelpPagesBetweenTheOpeningAndTheMainScene) {
    const engine::Value& first = run.json("help_page_1.json");
    // One scene in the dump means that the opening and the help lie as layers on the same scene,
    // not as scenes stacked on it.
    ASSERT_EQ(first["scenes"].asArray().size(), 1u);
    const DumpedNode help = onlyNode(first, "HelpLayer");
    EXPECT_TRUE(help.onScreen);
    EXPECT_FALSE(onlyNode(first, "NarrationLayer").onScreen);
    EXPECT_TRUE(shows(help, 1000)) << "the first dot is lit";
    EXPECT_FALSE(shows(help, 0)) << "no left arrow on the first page";
    EXPECT_TRUE(contains(imagesShown(help), "help/help_1.png"));

    // Three taps on the right arrow, tag 1, lie between the two dumps, so the lit dot moves from
    // 1000 to 1003. Dot tags are 999 plus the page number.
    const DumpedNode last = onlyNode(run.json("help_page_4.json"), "HelpLayer");
    EXPECT_TRUE(shows(last, 1003));
    EXPECT_FALSE(shows(last, 1000));
    EXPECT_FALSE(shows(last, 1)) << "no right arrow on the last page";
    EXPECT_TRUE(shows(last, 2)) << "the close button on the last page";

    const engine::Value& main = run.json("main.json");
    // The title must have been replaced, not kept underneath: the dump holds one GameScene and no
    // TitleScene.
    EXPECT_EQ(nodesOfClass(main, "GameScene").size(), 1u);
    EXPECT_TRUE(nodesOfClass(main, "TitleScene").empty());
}

TEST_F(MenusRunTest, TheMenuHasSevenRowsAndTheBookOpensOnTheCurrentForm) {
    // kStart is made a std::string first because two char pointers cannot be added. The script
    // opens the book at form 3, taps the left arrow twice (3, 2, 1), then opens the news from form
    // 1's page.
    const std::string script = std::string(kStart) + kOpenMenu + "tree menu.json\n" +
                               "tap-node @menu_btn_2.png\nwait 0.5\ntree book_now.json\n"
                               "tap-node BookLayer/#0\nwait 0.1\ntap-node BookLayer/#0\nwait 0.1\n"
                               "tree book_first.json\n"
                               "tap-node BookLayer/#3\nwait 0.5\ntree news.json\n"
                               "tap-node NewsLayer/#2\nwait 0.5\ntree after_news.json\n";
    // Fatal, because the dumps read below are written by this play.
    ASSERT_EQ(run.play(script), 0) << run.errors();

    const DumpedNode menu = onlyNode(run.json("menu.json"), "MenuLayer");
    EXPECT_TRUE(menu.onScreen);
    for (const char* row : {"menu_btn_1.png", "menu_btn_2.png", "menu_btn_3.png", "menu_btn_4.png", "menu_btn_5.png",
                            "menu_btn_6.png", "menu_btn_7.png"})
        EXPECT_TRUE(contains(imagesShown(menu), row)) << row;
    EXPECT_TRUE(shows(menu, 3)) << "the item row carries tag 3";

    const DumpedNode book = onlyNode(run.json("book_now.json"), "BookLayer");
    EXPECT_TRUE(book.onScreen);
    EXPECT_TRUE(contains(imagesShown(book), "character/character_03_1.png"));
    // 25 fits form 3 of 12 forms, just as the first evolution's card shows 16 for form 2 with the
    // fraction cut off.
    EXPECT_TRUE(contains(textsShown(book), "進行度 25％"));
    EXPECT_FALSE(shows(book, 1)) << "the current form is the last page";
    EXPECT_FALSE(onlyNode(run.json("book_now.json"), "MenuLayer").onScreen);

    const DumpedNode first = onlyNode(run.json("book_first.json"), "BookLayer");
    EXPECT_TRUE(contains(imagesShown(first), "character/character_01_1.png"));
    EXPECT_FALSE(shows(first, 0)) << "no left arrow on the first page";
    EXPECT_TRUE(shows(first, 1));

    const engine::Value& newsTree = run.json("news.json");
    EXPECT_FALSE(onlyNode(newsTree, "BookLayer").onScreen);
    const DumpedNode news = onlyNode(newsTree, "NewsLayer");
    EXPECT_TRUE(news.onScreen);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The size counts bytes: in UTF-8 a kana or common kanji takes three, so 14 of them (42 bytes)
    // already pass 40. The flag stays true once one text qualifies.
    bool longText = false;
    for (const std::string& text : textsShown(news))
        longText = longText || (text.rfind("\n\n", 0) == 0 && text.size() > 40);
    EXPECT_TRUE(longText) << "form 1's whole news on the card";
    // A missing left arrow shows that the news took over the book's page, form 1, and did not open
    // on the current form 3.
    EXPECT_FALSE(shows(news, 0)) << "form 1 is the first news page";

    const engine::Value& after = run.json("after_news.json");
    EXPECT_FALSE(onlyNode(after, "NewsLayer").onScreen);
    EXPECT_FALSE(onlyNode(after, "BookLayer").onScreen) << "the news returns to the main scene";
}

TEST_F(MenusRunTest, TheAlbumUnlocksTheEndingsSeenAndReplaysThem) {
    // No ending has been seen in this first play, so all four rows must show their "off" images.
    const std::string before = std::string(kStart) + kOpenMenu + "tap-node @menu_btn_1.png\nwait 0.5\n" +
                               "tree album_locked.json\ntap-node AlbumLayer/#2\nwait 0.5\ntree album_closed.json\n";
    ASSERT_EQ(run.play(before), 0) << run.errors();
    const DumpedNode locked = onlyNode(run.json("album_locked.json"), "AlbumLayer");
    EXPECT_TRUE(locked.onScreen);
    for (const char* row : {"end1off.png", "end2off.png", "end3off.png", "end4off.png"})
        EXPECT_TRUE(contains(imagesShown(locked), row)) << row;
    EXPECT_FALSE(onlyNode(run.json("album_closed.json"), "AlbumLayer").onScreen);

    // The ending of form 10 seen since.
    run.setBool(SaveKeys::endingSeen(10).key(), true);
    // A second play from the title, so the flag set between the plays is read from the store. No
    // skip tap is sent: the 90 s wait has to outlast the narration, which then closes by itself
    // and takes the album with it.
    const std::string after = std::string(kStart) + kOpenMenu + "tap-node @menu_btn_1.png\nwait 0.5\n" +
                              "tree album_one.json\ntap-node AlbumLayer/#1000\nwait 1\ntree replay.json\n"
                              "wait 90\ntree replayed.json\n";
    ASSERT_EQ(run.play(after), 0) << run.errors();
    const DumpedNode one = onlyNode(run.json("album_one.json"), "AlbumLayer");
    // Form 10 belongs to the first row. The other three staying off shows that each ending is
    // unlocked by its own flag.
    for (const char* row : {"end1on.png", "end2off.png", "end3off.png", "end4off.png"})
        EXPECT_TRUE(contains(imagesShown(one), row)) << row;
    const engine::Value& replay = run.json("replay.json");
    EXPECT_TRUE(onlyNode(replay, "NarrationLayer").onScreen) << "the ending's narration plays over the album";
    const engine::Value& replayed = run.json("replayed.json");
    EXPECT_FALSE(onlyNode(replayed, "NarrationLayer").onScreen);
    EXPECT_FALSE(onlyNode(replayed, "AlbumLayer").onScreen) << "the album closes with its narration";
}

TEST_F(MenusRunTest, HelpPagesTurnByArrowsAndBySwipesOfMoreThanFiftyPoints) {
    // The drags go left by 50, 51 and 580 points. 50 leaves the page as it is, 51 turns it, and
    // 580 still turns just one page, so the lit dot goes 1001, 1001, 1002, 1003.
    const std::string script = std::string(kStart) + kOpenMenu + "tap-node @menu_btn_4.png\nwait 0.5\n" +
                               "tree help_0.json\n"
                               "tap-node HelpLayer/#1\nwait 0.6\ntree help_arrow.json\n"
                               "drag 400 600 350 600 0.2\nwait 0.4\ntree help_50.json\n"
                               "drag 400 600 349 600 0.2\nwait 0.4\ntree help_51.json\n"
                               "drag 600 600 20 600 0.2\nwait 0.4\ntree help_long.json\n"
                               "tap-node HelpLayer/#2\nwait 0.2\ntree help_closed.json\n";
    ASSERT_EQ(run.play(script), 0) << run.errors();
    const struct {
        const char* file;
        int litDot;
    } steps[] = {{"help_0.json", 1000}, {"help_arrow.json", 1001}, {"help_50.json", 1001},
                 {"help_51.json", 1002}, {"help_long.json", 1003}};
    for (const auto& step : steps) {
        const DumpedNode help = onlyNode(run.json(step.file), "HelpLayer");
        EXPECT_TRUE(help.onScreen) << step.file;
        // All four dots are compared, so a step fails if its own dot is dark or if another is lit
        // as well.
        for (int dot = 1000; dot < 1004; ++dot)
            EXPECT_EQ(shows(help, dot), dot == step.litDot) << step.file << " dot " << dot;
    }
    EXPECT_FALSE(onlyNode(run.json("help_closed.json"), "HelpLayer").onScreen);
}

TEST_F(MenusRunTest, TheTermsScrollWithinTheirText) {
    // y grows upwards here: 300 to 100 drags down, against the top limit, and 100 to 400 drags up
    // by 300.
    std::string script = std::string(kStart) + kOpenMenu + "tap-node @menu_btn_3.png\nwait 0.5\n" +
                         "drag 320 300 320 100 0.2\ntree terms_top.json\n"
                         "drag 320 100 320 400 0.2\ntree terms_scrolled.json\n";
    for (int i = 0; i < 8; ++i) script += "drag 320 100 320 900 0.2\n";
    script += "tree terms_end.json\ntap-node AgreementLayer/#0\nwait 0.5\ntree terms_closed.json\n";
    ASSERT_EQ(run.play(script), 0) << run.errors();

    // The offset is the y of the first child of class "Layer". ASSERT macros cannot be used where
    // a value is returned, so a missing column is recorded with ADD_FAILURE, and -1 then fails the
    // comparisons below too.
    auto scroll = [&](const char* file) {
        const DumpedNode terms = onlyNode(run.json(file), "AgreementLayer");
        EXPECT_TRUE(terms.onScreen) << file;
        for (const engine::Value& child : terms["children"].asArray())
            if (child["class"].asString() == "Layer") return child["y"].asReal();
        ADD_FAILURE() << "no text column in " << file;
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(scroll("terms_top.json"), 0) << "dragging down at the top stays at the top";
    EXPECT_DOUBLE_EQ(scroll("terms_scrolled.json"), 300);
    const double end = scroll("terms_end.json");
    EXPECT_GT(end, 300);
    // Eight drags of 800 points would add 6400 to the 300 already scrolled. An end below 6400
    // shows that the column was held back.
    EXPECT_LT(end, 8 * 800) << "the column stops at its end";
    EXPECT_FALSE(onlyNode(run.json("terms_closed.json"), "AgreementLayer").onScreen);
}

TEST_F(MenusRunTest, TheStoreRowOpensTheStorePageAndTheItemRowLeadsToTheBonusStage) {
    // The menu is opened a second time without a restart, so the store row has to leave the main
    // scene ready for taps. The host calls are dumped before that.
    const std::string script = std::string(kStart) + kOpenMenu + "tap-node @menu_btn_5.png\nwait 0.5\n" +
                               "host host.json\n" + kOpenMenu + "tap-node @menu_btn_7.png\nwait 0.5\n" +
                               "tree item.json\ntap-node @btn_l_on.png\nwait 3\ntree bonus.json\nstore store.json\n";
    ASSERT_EQ(run.play(script), 0) << run.errors();

    const engine::Value& calls = run.json("host.json");
    std::vector<std::string> urls;
    for (const engine::Value& call : calls.asArray())
        if (call["call"].asString() == "launchUrl") urls.push_back(call["args"].at(0).asString());
    // Other host calls are filtered out above. This must be fatal, since urls[0] is read next and
    // would be out of range in an empty list.
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].rfind("https://", 0), 0u) << urls[0];
    EXPECT_NE(urls[0].find("/store/apps/details?id=com.kestwick.pomerel"), std::string::npos) << urls[0];

    const engine::Value& item = run.json("item.json");
    EXPECT_TRUE(onlyNode(item, "ItemLayer").onScreen);
    EXPECT_TRUE(contains(textsShown(onlyNode(item, "ItemLayer")), "1 個"));
    EXPECT_FALSE(onlyNode(item, "MenuLayer").onScreen);

    EXPECT_EQ(nodesOfClass(run.json("bonus.json"), "BonusScene").size(), 1u) << "the item bought a bonus stage";
    // The fixture's single item, shown as "1 個" above, is spent: the count saved after the bonus
    // stage opens is 0.
    EXPECT_EQ(run.json("store.json")[SaveKeys::items().key()]["value"].asInt(), 0);
}

}  // namespace
}  // namespace menusrun
