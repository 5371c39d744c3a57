// The game played without a mouse, in the built game: a first run through the
// opening and the help pages by Enter alone; every row of the menu reached
// and opened by Tab, the arrows and Enter, and closed again by keys; the terms
// scrolled by the wheel and the Page keys, the book's pages turned by the
// wheel; a food fed by the arrows and Enter; the controller's buttons doing
// the same. What each key did is read from the tree dumps: the focus ring
// (class FocusRing) and the dialogs on screen.
#include "MenusRun.h"
#include "save/SaveKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace menusrun {
namespace {

// The title's Enter, the opening's skip (the first key shows the ring on it,
// the second presses it), then the four help pages by Enter on the right
// arrow and, on the last page, on the close button the ring goes to.
const char* const kFirstRunByKeys =
    "wait 3.2\nkey return\n"
    "wait 1.5\nkey return\nkey return\nwait 0.8\n"
    "tree help_page_1.json\n"
    "key return\nwait 0.8\nkey return\nwait 0.8\nkey return\nwait 0.8\n"
    "tree help_page_4.json\n"
    "key return\nwait 2\ntree main.json\n";

// A later run: the title's Enter, then the main scene once its commands take input.
const char* const kStartByKeys = "wait 3.2\nkey return\nwait 2.5\n";
// Tab shows the ring on the first button (the charge), Tab again on the menu.
const char* const kOpenMenuByKeys = "key tab\nkey tab\nkey return\nwait 0.5\n";
// After a dialog the menu opened closes, the ring is back on the menu button
// once the main scene takes input again.
const char* const kReopenMenuByKeys = "wait 2.5\nkey return\nwait 0.5\n";
// The close button sits at a dialog's top right: up from any button until
// there is none higher, right until none is further, then Enter.
const char* const kCloseByKeys = "key up\nkey up\nkey up\nkey up\nkey right\nkey return\nwait 0.5\n";

struct Box {
    double x, y, width, height;
    bool contains(double px, double py) const { return px >= x && px <= x + width && py >= y && py <= y + height; }
};

// The ring on screen in `tree`, or a failure.
Box ring(const engine::Value& tree) {
    for (const DumpedNode& node : nodesOfClass(tree, "FocusRing")) {
        if (node.onScreen)
            return {node["x"].asReal(), node["y"].asReal(), node["width"].asReal(), node["height"].asReal()};
    }
    ADD_FAILURE() << "no focus ring on screen";
    return {0, 0, 0, 0};
}

// The scene centres of the nodes on screen showing `image` (a button's or a
// sprite's place is its centre; the layers and menus above it add theirs).
void centresShowing(const engine::Value& node, const std::string& image, double x, double y, bool shown,
                    std::vector<std::pair<double, double>>& out) {
    shown = shown && node["visible"].asBool();
    x += node["x"].asReal();
    y += node["y"].asReal();
    if (shown && !node["image"].isNull() && node["image"].asString() == image) out.emplace_back(x, y);
    for (const engine::Value& child : node["children"].asArray()) centresShowing(child, image, x, y, shown, out);
}

// Whether the ring surrounds a button on screen showing `image`.
bool ringSurrounds(const engine::Value& tree, const std::string& image) {
    const Box around = ring(tree);
    std::vector<std::pair<double, double>> centres;
    for (const engine::Value& scene : tree["scenes"].asArray()) centresShowing(scene, image, 0, 0, true, centres);
    for (const auto& [x, y] : centres)
        if (around.contains(x, y)) return true;
    return false;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool onScreen(const engine::Value& tree, const std::string& className) {
    for (const DumpedNode& node : nodesOfClass(tree, className))
        if (node.onScreen) return true;
    return false;
}

class KeyboardRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(run.play(kFirstRunByKeys), 0) << run.errors(); }
    MenusRun run;
};

TEST_F(KeyboardRunTest, AFirstRunIsPlayedThroughByEnterAlone) {
    const engine::Value& first = run.json("help_page_1.json");
    EXPECT_TRUE(onScreen(first, "HelpLayer"));
    EXPECT_FALSE(onScreen(first, "NarrationLayer")) << "Enter skipped the opening";
    EXPECT_TRUE(ringSurrounds(first, "pb_btn_right.png")) << "the ring went from the skip to the next page";

    const engine::Value& last = run.json("help_page_4.json");
    EXPECT_TRUE(onScreen(last, "HelpLayer"));
    EXPECT_TRUE(ringSurrounds(last, "pb_close.png")) << "on the last page the ring is on the close button";

    const engine::Value& main = run.json("main.json");
    EXPECT_EQ(nodesOfClass(main, "GameScene").size(), 1u);
    EXPECT_FALSE(onScreen(main, "HelpLayer"));
}

