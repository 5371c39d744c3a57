// The story dialog on lists of its own: paging, the picture or the wide text,
// the close lock, the review hand-over, the diary, and stories with nothing
// to show.
#include "support/CreatureWorld.h"

#include "dialogs/StoryLayer.h"
#include "platform/ads/AdManager.h"
#include "platform/GameLauncher.h"
#include "save/SaveKeys.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <variant>

namespace creature_test {
namespace {

// Makes one entry of "Storys.plist". An empty file name stands for a story without a picture.
std::string icon(const char* story, const char* file) {
    return std::string("<key>") + story + "</key><dict><key>Icon</key><string>" + file + "</string></dict>\n";
}

// The texts become pages in the order given.
std::string pages(const char* story, std::initializer_list<const char*> texts) {
    std::string body = std::string("<key>") + story + "</key><dict><key>Texts</key><array>";
    for (const char* text : texts) body += std::string("<string>") + text + "</string>";
    return body + "</array></dict>\n";
}

// get_if gives null for any other payload type, so a wrong type shows up as a readable mismatch
// instead of an exception.
std::string payloadText(const SeenEvent& event) {
    const auto* text = std::get_if<std::string>(&event.payload);
    return text ? *text : "<not a string>";
}

// The lists are written in the constructor and the dialog is created in SetUp. A test then opens a
// story by number, taps the buttons and reads the dialog's nodes, the saved keys and the events
// the world has seen.
class StoryLayerTest : public ::testing::Test {
protected:
    // This body runs when world is already built but before SetUp creates the dialog, so the lists
    // are in place for the dialog.
    StoryLayerTest() {
        // The stories differ on purpose: 5 has no picture, 3 has three pages and 5 has two, 7 has
        // a picture but no pages, and 8 is in neither list.
        content.writeList("Storys.plist", icon("1", "icon_01.png") + icon("2", "icon_02.png") +
                                              icon("3", "icon_03.png") + icon("5", "") + icon("6", "icon_06.png") +
                                              icon("7", "icon_07.png") + icon("9", "icon_09.png"));
        content.writeList("News.plist", pages("1", {"ひとつだけのページ"}) + pages("2", {"二のおはなし"}) +
                                            pages("3", {"一ページ目", "二ページ目", "三ページ目"}) +
                                            pages("5", {"五のはじめ", "五のおわり"}) + pages("6", {"六のおはなし"}) +
                                            "<key>7</key><dict><key>Texts</key><array/></dict>\n" +
                                            pages("9", {"九のおはなし"}));
        content.writeList("Words.plist", "<key>Diary</key><string>日記</string>\n");
    }

    void SetUp() override {
        dialog = world.scene().addChild(StoryLayer::create(), 8);
        ASSERT_NE(dialog, nullptr);
        world.step();
        // Drops the events of the first frame, so the counts in the tests begin at zero.
        world.clearEvents();
    }

    // Opens `story` and runs the frame that shows it.
    void openStory(int story) {
        dialog->open(story);
        world.step();
    }
    // The frame count restarts here, so firstFrameOf() gives the delay since the last press. The
    // tap goes to the button's place even when the button is hidden or locked, which several tests
    // rely on.
    void press(engine::Menu* menu, int tag) {
        world.resetFrames();
        world.tapNode(*menu->childByTag(tag));
    }
    void pressClose() { press(dialog->closeMenu(), StoryLayer::kCloseTag); }
    void pressNext() { press(dialog->nextMenu(), StoryLayer::kNextTag); }
    void pressDiary() { press(dialog->diaryMenu(), StoryLayer::kDiaryTag); }

    // This and showsNextButton() check all three parts, so a mixture of the two states satisfies
    // neither.
    bool showsLastPageButtons() const {
        return dialog->closeMenu()->isVisible() && dialog->diaryLayer()->isVisible() &&
               !dialog->nextLayer()->isVisible();
    }
    bool showsNextButton() const {
        return !dialog->closeMenu()->isVisible() && !dialog->diaryLayer()->isVisible() &&
               dialog->nextLayer()->isVisible();
    }

    // Must be declared before world, which takes its root while being built and is destroyed
    // first.
    ContentTree content;
    World world{content.root()};
    StoryLayer* dialog = nullptr;
};

TEST_F(StoryLayerTest, CreatedHiddenWithTheCloseButtonLocked) {
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->closeMenu()->isEnabled());
    // Of the three menus only the close menu starts locked; the other two are guarded by being out
    // of sight.
    EXPECT_TRUE(dialog->nextMenu()->isEnabled());
    EXPECT_TRUE(dialog->diaryMenu()->isEnabled());
}

TEST_F(StoryLayerTest, OnePageShowsCloseAndDiaryAtOnce) {
    dialog->open(1);
    EXPECT_FALSE(dialog->closeMenu()->isEnabled()) << "locked until the show sequence has run";
    world.step();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->closeMenu()->isEnabled());
    EXPECT_EQ(dialog->pageCount(), 1);
    EXPECT_EQ(dialog->getNews(), "ひとつだけのページ");
    EXPECT_TRUE(showsLastPageButtons());
}

