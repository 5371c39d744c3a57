// The main loop: on each idle frame the first due case of story, evolution,
// bonus stage and ad dialog, and nothing while busy; the awakening cycle; the
// entering step that enables the commands.
#include "support/LiveTree.h"
#include "support/MainScene.h"
#include "support/MainWorld.h"
#include "app/Events.h"

#include "dialogs/AdLayer.h"
#include "creature/CharacterLayer.h"
#include "dialogs/StoryLayer.h"
#include "save/SaveKeys.h"

#include "engine/scene/Sprite.h"

namespace main_test {
namespace {

using testsupport::showing;

// What the first idle frame starts.
enum class Started { story, evolution, bonus, adDialog, nothing };

// One row of the priority table: what is due before a single idle frame, and the one thing that
// frame may start.
struct CaseRow {
    const char* name;
    bool storyShown;
    bool barFull;
    bool bonusEarned;
    // The ad dialog needs three of these; the rows with 2 and 3 visits mark the edge.
    int menuVisits;  // dialogs closed after being opened from the menu
    // Only 0 lets the ad dialog open; the rows with 1 and 2 hold it back after the same three
    // visits.
    int serverState;  // "SK6I"
    Started expected;
};

class MainLoopOrder : public ::testing::TestWithParam<CaseRow> {};

// Menu visits, each closed at once, before anything else is due.
void visitMenu(World& world, int times) {
    for (int i = 0; i < times; ++i) {
        world.openAndCloseMenu();
        // The menu takes a moment to close, and the next visit needs an idle scene with its
        // commands enabled.
        world.stepSeconds(0.3);
    }
}

// Works in two stages: the visits are made while nothing else is due, then the row's conditions
// are set together and exactly one frame is run. Every effect of every case is checked, so a
// second case starting in that frame would show.
TEST_P(MainLoopOrder, TheFirstDueCaseAndOnlyItStarts) {
    const CaseRow& row = GetParam();
    World world;
    SaveKeys::storyShown(1).set(true);
    SaveKeys::serverCheck().set(2);  // no ad dialog during the visits below
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    world.step();
    visitMenu(world, row.menuVisits);
    // If a visit went uncounted or something had already started, the row would test the wrong
    // situation, so the test stops here.
    ASSERT_EQ(mainscene::number(*game, "adCounter"), row.menuVisits);
    ASSERT_FALSE(mainscene::flag(*game, "busy"));

    // These are set only after the visits, since an idle frame during a visit would already start
    // whatever is due. Setting the server state after the scene has entered also keeps a 1 as it
    // is: entering with 1 asks the server and stores the answer.
    SaveKeys::serverCheck().set(row.serverState);
    SaveKeys::storyShown(1).set(row.storyShown);
    SaveKeys::experience().set(row.barFull ? static_cast<float>(kGoal) : 0.0f);
    SaveKeys::bonusEarned().set(row.bonusEarned);
    // A full bar is noticed when one of the creature's runs ends.
    engine::Engine::current().events().post(Events::endPrey);
    // Drops the events of the visits and the setup, so the counts below belong to the one frame
    // under test.
    world.clearEvents();
    const auto scenesBefore = world.stage().sceneStack().size();
    world.step();

    const bool walking = mainscene::character(*game)->state() == CharacterLayer::kStateWalkingToCentre;
    // Holds in every row: either the row set it, or the story that was due has just set it.
    EXPECT_TRUE(SaveKeys::storyShown(1).get());
    EXPECT_EQ(world.count("CLOSESTORY"), row.expected == Started::story ? 1 : 0);
    EXPECT_EQ(walking, row.expected == Started::evolution);
    EXPECT_EQ(mainscene::foodContainer(*game)->isVisible(), row.expected != Started::evolution);
    // A full bar passed over in favour of another case stays pending. In "everything_due" the
    // story goes first and the flag remains true; in "evolution_before_bonus" the evolution starts
    // and clears it.
    EXPECT_EQ(mainscene::flag(*game, "evolutionPending"), row.barFull && row.expected != Started::evolution);
    // The bonus is used up only by starting its stage, so an earned bonus survives a story or an
    // evolution that goes first.
    EXPECT_EQ(SaveKeys::bonusEarned().get(), row.bonusEarned && row.expected != Started::bonus);
    // Opening the ad dialog sets the count from 3 back to 0; the other cases leave it alone, as in
    // "no_ad_after_two_visits", where it stays 2.
    EXPECT_EQ(mainscene::number(*game, "adCounter"), row.expected == Started::adDialog ? 0 : row.menuVisits);

    // A story without pages closes as soon as it opens, so only the other
    // cases leave the scene busy with its commands locked.
    const bool busy = row.expected == Started::evolution || row.expected == Started::bonus ||
                      row.expected == Started::adDialog;
    EXPECT_EQ(mainscene::flag(*game, "busy"), busy);
    EXPECT_EQ(mainscene::flag(*game, "commandsEnabled"), !busy);
    // A scene change asked for during a frame happens before the next one.
    world.step();
    if (row.expected != Started::story) {
        // Either sign will do, as the new scene may already be on the stack or still be coming in.
        EXPECT_EQ(world.stage().sceneStack().size() > scenesBefore || world.stage().inTransition(),
                  row.expected == Started::bonus);
    } else {
        // The evolution waited for the story and starts on the next idle frame.
        EXPECT_EQ(mainscene::character(*game)->state() == CharacterLayer::kStateWalkingToCentre, row.barFull);
    }
    if (row.expected == Started::adDialog) {
        // The dialog stays until its close button is pressed.
        world.stepSeconds(0.5);
        EXPECT_TRUE(mainscene::dialog<AdLayer>(*game)->isVisible());
        EXPECT_EQ(world.count("CLOSEAD"), 0);
        world.press(mainscene::dialog<AdLayer>(*game)->closeMenu());
        world.stepSeconds(0.5);
        EXPECT_EQ(world.count("CLOSEAD"), 1);
        EXPECT_FALSE(mainscene::flag(*game, "busy"));
    }
}

// Each "before" row makes the winner and at least one later case due together, which is what
// proves the order. The row names become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainLoopOrder,
    ::testing::Values(CaseRow{"everything_due", false, true, true, 3, 0, Started::story},
                      CaseRow{"story_before_evolution", false, true, false, 0, 0, Started::story},
                      CaseRow{"evolution_before_bonus", true, true, true, 3, 0, Started::evolution},
                      CaseRow{"bonus_before_ad", true, false, true, 3, 0, Started::bonus},
                      CaseRow{"ad_after_three_visits", true, false, false, 3, 0, Started::adDialog},
                      CaseRow{"no_ad_after_two_visits", true, false, false, 2, 0, Started::nothing},
                      CaseRow{"no_ad_while_server_check_pending", true, false, false, 3, 1, Started::nothing},
                      CaseRow{"no_ad_in_review_free_mode", true, false, false, 3, 2, Started::nothing},
                      CaseRow{"idle", true, false, false, 0, 0, Started::nothing}),
    [](const ::testing::TestParamInfo<CaseRow>& param) { return std::string(param.param.name); });

// The story is made due while the menu is still closing. The busy frame must leave it alone and
// the first idle frames must pick it up, so it is delayed and not lost.
TEST(MainLoop, WhileBusyNothingStartsButTheDisplayStaysCurrent) {
    World world;
    SaveKeys::storyShown(1).set(true);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    world.step();
    world.press(mainscene::mainMenu(*game));  // busy until "CLOSEMENU"
    ASSERT_TRUE(mainscene::flag(*game, "busy"));
    world.step();
    // Pressing the button only begins the closing; the scene stays busy until the menu's close
    // event.
    world.press(mainscene::dialog<MenuLayer>(*game)->closeMenu());
    SaveKeys::storyShown(1).set(false);
    SaveKeys::experience().set(42.0f);
    world.step();
    EXPECT_FALSE(SaveKeys::storyShown(1).get());  // no story while busy
    EXPECT_EQ(mainscene::flag(*game, "busy"), true);
    world.stepSeconds(0.3);  // the menu has closed
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
    world.step();
    EXPECT_TRUE(SaveKeys::storyShown(1).get());
}

TEST(MainLoop, TheStoryOfTheFormOpensOnceAndReturnsToPlay) {
    World world;
    // The story needs a page here, since one without pages closes in the frame that opens it and
    // the busy state could not be seen.
    world.content().writeList("News.plist", "<key>1</key><dict><key>Texts</key><array><string>one page</string>"
                                            "</array></dict>\n");
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    world.step();
    // The story is recorded as shown when it opens, not when it closes.
    EXPECT_TRUE(SaveKeys::storyShown(1).get());
    EXPECT_TRUE(mainscene::flag(*game, "busy"));
    EXPECT_FALSE(mainscene::flag(*game, "commandsEnabled"));
    world.stepSeconds(1);
    ASSERT_TRUE(mainscene::dialog<StoryLayer>(*game)->isVisible());
    world.press(mainscene::dialog<StoryLayer>(*game)->closeMenu());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSESTORY"), 1);
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
    EXPECT_TRUE(mainscene::flag(*game, "commandsEnabled"));
    world.stepSeconds(1);
    // Another second of idle frames brings no second closing, so the story did not open again.
    EXPECT_EQ(world.count("CLOSESTORY"), 1);
}

// The checks fall just either side of each change: 119.9 s asleep, 120.1 s awake, 149.9 s still
// awake, 150.2 s asleep again. The two pictures swap with the flag, so exactly one of them is
// visible.
TEST(MainLoop, TheCreatureIsAwakeForThirtySecondsAfterEveryHundredTwenty) {
    World world;
    SaveKeys::storyShown(1).set(true);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    world.stepSeconds(119.9);
    EXPECT_FALSE(mainscene::flag(*game, "awake"));
    world.stepSeconds(0.2);
    EXPECT_TRUE(mainscene::flag(*game, "awake"));
    EXPECT_TRUE(showing(*game, "main_ui_EXP_3.png")->isVisible());
    EXPECT_FALSE(showing(*game, "main_ui_EXP.png")->isVisible());
    world.stepSeconds(29.8);
    EXPECT_TRUE(mainscene::flag(*game, "awake"));
    world.stepSeconds(0.3);
    EXPECT_FALSE(mainscene::flag(*game, "awake"));
    EXPECT_FALSE(showing(*game, "main_ui_EXP_3.png")->isVisible());
    EXPECT_TRUE(showing(*game, "main_ui_EXP.png")->isVisible());
}

TEST(MainLoop, AFinalFormsEvolutionFlashesWhite) {
    World world;
    SaveKeys::form().set(11);
    SaveKeys::storyShown(11).set(true);
    // The bar is full before the scene is created, and creation itself marks the evolution as
    // pending; no run of the creature has to end first.
    SaveKeys::experience().set(static_cast<float>(kGoal));
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    world.step();
    world.step();
    EXPECT_TRUE(mainscene::flash(*game)->isVisible());
    // The evolution silences the form's music while the flash is up.
    EXPECT_EQ(world.audio().currentMusic(), "");
    world.stepSeconds(7);
    EXPECT_FALSE(mainscene::flash(*game)->isVisible());
}

TEST(MainLoop, TheStartUpInterstitialIsAskedForOncePerCreation) {
    World world;
    SaveKeys::storyShown(1).set(true);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    int nend = 0;
    for (const auto& call : world.host().calls())
        nend += call.name.rfind("NendInterstitialModule.show", 0) == 0;
    EXPECT_EQ(nend, 1);
    EXPECT_FALSE(mainscene::flag(*game, "interstitialPending"));
    // Calling the entering step by hand repeats it on the same scene. The host's log still holds
    // the first call, so a total of 1 below means that this entry asked for nothing.
    game->onEnterTransitionDidFinish();  // as after a bonus stage
    int again = 0;
    for (const auto& call : world.host().calls())
        again += call.name.rfind("NendInterstitialModule.show", 0) == 0;
    EXPECT_EQ(again, 1);
}

}  // namespace
}  // namespace main_test

namespace main_test {
namespace {

// The banners are switched on again by idle frames, not by the dialog's closing alone, so a dialog
// can hide them and rely on the busy state to keep them hidden.
TEST(MainLoopAds, IdleFramesBringTheBannersBackAndBusyFramesLeaveThemAlone) {
    World world;
    SaveKeys::storyShown(1).set(true);
    SaveKeys::serverCheck().set(2);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    AdManager& ads = AdManager::getInstance();
    world.step();
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_TRUE(ads.nativeBannerShown());
    EXPECT_TRUE(ads.iconShown());
    EXPECT_FALSE(ads.menuIconShown());

    world.press(mainscene::mainMenu(*game));
    // Passing false hides the banner, as the check after the next frame shows.
    ads.bannerAdHidden(false);  // as a dialog does when it opens
    world.step();
    EXPECT_FALSE(ads.bannerShown());
    world.press(mainscene::dialog<MenuLayer>(*game)->closeMenu());
    world.stepSeconds(0.5);  // the menu has closed
    EXPECT_TRUE(ads.bannerShown());
}

}  // namespace
}  // namespace main_test