TEST_F(KeyboardRunTest, EveryMenuRowOpensByKeysAndClosesByKeys) {
    run.atFormThree();
    std::string script = kStartByKeys;
    script += "key tab\nkey tab\ntree ring_on_menu.json\nkey return\nwait 0.5\ntree menu.json\n";
    // Row 0, the web page, opens above the menu; its back button is the
    // first of its buttons.
    script += "key return\nwait 0.5\ntree web.json\nkey tab\nkey return\nwait 0.5\ntree back_in_menu.json\n";
    script += kCloseByKeys;
    // Rows 1 to 4: book, album, terms, help; each closes to the main scene.
    const char* rowFiles[] = {"book", "album", "terms", "help"};
    for (int row = 1; row <= 4; ++row) {
        script += kReopenMenuByKeys;
        for (int i = 0; i < row; ++i) script += "key down\n";
        script += std::string("tree ") + rowFiles[row - 1] + "_focus.json\nkey return\nwait 0.6\ntree " +
                  rowFiles[row - 1] + ".json\n";
        // The help closes on its last page, here by the controller's B.
        script += row == 4 ? "key return\nwait 0.8\nkey return\nwait 0.8\nkey return\nwait 0.8\npad b\nwait 0.5\n"
                           : kCloseByKeys;
        script += std::string("tree ") + rowFiles[row - 1] + "_closed.json\n";
    }
    // Row 5, the store page, and row 6, the item.
    script +=
        std::string(kReopenMenuByKeys) + "key down\nkey down\nkey down\nkey down\nkey down\nkey return\nwait 0.5\n";
    script += "host host.json\n";
    script += std::string(kReopenMenuByKeys) + "key down\nkey down\nkey down\nkey down\nkey down\nkey down\n";
    script += "key return\nwait 0.5\ntree item.json\n";
    ASSERT_EQ(run.play(script), 0) << run.errors();

    EXPECT_TRUE(ringSurrounds(run.json("ring_on_menu.json"), "main_ui_menu.png"));
    EXPECT_TRUE(onScreen(run.json("menu.json"), "MenuLayer"));
    EXPECT_TRUE(ringSurrounds(run.json("menu.json"), "menu_btn_6.png")) << "the ring starts on the first row";
    EXPECT_TRUE(onScreen(run.json("web.json"), "WebLayer"));
    EXPECT_FALSE(onScreen(run.json("back_in_menu.json"), "WebLayer"));
    EXPECT_TRUE(onScreen(run.json("back_in_menu.json"), "MenuLayer")) << "the web page returns to the menu";

    const char* rowImages[] = {"menu_btn_2.png", "menu_btn_1.png", "menu_btn_3.png", "menu_btn_4.png"};
    const char* dialogs[] = {"BookLayer", "AlbumLayer", "AgreementLayer", "HelpLayer"};
    for (int row = 0; row < 4; ++row) {
        const std::string file = rowFiles[row];
        EXPECT_TRUE(ringSurrounds(run.json(file + "_focus.json"), rowImages[row])) << file;
        EXPECT_TRUE(onScreen(run.json(file + ".json"), dialogs[row])) << file;
        EXPECT_FALSE(onScreen(run.json(file + ".json"), "MenuLayer")) << file;
        EXPECT_FALSE(onScreen(run.json(file + "_closed.json"), dialogs[row])) << file << " closed by keys";
    }

    int storeVisits = 0;
    for (const engine::Value& call : run.json("host.json").asArray()) {
        if (call["call"].asString() == "launchUrl" &&
            call["args"].at(0).asString().find("/store/apps/details?id=com.kestwick.pomerel") != std::string::npos)
            ++storeVisits;
    }
    EXPECT_EQ(storeVisits, 1) << "the store row opened the store page";
    EXPECT_TRUE(onScreen(run.json("item.json"), "ItemLayer"));
}

double termsScroll(const engine::Value& tree) {
    const DumpedNode terms = onlyNode(tree, "AgreementLayer");
    for (const engine::Value& child : terms["children"].asArray())
        if (child["class"].asString() == "Layer") return child["y"].asReal();
    ADD_FAILURE() << "no text column";
    return -1;
}

TEST_F(KeyboardRunTest, TheWheelAndThePageKeysScrollTheTermsAndTheWheelTurnsTheBooksPages) {
    run.atFormThree();
    std::string script = std::string(kStartByKeys) + kOpenMenuByKeys + "key down\nkey down\nkey down\nkey return\nwait 0.6\n";
    script += "tree terms_top.json\nwheel -3\ntree terms_wheel.json\nkey pagedown\ntree terms_page.json\n"
              "wheel 1\ntree terms_back.json\nkey pageup\nkey pageup\ntree terms_top_again.json\n";
    script += kCloseByKeys;
    script += std::string(kReopenMenuByKeys) + "key down\nkey return\nwait 0.6\ntree book_now.json\n"
              "wheel 1\nwait 0.3\ntree book_before.json\nwheel 1\nwait 0.3\nwheel -1\nwait 0.3\ntree book_after.json\n";
    ASSERT_EQ(run.play(script), 0) << run.errors();

    EXPECT_DOUBLE_EQ(termsScroll(run.json("terms_top.json")), 0);
    EXPECT_DOUBLE_EQ(termsScroll(run.json("terms_wheel.json")), 270) << "three notches towards the player";
    EXPECT_DOUBLE_EQ(termsScroll(run.json("terms_page.json")), 870) << "a page down";
    EXPECT_DOUBLE_EQ(termsScroll(run.json("terms_back.json")), 780);
    EXPECT_DOUBLE_EQ(termsScroll(run.json("terms_top_again.json")), 0) << "never above the top";

    // The book opens on the current form (3); the wheel away turns back a page.
    const auto shows = [&](const char* file, const char* picture) {
        return contains(imagesShown(onlyNode(run.json(file), "BookLayer")), picture);
    };
    EXPECT_TRUE(shows("book_now.json", "character/character_03_1.png"));
    EXPECT_TRUE(shows("book_before.json", "character/character_02_1.png"));
    EXPECT_TRUE(shows("book_after.json", "character/character_02_1.png")) << "back to form 1, then on to form 2";
}

