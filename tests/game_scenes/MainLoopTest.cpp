// The main loop: on each idle frame the first due case of story, evolution,
// bonus stage and ad dialog, and nothing while busy; the awakening cycle; the
// entering step that enables the commands.
#include "support/MainWorld.h"
#include "app/Events.h"

#include "dialogs/AdLayer.h"
#include "creature/CharacterLayer.h"
#include "dialogs/StoryLayer.h"

#include "engine/scene/Sprite.h"

namespace main_test {
namespace {

// What the first idle frame starts.
enum class Started { story, evolution, bonus, adDialog, nothing };

struct CaseRow {
    const char* name;
    bool storyShown;
    bool barFull;
    bool bonusEarned;
    int menuVisits;  // dialogs closed after being opened from the menu
    int serverState;  // "SK6I"
    Started expected;
};

class MainLoopOrder : public ::testing::TestWithParam<CaseRow> {};

// Menu visits, each closed at once, before anything else is due.
void visitMenu(World& world, int times) {
    for (int i = 0; i < times; ++i) {
        world.openAndCloseMenu();
        world.stepSeconds(0.3);
    }
}

TEST_P(MainLoopOrder, TheFirstDueCaseAndOnlyItStarts) {
    const CaseRow& row = GetParam();
    World world;
    world.store().setBool("OR12_1", true);
    world.store().setInt("SK6I", 2);  // no ad dialog during the visits below
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    world.step();
    visitMenu(world, row.menuVisits);
    ASSERT_EQ(game->adCounter(), row.menuVisits);
    ASSERT_FALSE(game->isBusy());

    world.store().setInt("SK6I", row.serverState);
    world.store().setBool("OR12_1", row.storyShown);
    world.store().setFloat("OUIK", row.barFull ? static_cast<float>(kGoal) : 0.0f);
    world.store().setBool("OEDS", row.bonusEarned);
    // A full bar is noticed when one of the creature's runs ends.
    engine::Engine::current().events().post(Events::endPrey);
    world.clearEvents();
    const auto scenesBefore = world.stage().sceneStack().size();
    world.step();

    const bool walking = game->character()->state() == CharacterLayer::kStateWalkingToCentre;
    EXPECT_TRUE(world.store().getBool("OR12_1"));
    EXPECT_EQ(world.count("CLOSESTORY"), row.expected == Started::story ? 1 : 0);
    EXPECT_EQ(walking, row.expected == Started::evolution);
    EXPECT_EQ(game->foodContainer()->isVisible(), row.expected != Started::evolution);
    EXPECT_EQ(game->isEvolutionPending(), row.barFull && row.expected != Started::evolution);
    EXPECT_EQ(world.store().getBool("OEDS"), row.bonusEarned && row.expected != Started::bonus);
    EXPECT_EQ(game->adCounter(), row.expected == Started::adDialog ? 0 : row.menuVisits);

    // A story without pages closes as soon as it opens, so only the other
    // cases leave the scene busy with its commands locked.
    const bool busy = row.expected == Started::evolution || row.expected == Started::bonus ||
                      row.expected == Started::adDialog;
    EXPECT_EQ(game->isBusy(), busy);
    EXPECT_EQ(game->hasTouchListener(), !busy);
    // A scene change asked for during a frame happens before the next one.
    world.step();
    if (row.expected != Started::story) {
        EXPECT_EQ(world.stage().sceneStack().size() > scenesBefore || world.stage().inTransition(),
                  row.expected == Started::bonus);
    } else {
        // The evolution waited for the story and starts on the next idle frame.
        EXPECT_EQ(game->character()->state() == CharacterLayer::kStateWalkingToCentre, row.barFull);
    }
    if (row.expected == Started::adDialog) {
        // The dialog stays until its close button is pressed.
        world.stepSeconds(0.5);
        EXPECT_TRUE(game->dialog<AdLayer>()->isVisible());
        EXPECT_EQ(world.count("CLOSEAD"), 0);
        world.press(game->dialog<AdLayer>()->closeMenu());
        world.stepSeconds(0.5);
        EXPECT_EQ(world.count("CLOSEAD"), 1);
        EXPECT_FALSE(game->isBusy());
    }
}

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

TEST(MainLoop, WhileBusyNothingStartsButTheDisplayStaysCurrent) {
    World world;
    world.store().setBool("OR12_1", true);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    world.step();
    world.press(game->mainMenu());  // busy until "CLOSEMENU"
    ASSERT_TRUE(game->isBusy());
    world.step();
    world.press(game->dialog<MenuLayer>()->closeMenu());
    world.store().setBool("OR12_1", false);
    world.store().setFloat("OUIK", 42.0f);
    world.step();
    EXPECT_FALSE(world.store().getBool("OR12_1"));  // no story while busy
    EXPECT_EQ(game->isBusy(), true);
    world.stepSeconds(0.3);  // the menu has closed
    EXPECT_FALSE(game->isBusy());
    world.step();
    EXPECT_TRUE(world.store().getBool("OR12_1"));
}

TEST(MainLoop, TheStoryOfTheFormOpensOnceAndReturnsToPlay) {
    World world;
    world.content().writeList("News.plist", "<key>1</key><dict><key>Texts</key><array><string>one page</string>"
                                            "</array></dict>\n");
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    world.step();
    EXPECT_TRUE(world.store().getBool("OR12_1"));
    EXPECT_TRUE(game->isBusy());
    EXPECT_FALSE(game->hasTouchListener());
    world.stepSeconds(1);
    ASSERT_TRUE(game->dialog<StoryLayer>()->isVisible());
    world.press(game->dialog<StoryLayer>()->closeMenu());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSESTORY"), 1);
    EXPECT_FALSE(game->isBusy());
    EXPECT_TRUE(game->hasTouchListener());
    world.stepSeconds(1);
    EXPECT_EQ(world.count("CLOSESTORY"), 1);
}

TEST(MainLoop, TheCreatureIsAwakeForThirtySecondsAfterEveryHundredTwenty) {
    World world;
    world.store().setBool("OR12_1", true);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    world.stepSeconds(119.9);
    EXPECT_FALSE(game->isAwakening());
    world.stepSeconds(0.2);
    EXPECT_TRUE(game->isAwakening());
    EXPECT_TRUE(game->awakeFrame()->isVisible());
    EXPECT_FALSE(game->expFrame()->isVisible());
    world.stepSeconds(29.8);
    EXPECT_TRUE(game->isAwakening());
    world.stepSeconds(0.3);
    EXPECT_FALSE(game->isAwakening());
    EXPECT_FALSE(game->awakeFrame()->isVisible());
    EXPECT_TRUE(game->expFrame()->isVisible());
}

TEST(MainLoop, AFinalFormsEvolutionFlashesWhite) {
    World world;
    world.store().setInt("O7ES", 11);
    world.store().setBool("OR12_11", true);
    world.store().setFloat("OUIK", static_cast<float>(kGoal));
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    world.step();
    world.step();
    EXPECT_TRUE(game->flash()->isVisible());
    EXPECT_EQ(world.audio().currentMusic(), "");
    world.stepSeconds(7);
    EXPECT_FALSE(game->flash()->isVisible());
}

TEST(MainLoop, TheStartUpInterstitialIsAskedForOncePerCreation) {
    World world;
    world.store().setBool("OR12_1", true);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    int nend = 0;
    for (const auto& call : world.host().calls)
        nend += call.name == "adNetwork" && call.args[0].find("Nend") != std::string::npos &&
                call.args[1].find("show") != std::string::npos;
    EXPECT_EQ(nend, 1);
    EXPECT_FALSE(game->isInterstitialPending());
    game->onEnterTransitionDidFinish();  // as after a bonus stage
    int again = 0;
    for (const auto& call : world.host().calls)
        again += call.name == "adNetwork" && call.args[0].find("Nend") != std::string::npos &&
                 call.args[1].find("show") != std::string::npos;
    EXPECT_EQ(again, 1);
}

}  // namespace
}  // namespace main_test

namespace main_test {
namespace {

TEST(MainLoopAds, IdleFramesBringTheBannersBackAndBusyFramesLeaveThemAlone) {
    World world;
    world.store().setBool("OR12_1", true);
    world.store().setInt("SK6I", 2);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    AdManager& ads = AdManager::getInstance();
    world.step();
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_TRUE(ads.nativeBannerShown());
    EXPECT_TRUE(ads.iconShown());
    EXPECT_FALSE(ads.menuIconShown());

    world.press(game->mainMenu());
    ads.bannerAdHidden(false);  // as a dialog does when it opens
    world.step();
    EXPECT_FALSE(ads.bannerShown());
    world.press(game->dialog<MenuLayer>()->closeMenu());
    world.stepSeconds(0.5);  // the menu has closed
    EXPECT_TRUE(ads.bannerShown());
}

}  // namespace
}  // namespace main_test
