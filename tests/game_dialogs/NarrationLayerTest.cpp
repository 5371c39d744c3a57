// The narration layer: the text fitted to its box and scrolled at 30 points a
// second from below the screen to above it, the skip button of the opening,
// the pictures and timings of the endings, the music, the closing event that
// matches the opening one, and names it cannot tell.
#include "StoryWorld.h"
#include "app/Events.h"

#include "dialogs/NarrationLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace story_test {
namespace {

// Plays narrations by posting their open events and stepping frames, then compares the frame of
// the closing event with a length worked out from the text. That length is scrollSeconds() of the
// label's height, plus a fixed extra for the endings. The label is fitted when a narration opens,
// so textHeight() has to be read after open(). The screen height here must match the running
// world's, since the expected label positions are built on it.
constexpr float kScreenHeight = 960;

// The world is built on a list of short narrations, and the layer joins it before each test.
// open() and framesToClose() work as a pair: the first returns the frame of the post, the second
// measures from it.
class NarrationTest : public ::testing::Test {
protected:
    NarrationTest() : world({shortNarrations()}) { layer = world.add(NarrationLayer::create()); }

    // Opens `name` through the event of its kind; the frame it was posted in.
    long open(const std::string& name, bool album = false) {
        // Read before the post, since an untellable name closes within the post itself.
        const long posted = world.frame();
        world.post(album ? Events::openAlbumNarration : Events::openNarration, name);
        return posted;
    }
    float textHeight() const { return layer->label()->contentSize().height; }
    // Frames from the post to the closing event.
    long framesToClose(long posted, const std::string& closeEvent = "CLOSENARRATION") const {
        // A close that never came gives -1, which no expected length comes near, so the timing
        // check fails clearly. The first close is the one measured, even when a test plays two
        // narrations.
        const long closed = world.firstFrameOf(closeEvent);
        return closed < 0 ? -1 : closed - posted;
    }

    World world;
    NarrationLayer* layer = nullptr;
};

// The text travels its own height plus the screen's 960 points at 30 a second: (300 + 960) / 30 =
// 42, and an empty text still takes 960 / 30 = 32.
TEST(NarrationScroll, ATextThreeHundredPointsHighScrollsFortyTwoSeconds) {
    World world;  // the screen's height comes from the running game
    EXPECT_FLOAT_EQ(NarrationLayer::scrollSeconds(300), 42.0f);
    EXPECT_FLOAT_EQ(NarrationLayer::scrollSeconds(0), 32.0f);
}

TEST_F(NarrationTest, TheTextIsFittedToItsWidthAndStartsJustBelowTheScreen) {
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isVisible());
    open("Opening");
    engine::Label* label = layer->label();
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(label->text(), "はじまり\nふたぎょうめ");
    EXPECT_EQ(label->box().width, NarrationLayer::kTextWidth);
    EXPECT_EQ(label->lines().size(), 2u);
    EXPECT_GT(textHeight(), 30.0f * 2 * 0.9f);
    EXPECT_EQ(label->box().height, textHeight()) << "the label is exactly as tall as its text";
    // The position is the label's centre, so half its height below zero puts its top edge on the
    // bottom of the screen.
    EXPECT_FLOAT_EQ(label->position().y, -textHeight() / 2);

    // Halfway through the scroll the label has travelled half the way.
    const float seconds = NarrationLayer::scrollSeconds(textHeight());
    world.step(framesOf(seconds / 2) + 1);
    // The whole way is the text height plus 960. For a text 60 points high the halfway point is
    // -30 + 1020 / 2 = 480, the middle of the screen, and the height cancels out for other texts
    // too.
    EXPECT_NEAR(label->position().y, -textHeight() / 2 + (textHeight() + kScreenHeight) / 2, 1.0f);
}