TEST_F(KeyboardRunTest, TheArrowsHighlightAFoodAndEnterFeedsIt) {
    run.atFormThree();
    const std::string script = std::string(kStartByKeys) +
                               "tree before.json\nkey right\ntree first_food.json\nkey right\nkey left\nkey up\n"
                               "tree highlighted.json\nkey return\nwait 0.05\ntree fed.json\nwait 1\nstore store.json\n";
    ASSERT_EQ(run.play(script), 0) << run.errors();
    EXPECT_FALSE(onScreen(run.json("before.json"), "FocusRing")) << "no ring before a key";
    ring(run.json("first_food.json"));
    const Box around = ring(run.json("highlighted.json"));
    // The highlighted food is the one the creature goes for.
    int highlighted = -1;
    int index = 0;
    for (const DumpedNode& food : nodesOfClass(run.json("highlighted.json"), "FoodLayer")) {
        for (const engine::Value& sprite : food["children"].asArray()) {
            const double x = food["x"].asReal() + sprite["x"].asReal();
            const double y = food["y"].asReal() + sprite["y"].asReal();
            if (food.onScreen && sprite["visible"].asBool() && around.contains(x, y)) highlighted = index;
        }
        ++index;
    }
    ASSERT_GE(highlighted, 0) << "the ring surrounds a food";
    const std::vector<DumpedNode> fedFoods = nodesOfClass(run.json("fed.json"), "FoodLayer");
    ASSERT_GT(fedFoods.size(), static_cast<std::size_t>(highlighted));
    EXPECT_GT(fedFoods[static_cast<std::size_t>(highlighted)]["actions"].asInt(), 0) << "it is being eaten";
    EXPECT_GT(run.json("store.json")[SaveKeys::experience().key()]["value"].asReal(), 0) << "the creature ate";
}

TEST_F(KeyboardRunTest, AControllerOpensTheSettingsWithStartAndClosesTheMenuWithB) {
    run.atFormThree();
    const std::string script = std::string(kStartByKeys) +
                               "pad start\nwait 0.3\ntree settings.json\npad start\nwait 0.3\ntree no_settings.json\n"
                               "pad down\npad right\npad left\nkey tab\nkey tab\npad a\nwait 0.5\ntree menu.json\n"
                               "pad b\nwait 0.5\ntree closed.json\n";
    ASSERT_EQ(run.play(script), 0) << run.errors();
    EXPECT_TRUE(onScreen(run.json("settings.json"), "SettingsLayer"));
    EXPECT_FALSE(onScreen(run.json("no_settings.json"), "SettingsLayer"));
    EXPECT_TRUE(onScreen(run.json("menu.json"), "MenuLayer"));
    EXPECT_FALSE(onScreen(run.json("closed.json"), "MenuLayer"));
}

// The settings panel by keys alone: Tab shows the ring on its first button
// (the music's -), Enter presses it, the arrows go down the rows to the
// switches, Enter and Space flip them, Esc closes the panel.
TEST_F(KeyboardRunTest, TheSettingsArePlayedByKeysAlone) {
    const std::string script = std::string(kStartByKeys) +
                               "key escape\nwait 0.3\nkey tab\ntree first.json\nkey return\nwait 0.1\n"
                               "key down\nkey down\ntree on_mute.json\nkey return\nwait 0.1\n"
                               "key down\nkey space\nwait 0.1\ntree changed.json\n"
                               "key escape\nwait 0.3\ntree closed.json\n";
    ASSERT_EQ(run.play(script), 0) << run.errors();
    EXPECT_TRUE(ringSurrounds(run.json("first.json"), "settings_minus.png"));
    EXPECT_TRUE(ringSurrounds(run.json("on_mute.json"), "switch_track.png"));

    const engine::Value& changed = run.json("changed.json");
    const DumpedNode settings = onlyNode(changed, "SettingsLayer");
    const std::vector<std::string> texts = textsShown(settings);
    EXPECT_TRUE(contains(texts, "90%")) << "Enter on the - turned the music down";
    std::vector<std::pair<double, double>> fills;
    centresShowing(*settings.node, "switch_fill.png", 0, 0, true, fills);
    EXPECT_EQ(fills.size(), 2u) << "both switches are on: mute by Enter, reduced flashing by Space";
    EXPECT_FALSE(onScreen(run.json("closed.json"), "SettingsLayer")) << "Esc closed the panel";
}

}  // namespace
}  // namespace menusrun
