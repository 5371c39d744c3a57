// The ad dialog on its own scene: its layout, opening and closing, the web
// page it opens, and the ad slots it asks for on every frame, shown or not.
#include "support/MainWorld.h"

#include "dialogs/AdLayer.h"
#include "app/GameManager.h"
#include "dialogs/WebLayer.h"
#include "platform/GameLauncher.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace main_test {
namespace {

// Runs the ad dialog alone in a World and checks its buttons, its close event and what it asks of
// AdManager. Opening shows the dialog first and enables its close button afterwards, which is why
// openAndSettle() runs two frames. Closing hides it, waits a short pause and then posts CLOSEAD.
// The web button puts a WebLayer on top as a child, and while that page exists the dialog counts
// as covered for the menu icons.
class AdLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ad = runAlone(world, AdLayer::create());
        ASSERT_NE(ad, nullptr);
    }
    void openAndSettle() {
        ad->open();
        world.step(2);
    }
    engine::Node* webPage() const { return ad->childByTag(AdLayer::kWebPageTag); }

    World world;
    AdLayer* ad = nullptr;
};

TEST_F(AdLayerTest, BuiltHiddenWithOnlyTheCloseButtonDisabled) {
    EXPECT_FALSE(ad->isVisible());
    EXPECT_FALSE(ad->closeMenu()->isEnabled());
    EXPECT_TRUE(ad->webMenu()->isEnabled()) << "the web button stays pressable";
    const engine::Point centre = GameManager::center();
    EXPECT_EQ(ad->webMenu()->position().x, centre.x);
    EXPECT_EQ(ad->webMenu()->position().y, centre.y - 220);
    EXPECT_EQ(ad->closeMenu()->position().x, centre.x + 270);
    EXPECT_EQ(ad->closeMenu()->position().y, centre.y + 345);
    EXPECT_NE(ad->webMenu()->childByTag(AdLayer::kWebTag), nullptr);
    EXPECT_NE(ad->closeMenu()->childByTag(AdLayer::kCloseTag), nullptr);
    bool bubbleText = false;
    // The bubble's label is found by its text, so the check holds wherever it stands among the
    // children.
    for (engine::Node* child : ad->children())
        if (auto* label = dynamic_cast<engine::Label*>(child)) bubbleText |= label->text() == "ad words";
    EXPECT_TRUE(bubbleText) << "the bubble says the word list's \"Ad\"";
}

TEST_F(AdLayerTest, OpenShowsThenEnablesAndCloseEndsWithOneCloseEvent) {
    openAndSettle();
    EXPECT_TRUE(ad->isVisible());
    EXPECT_TRUE(ad->closeMenu()->isEnabled());
    world.press(ad->closeMenu());
    world.step();
    EXPECT_FALSE(ad->isVisible());
    world.press(ad->closeMenu());  // during the pause: the button is off
    // The dialog is hidden at once, but the event waits: none after about 0.1 s, one after a
    // further 0.2 s.
    world.stepSeconds(0.1);
    EXPECT_EQ(world.count("CLOSEAD"), 0);
    world.stepSeconds(0.2);
    EXPECT_EQ(world.count("CLOSEAD"), 1);
    // A second accepted press would post another CLOSEAD within this second.
    world.stepSeconds(1);
    EXPECT_EQ(world.count("CLOSEAD"), 1);
}

TEST_F(AdLayerTest, TheWebButtonOpensOneWebPageOverTheDialog) {
    openAndSettle();
    world.press(ad->webMenu());
    auto* page = dynamic_cast<WebLayer*>(webPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->zOrder(), 0);
    world.press(ad->webMenu());
    int pages = 0;
    // Counts by type, because a lookup by tag returns a single node and would not reveal a second
    // page.
    for (engine::Node* child : ad->children()) pages += dynamic_cast<WebLayer*>(child) ? 1 : 0;
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(ad->isVisible()) << "the dialog stays beneath its page";
}

TEST_F(AdLayerTest, MenuIconsShowExactlyWhileTheDialogShowsAndNoPageCoversIt) {
    // AdManager is a single shared instance, so what is shown there can outlive this test. The
    // last line switches the menu icons off again for that reason.
    AdManager& ads = AdManager::getInstance();
    world.step();
    EXPECT_FALSE(ads.menuIconShown()) << "hidden dialog";
    // Switched on from outside the dialog. One frame later they are off again, so the hidden
    // dialog repeats its request and does not send it only on a change.
    GameLauncher::adMenuIcon(true);
    world.step();
    EXPECT_FALSE(ads.menuIconShown()) << "the hidden dialog asks for them hidden every frame";

    openAndSettle();
    EXPECT_TRUE(ads.menuIconShown());
    // The other three slots are switched on by hand, and the open dialog must turn them off within
    // one frame while keeping its menu icons.
    GameLauncher::adBanner(true);
    GameLauncher::adIcon(true);
    GameLauncher::adNativeBanner(true);
    world.step();
    EXPECT_FALSE(ads.bannerShown());
    EXPECT_FALSE(ads.iconShown());
    EXPECT_FALSE(ads.nativeBannerShown());

    world.press(ad->webMenu());
    world.step();
    EXPECT_FALSE(ads.menuIconShown()) << "a web page covers the dialog";
    auto* page = dynamic_cast<WebLayer*>(webPage());
    ASSERT_NE(page, nullptr);
    page->close();
    // During this frame the page still counts as covering the dialog, so the icons return only on
    // the second step.
    world.step();  // the page goes after this frame
    world.step();
    EXPECT_EQ(webPage(), nullptr);
    EXPECT_TRUE(ads.menuIconShown()) << "back the frame after the page closed";
    GameLauncher::adMenuIcon(false);
}

}  // namespace
}  // namespace main_test