TEST_F(NarrationTest, TheOpeningClosesWhenTheScrollEndsWithTheSkipButtonFadedIn) {
    const long posted = open("Opening");
    EXPECT_EQ(world.music(), "Sounds/bgm/bgm_opening.mp3");
    EXPECT_TRUE(layer->skipMenu()->isVisible());
    EXPECT_TRUE(layer->skipMenu()->isEnabled());
    // The button is already enabled while fully transparent, and fades in during the first second.
    EXPECT_EQ(layer->skipMenu()->opacity(), 0);
    EXPECT_EQ(layer->picture()->opacity(), 0) << "the opening has no picture";
    world.step(framesOf(1.0) + 1);
    EXPECT_EQ(layer->skipMenu()->opacity(), 255);

    const float seconds = NarrationLayer::scrollSeconds(textHeight());
    world.stepSeconds(seconds + 1);
    // Two frames of slack absorb the rounding of seconds to frames.
    EXPECT_NEAR(static_cast<double>(framesToClose(posted)), seconds * kFramesPerSecond, 2.0);
    EXPECT_EQ(world.count("CLOSENARRATION"), 1);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(layer->skipMenu()->isEnabled());
    EXPECT_EQ(world.music(), "") << "the close stops the music";
    // The text ends with its lower edge on the top of the screen, the mirror image of its start.
    EXPECT_FLOAT_EQ(layer->label()->position().y, kScreenHeight + textHeight() / 2);
}

TEST_F(NarrationTest, SkippingTheOpeningClosesOnceAndCancelsTheCloseAtTheEndOfTheScroll) {
    open("Opening");
    world.stepSeconds(2);
    world.tapNode(*layer->skipMenu()->childByTag(NarrationLayer::kSkipTag));
    EXPECT_EQ(world.count("CLOSENARRATION"), 1);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(world.music(), "");
    // A second tap on the button of a layer that is already hidden must not post another close.
    world.tapNode(*layer->skipMenu()->childByTag(NarrationLayer::kSkipTag));
    // Runs past the moment the scroll would have ended; a close still pending from it would raise
    // the count to 2.
    world.stepSeconds(NarrationLayer::scrollSeconds(textHeight()) + 2);
    EXPECT_EQ(world.count("CLOSENARRATION"), 1);
}

// Closing disables the skip button, so the second opening has to enable it again. Otherwise the
// second tap would be lost and the count would stay at 1.
TEST_F(NarrationTest, TheSkipButtonWorksAgainWhenTheOpeningIsPlayedASecondTime) {
    open("Opening");
    world.step();
    world.tapNode(*layer->skipMenu()->childByTag(NarrationLayer::kSkipTag));
    open("Opening");
    world.stepSeconds(1.1);
    world.tapNode(*layer->skipMenu()->childByTag(NarrationLayer::kSkipTag));
    EXPECT_EQ(world.count("CLOSENARRATION"), 2);
}

// Each ending: its picture, its music, the event that opened it and the one
// that closes it, and the whole length from the payload to the close.
struct EndingRow {
    const char* name;
    bool album;
    const char* picture;
    const char* music;
    double secondsBesideTheScroll;  // the sequence's length less the scroll
};

class EndingNarration : public NarrationTest, public ::testing::WithParamInterface<EndingRow> {};

// With a text 60 points high, the row "10" scrolls for (60 + 960) / 30 = 34 seconds and closes
// after 34 + 14 = 48.
TEST_P(EndingNarration, ShowsItsPictureUnderTheTextAndClosesAfterItsSequence) {
    const EndingRow& row = GetParam();
    // The layer must remember which event opened it until the sequence ends, so both events are
    // counted and the other one has to stay at 0.
    const std::string closeEvent = row.album ? "CLOSEALBUMNARRATION" : "CLOSENARRATION";
    const std::string otherClose = row.album ? "CLOSENARRATION" : "CLOSEALBUMNARRATION";
    const long posted = open(row.name, row.album);
    EXPECT_EQ(layer->isAlbum(), row.album);
    EXPECT_FALSE(layer->skipMenu()->isVisible()) << "an ending cannot be skipped";
    EXPECT_FALSE(layer->skipMenu()->isEnabled());
    EXPECT_EQ(layer->picture()->frame().name, row.picture);
    EXPECT_EQ(world.music(), std::string("Sounds/bgm/") + row.music);
    // By now the picture has faded in, and it stops at 60 of 255 so that the text stays readable
    // above it.
    world.step(framesOf(1.0) + 1);
    EXPECT_EQ(layer->picture()->opacity(), 60) << "dimmed under the text";

    const double seconds = NarrationLayer::scrollSeconds(textHeight()) + row.secondsBesideTheScroll;
    world.stepSeconds(seconds + 1);
    EXPECT_NEAR(static_cast<double>(framesToClose(posted, closeEvent)), seconds * kFramesPerSecond, 3.0);
    EXPECT_EQ(world.count(closeEvent), 1);
    EXPECT_EQ(world.count(otherClose), 0);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(world.music(), "");
}

