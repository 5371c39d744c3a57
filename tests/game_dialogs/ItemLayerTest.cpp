// The item dialog on its own scene: the count it shows, what the use button
// spends and earns, and a use whose item has gone since the dialog opened.
#include "support/MainWorld.h"
#include "app/Events.h"

#include "dialogs/ItemLayer.h"
#include "platform/GameLauncher.h"
#include "save/SaveKeys.h"

#include "engine/scene/Label.h"

namespace main_test {
namespace {

// Drives the item dialog through its open event and taps on its buttons, then reads back the saved
// item count, the bonus flag and the posted close events. The saved count is written before
// open(), because the label takes it over when the dialog opens. A second write between open() and
// use() plays the part of a change made elsewhere while the dialog is up, and the tests check
// which of the two counts each result follows.
class ItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        item = runAlone(world, ItemLayer::create());
        ASSERT_NE(item, nullptr);
    }
    void open() {
        engine::Engine::current().events().post(Events::openItem);
        world.step();
    }
    // The 0.3 seconds leave room for the delayed CLOSEITEM, so the checks after a use see its
    // final state.
    void use() {
        world.press(item->useMenu());
        world.stepSeconds(0.3);
    }

    World world;
    ItemLayer* item = nullptr;
};

// countShown follows itemsAtOpening, while itemsAfter, bonusEarned and closes follow itemsAtPress.
struct UseRow {
    const char* name;
    int itemsAtOpening;
    int itemsAtPress;
    const char* countShown;
    int itemsAfter;
    bool bonusEarned;
    bool closes;
};

class ItemUse : public ItemTest, public ::testing::WithParamInterface<UseRow> {};

// In the FewerSinceOpening row the dialog opens on 3 and shows "3 個", the save drops to 1, and the
// press spends that one: 0 left, bonus earned, dialog closed.
TEST_P(ItemUse, AUseSpendsOneItemThatIsStillThereForOneBonusStage) {
    const UseRow& row = GetParam();
    SaveKeys::items().set(row.itemsAtOpening);
    open();
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->useMenu()->isEnabled());
    EXPECT_EQ(item->countLabel()->text(), row.countShown);
    // Written after the label was checked and without reopening, so the press is the first thing
    // to meet this count.
    SaveKeys::items().set(row.itemsAtPress);
    use();
    EXPECT_EQ(SaveKeys::items().get(), row.itemsAfter);
    EXPECT_EQ(SaveKeys::bonusEarned().get(), row.bonusEarned);
    // A refused use leaves the dialog visible, its button enabled and CLOSEITEM unposted; an
    // accepted one reverses all three together.
    EXPECT_EQ(item->isVisible(), !row.closes);
    EXPECT_EQ(item->useMenu()->isEnabled(), !row.closes);
    EXPECT_EQ(world.count("CLOSEITEM"), row.closes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ItemUse,
    ::testing::Values(UseRow{"NoItem", 0, 0, "0 個", 0, false, false},
                      UseRow{"OneItem", 1, 1, "1 個", 0, true, true},
                      UseRow{"TwoItems", 2, 2, "2 個", 1, true, true},
                      // Spent elsewhere after the opening: no stage for nothing.
                      UseRow{"GoneSinceOpening", 1, 0, "1 個", 0, false, false},
                      UseRow{"FewerSinceOpening", 3, 1, "3 個", 0, true, true}),
    [](const ::testing::TestParamInfo<UseRow>& param) { return std::string(param.param.name); });

// The greyed picture over the use button while the dialog's count is 0.
bool looksGreyed(const ItemLayer& item) {
    const engine::Node* use = item.useMenu()->childByTag(ItemLayer::kUseTag);
    for (const engine::Node* child : use->children()) {
        engine::NodeDescription description;
        child->describe(description);
        // The picture is found by its image name, so renaming that image in the dialog ends in the
        // failure below.
        if (description.image == "btn_l_disabled.png") return child->isVisible();
    }
    // Without this failure a missing picture would return false and satisfy the test that expects
    // an ungreyed button.
    ADD_FAILURE() << "the use button has no greyed picture";
    return false;
}

TEST_F(ItemTest, WithNoItemTheUseButtonLooksGreyedYetStillAnswers) {
    SaveKeys::items().set(0);
    open();
    EXPECT_TRUE(looksGreyed(*item));
    EXPECT_TRUE(item->useMenu()->isEnabled()) << "a press still answers, with the button's sound";
    use();
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(looksGreyed(*item));

    // The refused use left the dialog up, so it is hidden by hand to make the next open start from
    // a hidden dialog.
    item->setVisible(false);
    SaveKeys::items().set(2);
    open();
    EXPECT_FALSE(looksGreyed(*item)) << "with an item the button is its own colour again";
}

TEST_F(ItemTest, AUseWhoseItemIsGoneShowsTheCountAsItIsNow) {
    SaveKeys::items().set(1);
    open();
    SaveKeys::items().set(0);
    use();
    EXPECT_EQ(item->countLabel()->text(), "0 個");
    EXPECT_FALSE(item->hasItem());
    // The dialog is still there to be closed.
    world.press(item->closeMenu());
    world.stepSeconds(0.3);
    EXPECT_EQ(world.count("CLOSEITEM"), 1);
    EXPECT_FALSE(SaveKeys::bonusEarned().get());
}

TEST_F(ItemTest, CloseEndsTheDialogAfterTwoTenthsOfASecondAndSpendsNothing) {
    SaveKeys::items().set(2);
    open();
    // Frames count from the press after this, which lets the close frame be compared directly with
    // 0.2 seconds.
    world.resetFrames();
    world.press(item->closeMenu());
    EXPECT_FALSE(item->closeMenu()->isEnabled());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.firstFrameOf("CLOSEITEM"), framesOf(0.2));
    EXPECT_EQ(SaveKeys::items().get(), 2);
    EXPECT_FALSE(SaveKeys::bonusEarned().get());
}

TEST_F(ItemTest, OpeningHidesTheBannersAndTheCountKeepsTheLastOpening) {
    GameLauncher::adBanner(true);
    GameLauncher::adNativeBanner(true);
    SaveKeys::items().set(4);
    open();
    EXPECT_FALSE(AdManager::getInstance().bannerShown());
    EXPECT_FALSE(AdManager::getInstance().nativeBannerShown());
    // The new count is given a frame to show up; the label staying at 4 proves it is set on
    // opening and not refreshed while shown.
    SaveKeys::items().set(7);
    world.step();
    EXPECT_EQ(item->countLabel()->text(), "4 個");
}

}  // namespace
}  // namespace main_test
