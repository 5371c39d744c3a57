// The reward loops through the built game, the way a player meets them: the
// share button leads to the share dialog, the host reports the share finished,
// the dialog closes and the bonus stage follows with its banners, countdown
// and foods, then the main scene returns; and the review prompt thanks with
// an item once for the life of the saved state, across a restart.
#include "PlayRun.h"

#include "support/PlayScript.h"
#include "support/TreeDump.h"
#include "save/SaveKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace play_test {
namespace {

using namespace std::chrono_literals;

using testsupport::findNode;
using testsupport::FoundNode;
using testsupport::imagesOnScreen;
using testsupport::topScene;

// The fade, the start banner, 30 s of play and the end banner.
constexpr double kFadeSeconds = 2.5;
constexpr double kBannerSeconds = 4.5;

// The store dump keeps each entry as an object with its content under "value". The result refers
// into `store`, so the dump must be held in a variable while it is used.
const engine::Value& value(const engine::Value& store, const std::string& key) { return store[key]["value"]; }

// The top scene's node of `className`, asserted on screen.
const engine::Value& screenOf(const engine::Value& tree, const std::string& className) {
    // Stands in when the node is not found, so that the caller's further checks fail on an empty
    // value instead of following a null pointer. It is static because a reference to it is
    // returned.
    static const engine::Value none;
    const FoundNode found = findNode(topScene(tree), className);
    // EXPECT, since the ASSERT macros can only be used in functions returning void. The result
    // refers into `tree`; keep it only while the tree lives.
    EXPECT_NE(found.node, nullptr) << className << " is not in the top scene";
    EXPECT_TRUE(found.onScreen) << className << " is not on screen";
    return found.node ? *found.node : none;
}

// The seconds the stage's countdown shows (tens tagged 2000 + digit, ones
// 3000 + digit), or -1 unless exactly one digit of each shows.
int countdownShown(const engine::Value& stage) {
    int tens = -1, ones = -1, shown = 0;
    const FoundNode digits = findNode(stage, "CountdownDigits");
    if (!digits.node) return -1;
    // Every digit picture is a child and only the visible ones count. Tags 2002 and 3005 showing
    // give 2 * 10 + 5 = 25; 2000 and 3000 give 0, which -1 keeps apart from a countdown that does
    // not show.
    for (const engine::Value& child : (*digits.node)["children"].asArray()) {
        if (!child["visible"].asBool()) continue;
        const auto tag = child["tag"].asInt();
        if (tag >= 2000 && tag < 2010) tens = static_cast<int>(tag - 2000), ++shown;
        if (tag >= 3000 && tag < 3010) ones = static_cast<int>(tag - 3000), ++shown;
    }
    return shown == 2 ? tens * 10 + ones : -1;
}

// The matching calls in the order of the log. They are copied, so callers may pass a dump that is
// gone after the statement, as with `run.json(...)` written in the call itself.
std::vector<engine::Value> callsNamed(const engine::Value& host, const std::string& name) {
    std::vector<engine::Value> out;
    for (const engine::Value& call : host.asArray())
        if (call["call"].asString() == name) out.push_back(call);
    return out;
}

class RewardRunTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no script is written from
    // lists that did not load.
    void SetUp() override { ASSERT_TRUE(content.loaded()) << "the built lists are needed under " << POMEREL_RESOURCES; }

    play_script::Content content{POMEREL_RESOURCES};
};