// All three kinds of ad are switched on first, so finding them off proves that open() did it. No
// frame runs in between.
TEST_F(StoryLayerTest, OpeningHidesTheAds) {
    AdManager::getInstance().initAd();
    GameLauncher::adIcon(true);
    GameLauncher::adBanner(true);
    GameLauncher::adNativeBanner(true);
    dialog->open(1);
    const AdManager& ads = AdManager::getInstance();
    EXPECT_FALSE(ads.iconShown());
    EXPECT_FALSE(ads.bannerShown());
    EXPECT_FALSE(ads.nativeBannerShown());
}

// Pages count from 0, so three pages end at page 2. The close and diary buttons appear there and
// not earlier.
TEST_F(StoryLayerTest, ThreePagesAreTurnedWithNextUntilTheLast) {
    openStory(3);
    EXPECT_EQ(dialog->pictureText()->text(), "一ページ目");
    EXPECT_TRUE(showsNextButton());
    pressNext();
    EXPECT_EQ(dialog->page(), 1);
    EXPECT_EQ(dialog->pictureText()->text(), "二ページ目");
    EXPECT_TRUE(showsNextButton());
    pressNext();
    EXPECT_EQ(dialog->page(), 2);
    EXPECT_EQ(dialog->pictureText()->text(), "三ページ目");
    EXPECT_TRUE(showsLastPageButtons());
    // One click sound for each of the two turns.
    EXPECT_EQ(world.audio().framesOf("/button.mp3").size(), 2u);
    pressNext();  // the spot now belongs to the diary button
    EXPECT_EQ(dialog->page(), 2);
}

TEST_F(StoryLayerTest, AStoryWithoutAPictureUsesTheWideText) {
    openStory(5);
    EXPECT_FALSE(dialog->picture()->isVisible());
    EXPECT_FALSE(dialog->pictureText()->isVisible());
    EXPECT_TRUE(dialog->wideText()->isVisible());
    EXPECT_EQ(dialog->wideText()->text(), "五のはじめ");
    // The wide text has size 33, and the narrow one beside a picture 27.
    EXPECT_FLOAT_EQ(dialog->wideText()->fontSize(), 33);
}

TEST_F(StoryLayerTest, AStoryWithAPictureShowsItBesideTheNarrowText) {
    openStory(6);
    EXPECT_TRUE(dialog->picture()->isVisible());
    // The list holds only "icon_06.png"; the folder is put in front by the code under test.
    EXPECT_EQ(dialog->picture()->frame().name, "icon/icon_06.png");
    EXPECT_TRUE(dialog->pictureText()->isVisible());
    EXPECT_FALSE(dialog->wideText()->isVisible());
    EXPECT_EQ(dialog->pictureText()->text(), "六のおはなし");
    EXPECT_FLOAT_EQ(dialog->pictureText()->fontSize(), 27);
}

// Story 6 has a picture and story 5 has none, so whatever the first opening left on the shared
// dialog must be undone by the second.
TEST_F(StoryLayerTest, ThePictureFollowsEachOpen) {
    openStory(6);
    pressClose();
    world.stepSeconds(0.5);
    openStory(5);
    EXPECT_FALSE(dialog->picture()->isVisible());
    EXPECT_TRUE(dialog->wideText()->isVisible());
}

// Traced from the press: frame 1 hides the dialog, frames 2 to 11 pass without the event, and
// frame 12 posts it.
TEST_F(StoryLayerTest, CloseEndsWithCloseStoryAFifthOfASecondAfterHiding) {
    openStory(1);
    pressClose();
    EXPECT_FALSE(dialog->closeMenu()->isEnabled());
    world.step();
    EXPECT_FALSE(dialog->isVisible());
    world.step(10);
    EXPECT_EQ(world.count("CLOSESTORY"), 0);
    world.step();
    EXPECT_EQ(world.firstFrameOf("CLOSESTORY"), 12);
    EXPECT_EQ(world.count("OPENREVIEW"), 0);
}

// Both taps come before any frame runs, so the lock has to fall within the first press.
TEST_F(StoryLayerTest, CloseCannotBePressedTwice) {
    openStory(1);
    pressClose();
    pressClose();
    world.stepSeconds(1.0);
    EXPECT_EQ(world.count("CLOSESTORY"), 1);
}

// No frame runs between open() and the tap, so the close button is still locked. The tap is lost
// and the dialog shows as usual.
TEST_F(StoryLayerTest, CloseCannotBePressedBeforeTheDialogHasShown) {
    dialog->open(1);
    pressClose();
    world.stepSeconds(1.0);
    EXPECT_EQ(world.count("CLOSESTORY"), 0);
    EXPECT_TRUE(dialog->isVisible());
}

// Whether a story hands over to the review prompt, by the keys that decide.
struct ReviewCase {
    int story;
    int serverAnswer;    // "SK6I"
    bool rewardGiven;    // "P89W"
    bool review;
};

