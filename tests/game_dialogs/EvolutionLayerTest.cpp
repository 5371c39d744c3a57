// The evolution dialog: what opening it writes, the progress text, the 8 s
// light show and the card's close and share buttons.
#include "support/CreatureWorld.h"

#include "dialogs/EvolutionLayer.h"
#include "app/GameManager.h"
#include "save/GameSettings.h"
#include "save/SaveKeys.h"
#include "platform/ads/AdManager.h"
#include "platform/GameLauncher.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <vector>

namespace creature_test {
namespace {

// Opens the evolution dialog on a saved form 1 and follows it frame by frame, at 60 frames a
// second, from the immediate writes to the card with its buttons. The saved form at the moment of
// opening supplies the old picture and the argument supplies the new one, so tests must set the
// store before calling open(). Time moves only when the world is stepped, which lets them name
// exact moments of the show. The runs with and without reduced flashing are recorded as lists of
// frames and compared place by place.
class EvolutionLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveKeys::form().set(1);
        SaveKeys::formReached(1).set(true);
        dialog = world.scene().addChild(EvolutionLayer::create(), 8);
        ASSERT_NE(dialog, nullptr);
        world.step();
        // Restarts the frame count after the set-up step. A sound played by an open() that follows
        // directly is then logged at frame 0, and later sounds count from the opening.
        world.resetFrames();
    }

    // Looked up by tag on each call, so no reference is held across a second opening. The child
    // must exist, since the result is dereferenced unchecked.
    engine::Node& closeButton() { return *dialog->closeMenu()->childByTag(EvolutionLayer::kCloseTag); }
    engine::Node& shareButton() { return *dialog->shareMenu()->childByTag(EvolutionLayer::kShareTag); }

    World world;
    EvolutionLayer* dialog = nullptr;
};

// Creating the dialog must leave the save alone; only opening advances the form.
TEST_F(EvolutionLayerTest, CreatedHidden) {
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(SaveKeys::form().get(), 1);
}

TEST_F(EvolutionLayerTest, OpeningAdvancesTheSavedStateToTheNewForm) {
    // Experience and the six return times get values other than their reset ones, so the checks
    // below can tell a reset from a slot that was never touched.
    SaveKeys::experience().set(57.5f);
    for (int i = 0; i < 6; ++i) SaveKeys::foodReturn(i).set(kClockStart + engine::Seconds{40 + i});
    dialog->open(2);
    EXPECT_EQ(SaveKeys::form().get(), 2);
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 0.0f);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(SaveKeys::foodReturn(i).get(), engine::UnixTime{}) << "food " << i;
    EXPECT_TRUE(SaveKeys::formReached(2).get());
    EXPECT_TRUE(SaveKeys::formReached(1).get());
    // Nothing is written beside the six food slots.
    EXPECT_FALSE(SaveKeys::foodReturn(6).isStored());
}

TEST_F(EvolutionLayerTest, CardShowsTheNewFormsPictureAndTitle) {
    dialog->open(2);
    const engine::Value storys = GameManager::loadList(GameManager::kStoryListFormat);
    // The story list is keyed by the form number written as a string.
    EXPECT_EQ(dialog->titleLabel()->text(), storys["2"]["Title"].asString());
    EXPECT_EQ(dialog->cardPicture()->frame().name, GameManager::characterName(0, 2));
    // Form 1 is the form saved before opening. The save already says 2 by now, so the dialog has
    // to read the old form before it writes the new one.
    EXPECT_EQ(dialog->oldImage()->frame().name, GameManager::characterName(0, 1));
    EXPECT_EQ(dialog->newImage()->frame().name, GameManager::characterName(0, 2));
    EXPECT_FLOAT_EQ(dialog->cardPicture()->scaleX(), 0.7f);
}

// Forms reached before opening, the form opened, and the progress shown.
struct ProgressCase {
    std::vector<int> reachedBefore;
    int opened;
    const char* text;
};