// "12" and "Other" share a picture and music, and "Ending" is played through both events with the
// same result apart from the closing one. Its extra is 19 seconds where the others have 14, as it
// goes on to a second picture.
INSTANTIATE_TEST_SUITE_P(
    Endings, EndingNarration,
    ::testing::Values(EndingRow{"10", false, "Images/ending_scene/bg_end01.png", "bgm_ending_10.mp3", 14},
                      EndingRow{"11", false, "Images/ending_scene/bg_end02.png", "bgm_ending_11.mp3", 14},
                      EndingRow{"12", true, "Images/ending_scene/bg_end03.png", "bgm_ending_12.mp3", 14},
                      EndingRow{"Other", false, "Images/ending_scene/bg_end03.png", "bgm_ending_12.mp3", 14},
                      EndingRow{"Ending", false, "Images/ending_scene/bg_end04.png", "bgm_ending.mp3", 19},
                      EndingRow{"Ending", true, "Images/ending_scene/bg_end04.png", "bgm_ending.mp3", 19}),
    [](const ::testing::TestParamInfo<EndingRow>& row) {
        // "Ending" appears twice and test names must be unique within a suite, so the album rows
        // get a suffix.
        return std::string(row.param.name) + (row.param.album ? "_album" : "");
    });

TEST_F(NarrationTest, TheGrandEndingShowsItsSecondPictureAfterTheFirstHasFaded) {
    const long posted = open("Ending");
    const double firstStage = NarrationLayer::scrollSeconds(textHeight()) + 11;
    // Stops three frames short of the change, which comes 11 seconds after the scroll's length, to
    // catch the first picture still in place.
    world.step(static_cast<int>(std::lround(firstStage * kFramesPerSecond)) - 3);
    EXPECT_EQ(layer->picture()->frame().name, "Images/ending_scene/bg_end04.png");
    world.step(framesOf(1.5));
    EXPECT_EQ(layer->picture()->frame().name, "Images/ending_scene/bg_end04_2.png");
    world.stepSeconds(1.0);
    // The second picture reaches full opacity, unlike the first, which is dimmed while the text
    // passes over it.
    EXPECT_EQ(layer->picture()->opacity(), 255);
    EXPECT_EQ(world.count("CLOSENARRATION"), 0);
    // About 13.5 seconds beyond the scroll have passed so far; 8 more lead past the close at 19.
    world.stepSeconds(8);
    EXPECT_EQ(world.count("CLOSENARRATION"), 1);
    EXPECT_GT(framesToClose(posted), 0);
}

// An entry without music does not silence what is playing, but the close stops the music no matter
// who started it.
TEST_F(NarrationTest, AnEntryWithoutMusicLeavesTheMusicPlayingUntilTheClose) {
    world.audio().playMusic("Sounds/bgm/bgm_03.mp3", true);
    open("Quiet");
    EXPECT_EQ(world.music(), "Sounds/bgm/bgm_03.mp3");
    // 15 seconds beyond the scroll outlast the 14 that the ordinary endings add.
    world.stepSeconds(NarrationLayer::scrollSeconds(textHeight()) + 15);
    EXPECT_EQ(world.count("CLOSENARRATION"), 1);
    EXPECT_EQ(world.music(), "");
}