// The script is written in full before the game starts, and all checks come afterwards from the
// dumps. Expected times therefore come from the writer's own clock, `script.now()`, read at the
// points where the game should reach a new stage.
TEST_F(RewardRunTest, AFinishedShareLeadsThroughTheBonusStageBackToTheMainScene) {
    constexpr int kFoodsInStage = 3;
    play_script::ScriptWriter script(kClockStart);
    play_script::startFirstRun(script);
    play_script::readStory(script, content.pages(1));

    script.comment("the share button comes with the share window, 50 s after the main scene");
    script.moveClock(55);
    script.waitFrames(2);
    script.tapNode("@main_ui_share.png");
    script.wait(0.5);
    script.command("shot share.png");
    script.command("tree share.json");
    script.tapNode("ShareLayer/#2");  // Twitter: the host shares, then reports back
    // Reported while the dialog is still open, so the dump two frames later can show that the
    // report alone does not start the stage.
    script.command("host share-finished");
    script.waitFrames(2);
    script.command("tree share_finished.json");
    script.tapNode("ShareLayer/#0");

    script.comment("the close, then the stage through its white fade and the start banner");
    // 3 s after the closing tap: the fade is over and the start banner is still crossing.
    script.wait(0.3 + kFadeSeconds + 0.2);
    script.command("tree stage_banner.json");
    script.wait(kBannerSeconds);
    script.command("store stage_start.json");
    // Taken right after the banner's wait. The saved bonus start is compared with this to the
    // second, so a changed wait above shifts the expected value only if the game's own timing
    // agrees.
    const engine::UnixTime playStart = script.now();
    for (int food = 0; food < kFoodsInStage; ++food) {
        script.tapNode("FoodLayer/Sprite");
        // Spaces the taps, so each one meets the stage after the last food has been dealt with;
        // the experience check counts all three.
        script.wait(0.6);
    }
    script.wait(5);
    // Must be read directly before the dumps, with no wait between, because the expected countdown
    // is 30 less the time since `playStart`.
    const engine::UnixTime countdownAt = script.now();
    script.command("shot stage_play.png");
    script.command("tree stage_play.json");
    script.command("store stage_play_store.json");

    script.comment("time runs out; the end banner crosses and the main scene returns");
    // Waits out what is left of the 30 s and 2.5 s more, whatever the taps took. With 7 s already
    // played that is 25.5 s, which lands the dump within the end banner.
    script.wait(30 - (countdownAt - playStart).count() + 2.5);
    script.command("tree stage_end.json");
    script.wait(3);
    script.command("tree back_home.json");
    script.command("store back_home_store.json");
    script.command("host host.json");
    script.command("quit");

    PlayRun run("bonus_through_share");
    ASSERT_EQ(run.play(script.text()), 0) << run.errors();

    {
        SCOPED_TRACE("the share dialog, then the host's finished share");
        const engine::Value tree = run.json("share.json");
        EXPECT_EQ(tree["scenes"].asArray().size(), 1u);
        const engine::Value& share = screenOf(tree, "ShareLayer");
        EXPECT_GE(imagesOnScreen(share, "pb_s_LINE.png"), 1) << "no bonus stage yet: LINE is offered";
        EXPECT_GE(imagesOnScreen(share, "pb_s_twitter.png"), 1);
        // The dialog stays until it is closed; the stage waits for that.
        const engine::Value after = run.json("share_finished.json");
        // Still one scene, so the finished share has not put the stage on top yet.
        EXPECT_EQ(after["scenes"].asArray().size(), 1u);
        screenOf(after, "ShareLayer");
    }
    {
        SCOPED_TRACE("the stage and its start banner");
        const engine::Value tree = run.json("stage_banner.json");
        ASSERT_EQ(tree["scenes"].asArray().size(), 2u) << "the stage lies above the main scene";
        const engine::Value& stage = screenOf(tree, "BonusScene");
        EXPECT_GE(imagesOnScreen(stage, "bonus_start.png"), 1);
        // Each food shows one of its two drifting pictures.
        EXPECT_EQ(imagesOnScreen(stage, "item/item_bonus.png") + imagesOnScreen(stage, "item/item_bonus_2.png"), 6);
        // The countdown stands at its full 30 during the banner, as play has not begun.
        EXPECT_EQ(countdownShown(stage), 30);
        const engine::Value start = run.json("stage_start.json");
        EXPECT_EQ(value(start, SaveKeys::lastBonusStart().key()).asInt(), playStart.seconds())
            << "play began after the banner";
        // The earned bonus is already used up when play begins, so it cannot start a second stage.
        EXPECT_FALSE(value(start, SaveKeys::bonusEarned().key()).asBool());
    }
    {
        SCOPED_TRACE("play: the countdown and the foods");
        const engine::Value tree = run.json("stage_play.json");
        const engine::Value& stage = screenOf(tree, "BonusScene");
        EXPECT_EQ(countdownShown(stage), 30 - (countdownAt - playStart).count());
        const engine::Value store = run.json("stage_play_store.json");
        EXPECT_DOUBLE_EQ(value(store, SaveKeys::experience().key()).asReal(), kFoodsInStage * 10.0);
        // Three foods at 10 each must read "30/" and form 1's goal on the stage's own display,
        // matching the saved experience.
        EXPECT_TRUE(testsupport::showsText(stage, std::to_string(kFoodsInStage * 10) + "/" +
                                                      std::to_string(content.goal(1))));
    }
    {
        SCOPED_TRACE("the end banner, then home");
        const engine::Value end = run.json("stage_end.json");
        const engine::Value& stage = screenOf(end, "BonusScene");
        EXPECT_GE(imagesOnScreen(stage, "bonus_end.png"), 1);
        // The digits still show at the end: a missing countdown would give -1, not 0.
        EXPECT_EQ(countdownShown(stage), 0);
        const engine::Value home = run.json("back_home.json");
        EXPECT_EQ(home["scenes"].asArray().size(), 1u);
        screenOf(home, "GameScene");
        EXPECT_FALSE(findNode(topScene(home), "ShareLayer").onScreen);
        const engine::Value store = run.json("back_home_store.json");
        // Leaving the stage keeps the start time saved when play began.
        EXPECT_EQ(value(store, SaveKeys::lastBonusStart().key()).asInt(), playStart.seconds());
        EXPECT_FALSE(value(store, SaveKeys::bonusEarned().key()).asBool());
        EXPECT_EQ(value(store, SaveKeys::form().key()).asInt(), 1);
    }
    {
        SCOPED_TRACE("what the host was asked");
        const engine::Value host = run.json("host.json");
        const auto tweets = callsNamed(host, "twitter");
        ASSERT_EQ(tweets.size(), 1u);
        const std::string text = tweets[0]["args"].at(0).asString();
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(tweets[0]["args"].at(2).asString(), "1") << "the form shared";
        EXPECT_TRUE(callsNamed(host, "line").empty());
    }
}