class EvolutionProgressTest : public EvolutionLayerTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(EvolutionProgressTest, ProgressCountsEachReachedFormOnce) {
    const ProgressCase& c = GetParam();
    // Undoes the fixture's mark on form 1, so the row alone decides which forms were reached.
    SaveKeys::formReached(1).set(false);
    for (int form : c.reachedBefore) SaveKeys::formReached(form).set(true);
    dialog->open(c.opened);
    EXPECT_EQ(dialog->progressLabel()->text(), c.text);
}

// The percentage is cut, not rounded: 2 of 12 is 16.7 and shows 16, 7 of 12 shows 58, and 10 of 12
// shows 83. Opening form 2 when it was already reached still counts two forms, and form 10 with
// all twelve reached stays at 100.
INSTANTIATE_TEST_SUITE_P(
    Forms, EvolutionProgressTest,
    ::testing::Values(ProgressCase{{1}, 2, "進行度 16％"}, ProgressCase{{1, 2}, 2, "進行度 16％"},
                      ProgressCase{{1, 2, 3, 4, 5, 6}, 7, "進行度 58％"},
                      ProgressCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 10, "進行度 100％"},
                      ProgressCase{{1, 2, 3, 4, 5, 6, 7, 8, 9}, 11, "進行度 83％"},
                      // keys beyond the twelfth form are not counted
                      ProgressCase{{1, 13, 14}, 2, "進行度 16％"}));

// Keys 0 and 13 are the neighbours of the valid range, so a write that is off by one would store
// one of them.
TEST_F(EvolutionLayerTest, NoKeyBeyondTheTwelfthFormIsWritten) {
    dialog->open(2);
    EXPECT_FALSE(SaveKeys::formReached(13).isStored());
    EXPECT_FALSE(SaveKeys::formReached(0).isStored());
}

// What is on show at a moment of the light show.
struct ShowMoment {
    // Seconds since the opening, not since the previous moment.
    double at;
    bool backdrop;
    bool oldImage;
    bool newImage;
    bool card;
};

TEST_F(EvolutionLayerTest, LightShowTimeline) {
    dialog->open(2);
    EXPECT_TRUE(dialog->isVisible());
    // The samples sit inside the phases, away from their edges, so a frame of rounding cannot
    // change the result. The backdrop is seen at 0.85, 1.65, 2.35 and 3.05 s for the four flashes,
    // then from 5.10 to 7.90 s. The old picture gives way to the new one between 5.90 and 6.10 s,
    // and the card replaces it by 8.10 s.
    const ShowMoment timeline[] = {
        {0.10, false, true, false, false}, {0.60, false, true, false, false}, {0.85, true, true, false, false},
        {1.10, false, true, false, false}, {1.40, false, true, false, false}, {1.65, true, true, false, false},
        {1.90, false, true, false, false}, {2.10, false, true, false, false}, {2.35, true, true, false, false},
        {2.60, false, true, false, false}, {2.80, false, true, false, false}, {3.05, true, true, false, false},
        {3.50, false, true, false, false}, {4.90, false, true, false, false}, {5.10, true, true, false, false},
        {5.90, true, true, false, false},  {6.10, true, false, true, false},  {7.90, true, false, true, false},
        {8.10, false, false, false, true}, {12.0, false, false, false, true},
    };
    double elapsed = 0;
    for (const ShowMoment& moment : timeline) {
        // Steps only the difference, so that the times stay absolute: from 0.10 to 0.60 s it runs
        // 0.5 s.
        world.stepSeconds(moment.at - elapsed);
        elapsed = moment.at;
        EXPECT_EQ(dialog->backdrop()->isVisible(), moment.backdrop) << "backdrop at " << moment.at << " s";
        EXPECT_EQ(dialog->oldImage()->isVisible(), moment.oldImage) << "old image at " << moment.at << " s";
        EXPECT_EQ(dialog->newImage()->isVisible(), moment.newImage) << "new image at " << moment.at << " s";
        EXPECT_EQ(dialog->card()->isVisible(), moment.card) << "card at " << moment.at << " s";
    }
    EXPECT_TRUE(dialog->isVisible());
    // Frame 0 means that the sound starts within open(), before the first step. The second sound
    // at frame 360 is 6 s at 60 frames a second.
    EXPECT_EQ(world.audio().framesOf("/evolution.mp3"), (std::vector<long>{0})) << "as it opens";
    EXPECT_EQ(world.audio().framesOf("/evolution_end.mp3"), (std::vector<long>{360})) << "with the new form at 6 s";
}

