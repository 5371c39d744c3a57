// The help pages: the strip of four pictures, arrows and dots, swipes that
// turn one page past 50 points and never more, and the close button on the
// last page.
#include "MenusWorld.h"
#include "app/Events.h"

#include "dialogs/HelpLayer.h"

#include "engine/scene/Scene.h"

namespace menus_test {
namespace {

// Turns the help pages by arrow and by swipe and checks after each move that the page number and
// the strip agree, the strip standing 640 points further left for each page. The dialog locks its
// buttons and swipes while the strip slides, so the helpers play a move out before they return;
// input sent sooner would be lost. The page is the state that matters between calls, and it also
// outlives a close.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        help = world.show(HelpLayer::create());
        ASSERT_NE(help, nullptr);
    }
    void open() {
        world.post(Events::openHelp);
        world.step();
    }
    // Presses the right arrow `times` times, each move played out.
    void turnRight(int times) {
        for (int i = 0; i < times; ++i) {
            world.press(help->rightMenu());
            // An arrow's slide is still under way at 0.25 s and finished by 0.55 s. A shorter wait
            // would send the next press to a locked dialog.
            world.stepSeconds(0.55);
        }
    }
    // Drags the strip `dx` points across the middle of the screen.
    void swipe(float dx) {
        // A negative dx drags to the left and so towards the next page.
        world.drag({320, 600}, {320 + dx, 600});
        world.stepSeconds(0.25);
    }
    float stripX() const { return help->strip()->position().x; }

    World world;
    HelpLayer* help = nullptr;
};

TEST_F(HelpTest, FourPagesSideBySideWithTheCloseButtonOnTheLast) {
    EXPECT_FALSE(help->isVisible());
    EXPECT_FALSE(help->isMenuEnabled());
    EXPECT_FALSE(help->isListeningForSwipes());
    std::vector<std::string> pictures;
    // The close button's menu is a child of the strip too, so only sprites are listed. Each entry
    // joins the image and its x, and the centres run 320, 960, 1600 and 2240, one screen width
    // apart.
    for (engine::Node* child : help->strip()->children())
        if (child->className() == "Sprite")
            pictures.push_back(imageOf(*child) + "@" + std::to_string(static_cast<int>(child->position().x)));
    EXPECT_EQ(pictures, (std::vector<std::string>{"popup_m.png@320", "help/help_1.png@320", "popup_m.png@960",
                                                  "help/help_2.png@960", "popup_m.png@1600", "help/help_3.png@1600",
                                                  "popup_m.png@2240", "help/help_4.png@2240"}));
    EXPECT_EQ(help->closeMenu()->parent(), help->strip());
    // Given in the strip's own coordinates, which come to x = 2510. With the strip at -1920 on the
    // last page, the button appears at 590 on the screen.
    EXPECT_EQ(help->closeMenu()->position(), (engine::Point{320 + 3 * 640 + 270, 915}));
    EXPECT_EQ(help->leftMenu()->position(), (engine::Point{50, 480}));
    EXPECT_EQ(help->rightMenu()->position(), (engine::Point{590, 480}));
    EXPECT_EQ(help->litDots()->position(), (engine::Point{320, 50}));
    EXPECT_FALSE(help->litDots()->isEnabled());
}

// A zero-based page and the arrows it should show: the left one is missing only on page 0, the
// right one only on page 3.
struct PageRow {
    int page;
    bool left;
    bool right;
};

class HelpArrows : public HelpTest, public ::testing::WithParamInterface<PageRow> {};