// Evolves from `form` (its bar empty, its story read) into the next form and
// closes the card; the new form's story is left on its last page's close.
void evolveToNextStory(play_script::ScriptWriter& script, const play_script::Content& content, int form) {
    // The food count comes from the lists and must be enough to fill the bar of `form`; the waits
    // that follow are counted from the last tap.
    play_script::feed(script, content.foodsFor(form), play_script::FoodTap::ifAny);
    script.wait(play_script::kDialogAfterLastTap + play_script::kCardAfterDialog + 0.5);
    script.tapNode("EvolutionLayer/#0");
    script.wait(0.5);
}

// Turns the open story to its last page and closes it.
void closeStory(play_script::ScriptWriter& script, int pages) {
    // One tap fewer than there are pages: a story of 3 pages is turned twice and then closed, and
    // one of a single page is closed at once.
    for (int page = 1; page < pages; ++page) {
        script.tapNode("StoryLayer/#1");
        script.waitFrames(2);
    }
    script.tapNode("StoryLayer/#0");
    // Gives whatever follows the story time to appear, since callers dump the tree right after
    // this.
    script.wait(0.5);
}

// Two scripts are played on one `PlayRun`, which keeps the data folder between them; that is what
// makes the second a restart and not a new game. The dumps have different names in each script so
// that the later run leaves the earlier ones to be checked.
TEST_F(RewardRunTest, TheReviewThanksWithOneItemOnceForTheLifeOfTheSave) {
    PlayRun run("review_reward_once");

    // First run: the prompts after stories 2 and 6; "later", then "review".
    play_script::ScriptWriter first(kClockStart);
    play_script::startFirstRun(first);
    play_script::readStory(first, content.pages(1));
    evolveToNextStory(first, content, 1);
    closeStory(first, content.pages(2));
    first.command("tree review_after_story_2.json");
    first.tapNode("ReviewLayer/#2");
    first.wait(0.5);
    first.command("store store_after_later.json");
    // Forms 2 to 5 evolve into 3 to 6. Stories 3, 4 and 5 are read here, while 6 is left open for
    // `closeStory`, so that the dump catches the prompt following it.
    for (int form = 2; form < 6; ++form) {
        evolveToNextStory(first, content, form);
        if (form + 1 < 6) play_script::readStory(first, content.pages(form + 1));
    }
    closeStory(first, content.pages(6));
    first.command("tree review_after_story_6.json");
    first.tapNode("ReviewLayer/#0");
    first.wait(0.5);
    first.command("store store_first_run.json");
    first.command("host host_first_run.json");
    first.command("quit");
    ASSERT_EQ(run.play(first.text()), 0) << run.errors();

    // The game starts again on the same saved state, later on the clock, and
    // plays on to story 9, which asked for a review while none was given.
    const engine::UnixTime restart = first.now() + 600s;
    play_script::ScriptWriter second(restart);
    // The game is started at `kClockStart` again, so the script first moves it to the time its
    // writer counts from. Without this the saved times would lie ahead of the clock.
    second.command("clock " + std::to_string(restart.seconds()));
    play_script::startFirstRun(second);
    // Evolves 6, 7 and 8 into 7, 8 and 9, again leaving the last story open.
    for (int form = 6; form < 9; ++form) {
        evolveToNextStory(second, content, form);
        if (form + 1 < 9) play_script::readStory(second, content.pages(form + 1));
    }
    closeStory(second, content.pages(9));
    second.command("tree after_story_9.json");
    second.command("store store_second_run.json");
    second.command("host host_second_run.json");
    second.command("quit");
    ASSERT_EQ(run.play(second.text()), 0) << run.errors();

    {
        SCOPED_TRACE("story 2's prompt, answered later");
        const engine::Value tree = run.json("review_after_story_2.json");
        const engine::Value& review = screenOf(tree, "ReviewLayer");
        EXPECT_GE(imagesOnScreen(review, "btn_l_on.png"), 2);
        const engine::Value store = run.json("store_after_later.json");
        // Answering later gives no item and does not use up the reward, so story 6 can still bring
        // it.
        EXPECT_EQ(value(store, SaveKeys::items().key()).asInt(), 0);
        EXPECT_FALSE(value(store, SaveKeys::reviewRewardGiven().key()).asBool());
    }
    {
        SCOPED_TRACE("story 6's prompt, answered with a review");
        screenOf(run.json("review_after_story_6.json"), "ReviewLayer");
        const engine::Value store = run.json("store_first_run.json");
        EXPECT_EQ(value(store, SaveKeys::form().key()).asInt(), 6);
        EXPECT_EQ(value(store, SaveKeys::items().key()).asInt(), 1);
        EXPECT_TRUE(value(store, SaveKeys::reviewRewardGiven().key()).asBool());
        EXPECT_FALSE(value(store, SaveKeys::reviewOwed().key()).asBool());
        const auto pages = callsNamed(run.json("host_first_run.json"), "launchUrl");
        ASSERT_EQ(pages.size(), 1u);
        const std::string address = pages[0]["args"].at(0).asString();
        // `rfind` from position 0 matches only at the start, so this is a test of the prefix.
        EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
        EXPECT_NE(address.find("/store/apps/details?id=com.kestwick.pomerel"), std::string::npos) << address;
    }
    {
        SCOPED_TRACE("after the restart");
        const engine::Value tree = run.json("after_story_9.json");
        EXPECT_FALSE(findNode(topScene(tree), "ReviewLayer").onScreen) << "thanked once: story 9 asks no more";
        screenOf(tree, "GameScene");
        const engine::Value store = run.json("store_second_run.json");
        EXPECT_EQ(value(store, SaveKeys::form().key()).asInt(), 9);
        // A count of 2 also shows that the second run went on from the first one's save; a fresh
        // store would not have reached it.
        EXPECT_EQ(value(store, SaveKeys::mainSceneCount().key()).asInt(), 2) << "the main scene of each run";
        // Still the one item from story 6, neither lost in the restart nor given again.
        EXPECT_EQ(value(store, SaveKeys::items().key()).asInt(), 1);
        EXPECT_TRUE(value(store, SaveKeys::reviewRewardGiven().key()).asBool());
        EXPECT_TRUE(callsNamed(run.json("host_second_run.json"), "launchUrl").empty());
    }
}

}  // namespace
}  // namespace play_test