// One frame of the light show: what is on show, and how the backdrop looks.
struct ShowFrame {
    bool oldImage, newImage, card, dialog;
    // Kept apart from the other flags, because reduced flashing is allowed to change the backdrop
    // and nothing else.
    bool backdrop;
    int backdropOpacity;
};

std::vector<ShowFrame> recordShow(World& world, EvolutionLayer& dialog, bool reducedFlashing) {
    GameSettings::Values values;
    values.reducedFlashing = reducedFlashing;
    // The setting is in place before the dialog opens, so the whole recording runs under it.
    GameSettings::current().replace(values);
    dialog.open(2);
    std::vector<ShowFrame> frames;
    // Twelve seconds, well past the card's arrival at 8 s. Each entry is taken after a step, so
    // entry 0 shows the dialog one frame after opening.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        world.step();
        frames.push_back({dialog.oldImage()->isVisible(), dialog.newImage()->isVisible(), dialog.card()->isVisible(),
                          dialog.isVisible(), dialog.backdrop()->isVisible(), dialog.backdrop()->opacity()});
    }
    // The settings are shared by the whole process, so the defaults are put back before the next
    // run or test.
    GameSettings::current().replace({});
    return frames;
}

int backdropFlips(const std::vector<ShowFrame>& frames) {
    int flips = 0;
    // Adds 1 whenever the backdrop differs from the frame before. A spell of visibility that
    // starts and ends within the recording counts twice, once for each edge.
    for (std::size_t i = 1; i < frames.size(); ++i) flips += frames[i].backdrop != frames[i - 1].backdrop;
    return flips;
}