TEST_P(HelpArrows, ArrowsAndDotsFollowThePage) {
    const PageRow& row = GetParam();
    open();
    turnRight(row.page);
    ASSERT_EQ(help->page(), row.page);
    EXPECT_FLOAT_EQ(stripX(), -640.0f * row.page);
    EXPECT_EQ(help->leftMenu()->isVisible(), row.left);
    EXPECT_EQ(help->rightMenu()->isVisible(), row.right);
    // The lit and unlit dots are two rows with consecutive tags. For each place exactly one of the
    // pair may be visible, and only the current page's is lit.
    for (int i = 0; i < HelpLayer::kPageCount; ++i) {
        EXPECT_EQ(help->litDots()->childByTag(HelpLayer::kLitDotTag + i)->isVisible(), i == row.page) << i;
        EXPECT_EQ(help->unlitDots()->childByTag(HelpLayer::kUnlitDotTag + i)->isVisible(), i != row.page) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpArrows,
                         ::testing::Values(PageRow{0, false, true}, PageRow{1, true, true}, PageRow{2, true, true},
                                           PageRow{3, true, false}),
                         [](const ::testing::TestParamInfo<PageRow>& param) {
                             return "page_" + std::to_string(param.param.page);
                         });

TEST_F(HelpTest, AnArrowLocksTheDialogWhileTheStripSlides) {
    open();
    world.press(help->rightMenu());
    // The page number changes with the press, before the strip has moved, so page() alone does not
    // tell that a slide is over.
    EXPECT_EQ(help->page(), 1);
    EXPECT_FALSE(help->isMenuEnabled());
    EXPECT_FALSE(help->isListeningForSwipes());
    world.step(framesOf(0.25));
    EXPECT_LT(stripX(), 0);
    EXPECT_GT(stripX(), -640);
    // Together with the 0.25 s above this makes 0.55 s, when the strip must have arrived and the
    // dialog must be unlocked again.
    world.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(stripX(), -640);
    EXPECT_TRUE(help->isMenuEnabled());
    EXPECT_TRUE(help->isListeningForSwipes());
    world.press(help->leftMenu());
    world.stepSeconds(0.55);
    EXPECT_EQ(help->page(), 0);
    EXPECT_FLOAT_EQ(stripX(), 0);
}

// The start page, the drag in points and the page it should end on. A negative dx asks for the
// next page, a positive one for the page before.
struct SwipeRow {
    const char* name;
    int startPage;
    float dx;
    int endPage;
};

class HelpSwipe : public HelpTest, public ::testing::WithParamInterface<SwipeRow> {};

TEST_P(HelpSwipe, TurnsOnePagePastFiftyPointsAndNeverMore) {
    const SwipeRow& row = GetParam();
    open();
    turnRight(row.startPage);
    swipe(row.dx);
    EXPECT_EQ(help->page(), row.endPage);
    EXPECT_FLOAT_EQ(stripX(), -640.0f * row.endPage);
}

// The limit itself does not turn the page: 50 points stay and 51 turn, in both directions. A drag
// of 600 still moves a single page, and drags beyond the first or last page leave the strip where
// it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpSwipe,
    ::testing::Values(SwipeRow{"left_50_stays", 0, -50, 0}, SwipeRow{"left_51_turns", 0, -51, 1},
                      SwipeRow{"right_50_stays", 2, 50, 2}, SwipeRow{"right_51_turns", 2, 51, 1},
                      SwipeRow{"long_left_turns_one", 1, -600, 2}, SwipeRow{"long_right_turns_one", 2, 600, 1},
                      SwipeRow{"past_the_first_page", 0, 200, 0}, SwipeRow{"past_the_last_page", 3, -200, 3}),
    [](const ::testing::TestParamInfo<SwipeRow>& param) { return std::string(param.param.name); });

// Swipes must count from the page the arrows reached. One that kept its own idea of the page would
// go from 0 to 1 here, not from 2 to 3.
TEST_F(HelpTest, SwipesAfterArrowsMoveOnePageFromThePageShown) {
    open();
    turnRight(2);
    swipe(-120);
    EXPECT_EQ(help->page(), 3);
    EXPECT_TRUE(help->closeMenu()->isVisibleOnScreen());
    swipe(120);
    EXPECT_EQ(help->page(), 2);
}

TEST_F(HelpTest, TheCloseOnTheLastPageReportsAtOnceAndTheNextOpeningStaysThere) {
    open();
    turnRight(3);
    world.clearEvents();
    world.press(help->closeMenu());
    // Swipes stop at the press itself, before the next frame posts the close.
    EXPECT_FALSE(help->isListeningForSwipes());
    world.step();
    EXPECT_EQ(world.eventNames(), std::vector<std::string>{"CLOSEHELP"}) << "no pause before the close";
    EXPECT_FALSE(help->isVisible());

    open();
    EXPECT_TRUE(help->isVisible());
    // Reopening keeps the last page and the strip's offset of -1920, while swipes are listened for
    // again.
    EXPECT_EQ(help->page(), 3);
    EXPECT_FLOAT_EQ(stripX(), -3 * 640);
    EXPECT_TRUE(help->isListeningForSwipes());
}

TEST_F(HelpTest, OpeningHidesTheAds) {
    // The ads' state is read from the one shared manager, not from the dialog.
    AdManager& ads = AdManager::getInstance();
    ads.bannerAdHidden(true);
    ads.iconAdHidden(true);
    ads.nativeBannerAdHidden(true);
    open();
    EXPECT_FALSE(ads.bannerShown());
    EXPECT_FALSE(ads.iconShown());
    EXPECT_FALSE(ads.nativeBannerShown());
}

}  // namespace
}  // namespace menus_test
