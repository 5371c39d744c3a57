// The menu: its seven rows and close button, where each leads, which paths
// post "CLOSEMENU", and the ads it keeps hidden while shown.
#include "MenusWorld.h"

#include "dialogs/MenuLayer.h"
#include "dialogs/WebLayer.h"
#include "platform/StorePage.h"

namespace menus_test {
namespace {

// Opens the menu on a headless world, taps its rows and its close button, and checks what is
// shown, posted and asked of the host. The fixture's open() also steps one frame, because
// menu->open() merely starts the show sequence that enables the buttons. Leaving for another
// dialog hides the menu at once, while closing it posts CLOSEMENU after a pause, so the tests look
// both right after a press and some frames later.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu = world.show(MenuLayer::create());
        ASSERT_NE(menu, nullptr);
    }
    // Opens the menu and lets its show sequence run.
    void open() {
        menu->open();
        world.step();
    }
    // Gives null when the row's first child is not a button; the row must have at least one child.
    engine::Button* rowButton(int row) const {
        return dynamic_cast<engine::Button*>(menu->rowMenu(row)->children().front());
    }
    // True as soon as one of the row menus or the close menu is enabled, so expecting false
    // demands that they are all off.
    bool anyMenuEnabled() const {
        bool enabled = menu->closeMenu()->isEnabled();
        for (int row = 0; row < MenuLayer::kRowCount; ++row) enabled = enabled || menu->rowMenu(row)->isEnabled();
        return enabled;
    }

    World world;
    MenuLayer* menu = nullptr;
};

struct RowLayout {
    const char* image;
    int tag;
    float y;
};

// The rows sit 105 points apart, from 795 down to 795 - 6 * 105 = 165. Adding or moving a row
// means updating this table, in the order of the row index.
TEST_F(MenuTest, SevenRowsFromTheWebPageToTheItemsFitThePopup) {
    const RowLayout rows[MenuLayer::kRowCount] = {
        {"menu_btn_6.png", MenuLayer::kWebTag, 795},   {"menu_btn_2.png", MenuLayer::kBookTag, 690},
        {"menu_btn_1.png", MenuLayer::kAlbumTag, 585}, {"menu_btn_3.png", MenuLayer::kTermsTag, 480},
        {"menu_btn_4.png", MenuLayer::kHelpTag, 375},  {"menu_btn_5.png", MenuLayer::kStoreTag, 270},
        {"menu_btn_7.png", MenuLayer::kItemTag, 165},
    };
    for (int row = 0; row < MenuLayer::kRowCount; ++row) {
        ASSERT_NE(menu->rowMenu(row), nullptr) << row;
        // The row's menu and the button inside it carry separate tags: the menu's counts up from
        // kRowMenuTag, the button's tells the destination.
        EXPECT_EQ(menu->rowMenu(row)->tag(), MenuLayer::kRowMenuTag + row);
        EXPECT_EQ(menu->rowMenu(row)->position(), (engine::Point{320, rows[row].y})) << row;
        EXPECT_EQ(rowButton(row)->tag(), rows[row].tag) << row;
        EXPECT_EQ(imageOf(*rowButton(row)), rows[row].image) << row;
    }
    // Neighbouring rows do not overlap, and the last stays on the popup.
    const engine::Rect first = rowButton(0)->boundingBox();
    // 105 is the distance between row centres, so a button lower than that leaves a gap to its
    // neighbour. Only the first button is measured.
    EXPECT_LT(first.size.height, 105);
    EXPECT_EQ(menu->closeMenu()->position(), (engine::Point{590, 915}));
    // The popup's lower edge is at 480 - 450 = 30, and the item row reaches half a button below
    // its centre at 165.
    EXPECT_GE(165 - first.size.height / 2, 480 - 450) << "the item row leaves the bottom of the popup";
}

TEST_F(MenuTest, ButtonsWorkOnlyOnceOpened) {
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(anyMenuEnabled());
    world.press(menu->closeMenu());
    // Waits past the closing pause, so a CLOSEMENU wrongly scheduled by the press would have been
    // posted by now.
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSEMENU"), 0) << "a hidden menu takes no touches";

    // Calls the menu directly, since the fixture's open() would step the frame whose absence is
    // being checked.
    menu->open();
    EXPECT_FALSE(anyMenuEnabled()) << "enabled by the show sequence, not before";
    world.step();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isMenuEnabled());
    for (int row = 0; row < MenuLayer::kRowCount; ++row) EXPECT_TRUE(menu->rowMenu(row)->isEnabled()) << row;
}

// Unused texts are "" and not null, because the test reads their first character to decide which
// checks apply.
struct PressRow {
    const char* name;
    int row;                 // -1: the close button
    const char* openEvent;   // posted at once, or ""
    const char* url;         // host launchUrl, or ""
    bool staysOpen;
    int closeMenus;          // "CLOSEMENU" posted within 0.5 s
};