TEST_F(EvolutionLayerTest, ReducedFlashingFadesOnceAndKeepsEveryOtherMoment) {
    const std::vector<ShowFrame> flashing = recordShow(world, *dialog, false);
    // Taken before the second run, because the audio log goes on growing.
    const std::vector<long> soundsFlashing = world.audio().framesOf("/evolution_end.mp3");
    // The first run left form 2 saved. Without this reset the second would show form 2 as the old
    // picture too, and would no longer be the same show.
    SaveKeys::form().set(1);
    world.resetFrames();
    const std::vector<ShowFrame> reduced = recordShow(world, *dialog, true);

    ASSERT_EQ(flashing.size(), reduced.size());
    for (std::size_t i = 0; i < flashing.size(); ++i) {
        EXPECT_EQ(flashing[i].oldImage, reduced[i].oldImage) << "frame " << i;
        EXPECT_EQ(flashing[i].newImage, reduced[i].newImage) << "frame " << i;
        EXPECT_EQ(flashing[i].card, reduced[i].card) << "frame " << i;
        EXPECT_EQ(flashing[i].dialog, reduced[i].dialog) << "frame " << i;
    }
    // Both shows sound the new form 6 s in.
    EXPECT_EQ(soundsFlashing, (std::vector<long>{360}));
    // The frame count was restarted between the runs but the sound log was not, so the first run's
    // 360 is still listed beside the second's.
    EXPECT_EQ(world.audio().framesOf("/evolution_end.mp3"), (std::vector<long>{360, 360}));
    // Four flashes and the dark from 5 s to 8 s, against one fade and the dark.
    EXPECT_EQ(backdropFlips(flashing), 10);
    // Two spells of visibility, the fade and the dark, with two edges each. The flashing show has
    // five spells, hence 10.
    EXPECT_EQ(backdropFlips(reduced), 4);
    // The fade rises and falls once, from the first flash's start (0.5 s) to
    // the last one's end (3.2 s), and the dark is as deep as ever.
    int peakFrame = 32;
    // Entries 32 to 189 lie just inside the fade, which spans frames 30 to 192, so the edges may
    // shift by a frame or two. The strict comparison keeps the first of several equally deep
    // frames as the peak.
    for (int i = 32; i < 190; ++i) {
        EXPECT_TRUE(reduced[i].backdrop) << "frame " << i;
        if (reduced[i].backdropOpacity > reduced[peakFrame].backdropOpacity) peakFrame = i;
    }
    // Halfway between 0.5 and 3.2 s is 1.85 s, which is frame 111.
    EXPECT_NEAR(peakFrame, 111, 2);
    EXPECT_GE(reduced[peakFrame].backdropOpacity, 180);
    // Equal neighbours are allowed, since rounding to whole opacity steps can repeat a value. What
    // must not happen is a dip on the way up or, in the next loop, a rise on the way down.
    for (int i = 33; i < peakFrame; ++i) EXPECT_GE(reduced[i].backdropOpacity, reduced[i - 1].backdropOpacity);
    for (int i = peakFrame + 1; i < 190; ++i) EXPECT_LE(reduced[i].backdropOpacity, reduced[i - 1].backdropOpacity);
    // Entry 200 is about 3.35 s, in the gap between the end of the fade and the start of the dark.
    EXPECT_FALSE(reduced[200].backdrop);
    EXPECT_TRUE(reduced[6 * 60].backdrop);
    EXPECT_EQ(reduced[6 * 60].backdropOpacity, 255);
}

// The reveal's decoration (the glow behind the new form, the sparkles round
// it) comes with the new form and only then, and fades gently: no frame
// brightens or dims it faster than a fade over a third of a second, so the
// reveal adds no flash of its own to the light show's.
TEST_F(EvolutionLayerTest, TheRevealsDecorationComesWithTheNewFormAndNeverFlashes) {
    constexpr int kGentlestStep = 13;  // 255 over 20 frames, rounded up
    dialog->open(2);
    // Fetched once after opening, so the pieces must already exist then and stay the same objects
    // for the whole show.
    const std::vector<engine::Node*> decoration = dialog->newImage()->children();
    ASSERT_GE(decoration.size(), 2u) << "a glow and sparkles";
    // Starts at 0 for each piece, so the first frame revealed may be no brighter than one gentle
    // step. A piece that appeared at full opacity would fail.
    std::vector<int> last(decoration.size(), 0);
    int shownFrames = 0;
    for (int frame = 1; frame <= 12 * 60; ++frame) {
        world.step();
        // A piece can be seen only while both its parent picture and the dialog are visible, so
        // its opacity at other times is left out.
        const bool revealed = dialog->isVisible() && dialog->newImage()->isVisible();
        for (std::size_t i = 0; i < decoration.size(); ++i) {
            const int opacity = decoration[i]->opacity();
            if (!revealed) continue;
            // Guards against an empty pass: a decoration that stayed at opacity 0 would satisfy
            // every step limit.
            shownFrames += opacity > 0;
            EXPECT_LE(std::abs(opacity - last[i]), kGentlestStep) << "piece " << i << " at frame " << frame;
            last[i] = opacity;
        }
        // Covers frames 1 to 358. The frame just before 6 s is left open, to allow for rounding in
        // the timing.
        if (frame < 6 * 60 - 1) {
            EXPECT_FALSE(revealed) << "frame " << frame;
        }
    }
    EXPECT_GT(shownFrames, 0) << "the decoration shows with the new form";
}

// The icon ad, the banner and the native banner, as the game asks for them.
void showTheAds() {
    AdManager::getInstance().initAd();
    GameLauncher::adIcon(true);
    GameLauncher::adBanner(true);
    GameLauncher::adNativeBanner(true);
}