TEST_F(NarrationTest, EachOpeningStartsItsTextAfreshFromBelowTheScreen) {
    open("10", true);
    // Even an empty text scrolls for 32 seconds, so after 20 the album ending is still running
    // when the opening replaces it.
    world.stepSeconds(20);
    open("Opening");
    // The album flag, the text, its position and the picture all belong to the previous narration
    // and must be reset, or the opening would show the ending's leftovers or close with the
    // album's event.
    EXPECT_FALSE(layer->isAlbum());
    EXPECT_EQ(layer->label()->text(), "はじまり\nふたぎょうめ");
    EXPECT_FLOAT_EQ(layer->label()->position().y, -textHeight() / 2);
    EXPECT_EQ(layer->picture()->opacity(), 0);
    world.stepSeconds(NarrationLayer::scrollSeconds(textHeight()) + 1);
    EXPECT_EQ(world.count("CLOSENARRATION"), 1);
}

// A narration the list cannot tell closes at once with the matching event and
// one log line, so the title or the ending never waits for it.
struct UntoldRow {
    const char* label;
    // Held as a raw payload, so a row can carry nothing at all or a number where the event expects
    // a text.
    engine::Event::Payload payload;
    bool album;
};

class UntoldNarration : public NarrationTest, public ::testing::WithParamInterface<UntoldRow> {};

TEST_P(UntoldNarration, ClosesAtOnceWithTheMatchingEventAndOneLogLine) {
    const UntoldRow& row = GetParam();
    ::testing::internal::CaptureStderr();
    // The untyped name lets a payload of the wrong kind through. No frame is stepped before the
    // checks, so the close must happen inside this post.
    world.post(testsupport::untyped(row.album ? Events::openAlbumNarration : Events::openNarration), row.payload);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(world.count(row.album ? "CLOSEALBUMNARRATION" : "CLOSENARRATION"), 1);
    EXPECT_EQ(world.count(row.album ? "CLOSENARRATION" : "CLOSEALBUMNARRATION"), 0);
    EXPECT_FALSE(layer->isVisible());
    // Counting line ends catches both a silent refusal and a repeated message.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("Narrations.plist"), std::string::npos) << log;
    // Long enough for the scroll of an empty text, 32 seconds, so a sequence started in spite of
    // the refusal would show up as a second close.
    world.stepSeconds(40);
    EXPECT_EQ(world.count(row.album ? "CLOSEALBUMNARRATION" : "CLOSENARRATION"), 1);
}

// The number 10 is refused although the text "10" names an ending: the payload's type matters as
// well as its value. The album rows check that a refusal also picks the close event by the kind of
// opening.
INSTANTIATE_TEST_SUITE_P(Names, UntoldNarration,
                         ::testing::Values(UntoldRow{"unknown_name", std::string("13"), false},
                                           UntoldRow{"unknown_name_album", std::string("Prologue"), true},
                                           UntoldRow{"empty_name", std::string(""), false},
                                           UntoldRow{"no_payload", engine::Event::Payload{}, false},
                                           UntoldRow{"no_payload_album", engine::Event::Payload{}, true},
                                           UntoldRow{"number_payload", engine::Event::Payload{10}, false}),
                         [](const ::testing::TestParamInfo<UntoldRow>& row) { return std::string(row.param.label); });

// Uses the world's default content in place of the short list, to check that a long text is laid
// out whole. The label is complete as soon as the post returns, so no frame is needed.
TEST(NarrationContent, TheBuiltOpeningScrollsItsWholeTextInOneLabel) {
    World world;
    NarrationLayer* layer = world.add(NarrationLayer::create());
    ASSERT_NE(layer, nullptr);
    world.post(Events::openNarration, std::string("Opening"));
    EXPECT_GT(layer->label()->lines().size(), 20u);
    EXPECT_GT(layer->label()->contentSize().height, 600.0f);
}

}  // namespace
}  // namespace story_test