class MenuPress : public MenuTest, public ::testing::WithParamInterface<PressRow> {};

TEST_P(MenuPress, EachButtonLeadsWhereItSays) {
    const PressRow& p = GetParam();
    open();
    // Drops what the opening may have posted, so the list compared below holds the events of the
    // press alone.
    world.clearEvents();
    world.press(p.row < 0 ? menu->closeMenu() : menu->rowMenu(p.row));
    if (*p.openEvent) {
        EXPECT_FALSE(menu->isVisible()) << "hidden at once, before the next dialog shows";
        EXPECT_EQ(world.eventNames(), std::vector<std::string>{p.openEvent});
        EXPECT_EQ(world.events().front().payload.index(), 0u) << "no payload";
    }
    if (*p.url) {
        ASSERT_EQ(world.host().count("launchUrl"), 1);
        EXPECT_EQ(world.host().calls().back().args, std::vector<std::string>{p.url});
    } else {
        EXPECT_EQ(world.host().count("launchUrl"), 0);
    }
    // Checked before a frame passes: a press that leaves the menu must disable it at once, or a
    // second tap could start another action.
    EXPECT_EQ(menu->isMenuEnabled(), p.staysOpen);
    world.step();
    EXPECT_EQ(menu->isVisible(), p.staysOpen);
    // Together with the step above this makes 0.1 seconds since the press, halfway through the
    // pause.
    world.step(framesOf(0.1) - 1);
    EXPECT_EQ(world.count("CLOSEMENU"), 0) << "never before the 0.2 s pause";
    world.stepSeconds(0.4);
    EXPECT_EQ(world.count("CLOSEMENU"), p.closeMenus);
}

// The store page a Japanese player is sent to.
const std::string kStorePage = storepage::address(Language::japanese);

// The store row posts no open event but launches the address and then closes like the close
// button, hence its one CLOSEMENU. It holds a bare pointer into kStorePage, so that string must
// live as long as the tests.
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuPress,
    ::testing::Values(
        PressRow{"web", 0, "", "", true, 0},
        PressRow{"book", 1, "OPENBOOK", "", false, 0}, PressRow{"album", 2, "OPENALBUM", "", false, 0},
        PressRow{"terms", 3, "OPENAGREEMENT", "", false, 0}, PressRow{"help", 4, "OPENHELP", "", false, 0},
        PressRow{"store", 5, "", kStorePage.c_str(), false, 1},
        PressRow{"item", 6, "OPENITEM", "", false, 0}, PressRow{"close", -1, "", "", false, 1}),
    [](const ::testing::TestParamInfo<PressRow>& param) { return std::string(param.param.name); });

TEST_F(MenuTest, TheWebRowOpensTheInGameWebPageAboveTheMenuAndClosingItLeavesTheMenu) {
    open();
    world.press(menu->rowMenu(0));
    world.step();
    WebLayer* page = nullptr;
    for (engine::Node* child : menu->children()) {
        if (auto* web = dynamic_cast<WebLayer*>(child)) page = web;
    }
    ASSERT_NE(page, nullptr) << "the web page is a child of the menu";
    EXPECT_EQ(page->zOrder(), 1);
    EXPECT_TRUE(menu->isVisible());
    // The page is looked for again a frame after close(), and by type, so the old pointer is not
    // touched once it may be gone.
    page->close();
    world.step();
    for (engine::Node* child : menu->children()) EXPECT_EQ(dynamic_cast<WebLayer*>(child), nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(world.count("CLOSEMENU"), 0);
}

TEST_F(MenuTest, ASecondCloseDuringThePauseDoesNothing) {
    open();
    world.press(menu->closeMenu());
    // Lands the next two presses inside the 0.2 second pause. The row press is there to show that
    // the other menus are off too, not just the close button.
    world.step(framesOf(0.1));
    world.press(menu->closeMenu());
    world.press(menu->rowMenu(1));
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSEMENU"), 1);
    EXPECT_EQ(world.count("OPENBOOK"), 0);
}

TEST_F(MenuTest, WhileShownTheAdsStayHiddenWhateverAsksForThem) {
    AdManager& ads = AdManager::getInstance();
    open();
    // Despite the name, passing true asks for the ad to be shown, as the last check of this test
    // confirms. The frame stepped afterwards gives the menu its chance to hide them again.
    ads.bannerAdHidden(true);
    ads.nativeBannerAdHidden(true);
    ads.iconAdHidden(true);
    world.step();
    EXPECT_FALSE(ads.bannerShown());
    EXPECT_FALSE(ads.nativeBannerShown());
    EXPECT_FALSE(ads.iconShown());

    world.press(menu->closeMenu());
    world.stepSeconds(0.5);
    ads.bannerAdHidden(true);
    world.step();
    EXPECT_TRUE(ads.bannerShown()) << "a hidden menu leaves the ads alone";
}

}  // namespace
}  // namespace menus_test