// Brings the dialog to the last page of the row's story under the row's keys, so that both tests
// start where the close and diary buttons show.
class StoryReviewTest : public StoryLayerTest, public ::testing::WithParamInterface<ReviewCase> {
protected:
    void SetUp() override {
        // The keys are set before the base SetUp creates the dialog, so they hold whether it reads
        // them at creation or at opening.
        SaveKeys::serverCheck().set(GetParam().serverAnswer);
        SaveKeys::reviewRewardGiven().set(GetParam().rewardGiven);
        StoryLayerTest::SetUp();
        // The loop after this turns every page but the last. Story 5 needs one press, the other
        // stories in the rows none.
        openStory(GetParam().story);
        while (dialog->page() + 1 < dialog->pageCount()) pressNext();
        // Leaves only the events of the coming press, so front() is the first of them.
        world.clearEvents();
    }
};

TEST_P(StoryReviewTest, CloseHandsOverToTheReviewPromptOrEndsTheStory) {
    const ReviewCase& c = GetParam();
    EXPECT_EQ(dialog->isReview(), c.review);
    pressClose();
    if (c.review) {
        // No frame has been run since the press: the hand-over skips the delay of the ordinary
        // close.
        EXPECT_FALSE(dialog->isVisible()) << "hidden at once";
        ASSERT_EQ(world.count("OPENREVIEW"), 1);
        EXPECT_EQ(payloadText(world.events().front()), "1");
    }
    world.stepSeconds(1.0);
    EXPECT_FALSE(dialog->isVisible());
    // A full second passes, enough for a late CLOSESTORY to show. One of the two events comes once
    // and the other not at all.
    EXPECT_EQ(world.count("CLOSESTORY"), c.review ? 0 : 1);
    EXPECT_EQ(world.count("OPENREVIEW"), c.review ? 1 : 0);
}

// The book opens at once with the story number as text, "6" for story 6. A due review is not
// prompted here but noted in reviewOwed, the key that makes the news card hand over when it
// closes.
TEST_P(StoryReviewTest, DiaryOpensTheBookAtThisStoryAndOwesTheReviewWhenDue) {
    const ReviewCase& c = GetParam();
    pressDiary();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->closeMenu()->isEnabled());
    ASSERT_EQ(world.count("OPENBOOK"), 1);
    EXPECT_EQ(payloadText(world.events().front()), std::to_string(c.story));
    EXPECT_EQ(SaveKeys::reviewOwed().get(), c.review);
    world.stepSeconds(1.0);
    EXPECT_EQ(world.count("CLOSESTORY"), 0);
    EXPECT_EQ(world.count("OPENREVIEW"), 0);
}

// A review needs three things together: story 2, 6 or 9, a server answer of 0 and no reward given
// yet. Story 6 is also run with each of the two keys changed alone, and stories 1 and 5 fail by
// their number.
INSTANTIATE_TEST_SUITE_P(Keys, StoryReviewTest,
                         ::testing::Values(ReviewCase{6, 0, false, true}, ReviewCase{2, 0, false, true},
                                           ReviewCase{9, 0, false, true}, ReviewCase{6, 0, true, false},
                                           ReviewCase{6, 1, false, false}, ReviewCase{5, 0, false, false},
                                           ReviewCase{1, 0, false, false}),
                         [](const ::testing::TestParamInfo<ReviewCase>& param) {
                             const ReviewCase& c = param.param;
                             // "_owed" says only that no reward was given. "story5_server0_owed"
                             // still expects no review.
                             return "story" + std::to_string(c.story) + "_server" + std::to_string(c.serverAnswer) +
                                    (c.rewardGiven ? "_rewarded" : "_owed");
                         });

TEST_F(StoryLayerTest, AStoryWithNoPagesClosesAtOnce) {
    dialog->open(7);  // an empty "Texts"
    // Checked without running a frame: with nothing to show, open() posts the event itself.
    EXPECT_EQ(world.count("CLOSESTORY"), 1);
    EXPECT_FALSE(dialog->isVisible());
    dialog->open(8);  // no entry at all
    EXPECT_EQ(world.count("CLOSESTORY"), 2);
    world.stepSeconds(1.0);
    EXPECT_FALSE(dialog->isVisible());
    // Still two after a second, so neither opening left a delayed close behind.
    EXPECT_EQ(world.count("CLOSESTORY"), 2);
    EXPECT_EQ(dialog->getNews(), "");
}

// The first round ends on page 2 with the close button locked by its press. The second opening
// must undo both.
TEST_F(StoryLayerTest, ReopeningStartsAgainFromTheFirstPage) {
    openStory(3);
    pressNext();
    pressNext();
    pressClose();
    world.stepSeconds(0.5);
    ASSERT_EQ(world.count("CLOSESTORY"), 1);
    openStory(3);
    EXPECT_EQ(dialog->page(), 0);
    EXPECT_EQ(dialog->pictureText()->text(), "一ページ目");
    EXPECT_TRUE(showsNextButton());
    EXPECT_TRUE(dialog->closeMenu()->isEnabled());
}

}  // namespace
}  // namespace creature_test