bool anyAdShown() {
    const AdManager& ads = AdManager::getInstance();
    // Joined with "or", so a single ad left on screen makes the checks for none fail.
    return ads.iconShown() || ads.bannerShown() || ads.nativeBannerShown();
}

TEST_F(EvolutionLayerTest, TheAdsGoAsTheDialogOpensAndAgainAsTheCardComes) {
    showTheAds();
    // Without this check the test could pass with ads that had never appeared.
    ASSERT_TRUE(anyAdShown());
    dialog->open(2);
    EXPECT_FALSE(anyAdShown());
    world.stepSeconds(7.0);
    // Brings the ads back during the dark, at 7.0 s. The next step ends at 8.1 s, just after the
    // card arrives, so the second hiding must come from the card and not from the opening.
    showTheAds();
    world.stepSeconds(1.1);
    EXPECT_FALSE(anyAdShown());
}

TEST_F(EvolutionLayerTest, CloseDuringTheLightShowDoesNothing) {
    dialog->open(2);
    world.stepSeconds(4.0);
    // At 4 s the card is still hidden. The extra second that follows gives a delayed close time to
    // show up.
    world.tapNode(closeButton());
    world.stepSeconds(1.0);
    EXPECT_EQ(world.count("CLOSEEVOLUTION"), 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(EvolutionLayerTest, CloseOnTheCardHidesAndPostsCloseEvolution) {
    dialog->open(2);
    // Just past the 8 s at which the card appears, so its button takes the tap.
    world.stepSeconds(8.2);
    world.tapNode(closeButton());
    EXPECT_EQ(world.audio().framesOf("/button.mp3").size(), 1u);
    world.step(2);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(world.count("CLOSEEVOLUTION"), 1);
    // A further second shows that the close is posted once and not repeated.
    world.stepSeconds(1.0);
    EXPECT_EQ(world.count("CLOSEEVOLUTION"), 1);
    EXPECT_EQ(SaveKeys::form().get(), 2);
}

TEST_F(EvolutionLayerTest, ShareSendsTheShareTextWithTheNewFormAndStaysOpen) {
    dialog->open(3);
    world.stepSeconds(8.2);
    world.tapNode(shareButton());
    world.step(2);
    ASSERT_EQ(world.host().count("twitter"), 1);
    const engine::Value words = GameManager::loadList(GameManager::kWordListFormat);
    // The host may log other calls as well, so only the "twitter" ones are compared. The last
    // argument is the new form, 3.
    for (const auto& call : world.host().calls()) {
        if (call.name != "twitter") continue;
        EXPECT_EQ(call.args, (std::vector<std::string>{words["Twitter"].asString() + "\n", "true", "3"}));
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(world.count("CLOSEEVOLUTION"), 0);
}

// The second evolution starts from form 2, which the first one saved. Everything the first show
// left behind, such as the visible card, must be back at its starting state as soon as open()
// returns.
TEST_F(EvolutionLayerTest, ReopeningRebuildsFromTheSavedState) {
    dialog->open(2);
    world.stepSeconds(8.2);
    world.tapNode(closeButton());
    world.step(2);
    dialog->open(3);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->card()->isVisible());
    EXPECT_FALSE(dialog->backdrop()->isVisible());
    EXPECT_TRUE(dialog->oldImage()->isVisible());
    EXPECT_EQ(dialog->oldImage()->frame().name, GameManager::characterName(0, 2));
    EXPECT_EQ(dialog->newImage()->frame().name, GameManager::characterName(0, 3));
    // Forms 1, 2 and 3 are reached by now, and 3 of 12 is 25 percent.
    EXPECT_EQ(dialog->progressLabel()->text(), "進行度 25％");
    EXPECT_EQ(SaveKeys::form().get(), 3);
}

}  // namespace
}  // namespace creature_test
