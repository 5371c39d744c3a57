// The reactions to dialogs closing: which closes count as menu visits, the
// chain from the evolution walk to the next dialog, the question's answer
// (and a missing one), the ending's return to form 1 and the bonus stage's end.
#include "support/MainWorld.h"
#include "app/Events.h"

#include "dialogs/AdLayer.h"
#include "creature/CharacterLayer.h"
#include "dialogs/EvolutionLayer.h"
#include "dialogs/SelectLayer.h"

#include "engine/scene/Sprite.h"

namespace main_test {
namespace {

class CloseTest : public ::testing::Test {
protected:
    void startAt(int form) {
        world.store().setInt("O7ES", form);
        world.store().setBool("OR12_" + std::to_string(form), true);
        world.store().setInt("SK6I", 2);  // no ad dialog in the way unless a test wants it
        game = world.start();
        ASSERT_NE(game, nullptr);
        world.step();
    }
    void post(const engine::EventName<void>& name) { engine::Engine::current().events().post(name); }
    // Opens the menu as its button does.
    void openFromMenu() {
        world.press(game->mainMenu());
        ASSERT_TRUE(game->isOpenedFromMenu());
    }

    World world;
    GameScene* game = nullptr;
};

struct CloseRow {
    engine::EventName<void> event;
    bool showsFoodAndCreature;
};

class MenuCloseCounting : public CloseTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(MenuCloseCounting, EachCloseReturnsToPlayAndCountsOnlyMenuVisits) {
    const CloseRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAt(1));

    // Opened from the menu, ended by one close event: the visit counts once.
    world.press(game->mainMenu());
    ASSERT_TRUE(game->isBusy());
    game->foodContainer()->setVisible(false);
    game->character()->setVisible(false);
    engine::Engine::current().events().post(row.event);
    EXPECT_FALSE(game->isBusy());
    EXPECT_TRUE(game->hasTouchListener());
    EXPECT_FALSE(game->isOpenedFromMenu()) << row.event.name();
    EXPECT_EQ(game->adCounter(), 1) << row.event.name();
    EXPECT_EQ(game->foodContainer()->isVisible(), row.showsFoodAndCreature) << row.event.name();
    EXPECT_EQ(game->character()->isVisible(), row.showsFoodAndCreature) << row.event.name();
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSEMENU"), row.event.name() == Events::closeMenu.name() ? 1 : 0);
    EXPECT_EQ(game->adCounter(), 1) << row.event.name();
}

INSTANTIATE_TEST_SUITE_P(
    Events, MenuCloseCounting,
    ::testing::Values(CloseRow{Events::closeMenu, false}, CloseRow{Events::closeItem, false}, CloseRow{Events::closeBook, false},
                      CloseRow{Events::closeAgreement, false}, CloseRow{Events::closeHelp, false}, CloseRow{Events::closeNews, true},
                      CloseRow{Events::closeAlbum, true}),
    [](const ::testing::TestParamInfo<CloseRow>& param) { return std::string(param.param.event.name()); });

TEST_F(CloseTest, ClosesOfDialogsNotOpenedFromTheMenuDoNotCount) {
    startAt(1);
    for (const engine::EventName<void>& name : {Events::closeShare, Events::closeReview, Events::closeAd,
                                                Events::closeStory, Events::closeAlbum, Events::closeNews,
                                                Events::closeBook})
        post(name);
    EXPECT_EQ(game->adCounter(), 0);
    EXPECT_FALSE(game->isBusy());
}

TEST_F(CloseTest, ThreeMenuVisitsOpenTheAdDialogOnTheNextIdleFrame) {
    startAt(1);
    world.store().setInt("SK6I", 0);
    for (int i = 0; i < 3; ++i) {
        world.openAndCloseMenu();
        for (int f = 0; f < framesOf(1) && world.count("CLOSEMENU") < i + 1; ++f) world.step();
        ASSERT_EQ(world.count("CLOSEMENU"), i + 1);
    }
    EXPECT_EQ(game->adCounter(), 3);
    world.step();
    EXPECT_EQ(game->adCounter(), 0);
    EXPECT_TRUE(game->isBusy());
    world.stepSeconds(0.5);
    EXPECT_TRUE(game->dialog<AdLayer>()->isVisible()) << "the ad dialog waits for its close button";
    world.press(game->dialog<AdLayer>()->closeMenu());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSEAD"), 1);
    EXPECT_FALSE(game->isBusy());
}

TEST_F(CloseTest, ABookVisitThatGoesOnToTheNewsCountsOnceAtTheNewsClose) {
    startAt(1);
    openFromMenu();
    // The menu hands over to the book; the book to the news.
    post(Events::closeNews);
    EXPECT_EQ(game->adCounter(), 1);
    post(Events::closeNews);
    EXPECT_EQ(game->adCounter(), 1);
}

TEST_F(CloseTest, AnAlbumVisitCountsAndShowsFoodAndCreatureAgain) {
    startAt(1);
    openFromMenu();
    game->foodContainer()->setVisible(false);
    post(Events::closeAlbum);
    EXPECT_EQ(game->adCounter(), 1);
    EXPECT_FALSE(game->isOpenedFromMenu());
    EXPECT_TRUE(game->foodContainer()->isVisible());
    EXPECT_TRUE(game->character()->isVisible());
    EXPECT_FALSE(game->isBusy());
}

TEST_F(CloseTest, TheEndOfTheWalkOpensTheDialogOfTheForm) {
    startAt(4);
    post(Events::endEvolution);
    EXPECT_FALSE(game->character()->isVisible());
    const EvolutionLayer* evolution = game->dialog<EvolutionLayer>();
    EXPECT_TRUE(evolution->isVisible() || evolution->runningActionCount() > 0);
    world.step();
    EXPECT_EQ(world.store().getInt("O7ES"), 5);
}

TEST_F(CloseTest, AfterAnEvolutionTheNewFormsBackgroundMusicAndStoryFollow) {
    startAt(4);
    post(Events::endEvolution);
    world.step();
    ASSERT_EQ(world.store().getInt("O7ES"), 5);
    post(Events::closeEvolution);
    EXPECT_EQ(game->form(), 5);
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bgm_5.mp3");
    EXPECT_TRUE(game->character()->isVisible());
    EXPECT_FALSE(game->isBusy());
    world.step();
    EXPECT_TRUE(world.store().getBool("OR12_5"));
    EXPECT_EQ(world.count("CLOSESTORY"), 1);
}

TEST_F(CloseTest, AtFormNineTheQuestionComesAndTheChosenFinalFormFollows) {
    startAt(9);
    post(Events::endEvolution);
    world.step();
    SelectLayer* select = game->dialog<SelectLayer>();
    ASSERT_TRUE(select->isVisible());
    // These lists hold no question: the three final forms are offered at once.
    ASSERT_TRUE(select->questionPage()->isVisible());
    world.tapNode(*select->questionPage()->childByTag(SelectLayer::kAnswerMenuTag + 1)->children().front());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSESELECT"), 1);
    EXPECT_EQ(world.store().getInt("O67X"), 11);
    EXPECT_EQ(world.store().getInt("O7ES"), 11);
}

TEST_F(CloseTest, AQuestionClosedWithoutAFinalFormIsAskedAgain) {
    startAt(9);
    for (int answer : {0, 9, 13, 99}) {
        world.store().setInt("O67X", answer);
        game->dialog<SelectLayer>()->setVisible(false);
        post(Events::closeSelect);
        world.step();
        EXPECT_TRUE(game->dialog<SelectLayer>()->isVisible()) << answer;
        EXPECT_EQ(world.store().getInt("O7ES"), 9) << answer;
    }
}

TEST_F(CloseTest, AnEndingReturnsToFormOneWithItsStory) {
    startAt(10);
    world.store().setFloat("OUIK", static_cast<float>(kGoal));
    post(Events::endEvolution);
    EXPECT_EQ(world.store().getInt("O7ES"), 1);
    EXPECT_TRUE(world.store().getBool("OEASR_10"));
    EXPECT_TRUE(world.store().getBool("OXXX"));
    world.stepSeconds(6);  // these lists hold no narrations: it closes at once, then 5 s of black
    EXPECT_EQ(world.count("CLOSEENDING"), 1);
    EXPECT_EQ(game->form(), 1);
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bgm_1.mp3");
    EXPECT_TRUE(world.store().getBool("OR12_1"));  // form 1's story showed again
}

TEST_F(CloseTest, TheBonusStagesEndRestoresTheFormUnlessTheBarIsFull) {
    startAt(2);
    world.audio().playMusic("Sounds/bgm/bonus.mp3", true);
    post(Events::endBonus);
    EXPECT_FALSE(game->isBusy());
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bgm_2.mp3");

    world.audio().playMusic("Sounds/bgm/bonus.mp3", true);
    world.store().setFloat("OUIK", static_cast<float>(kGoal));
    post(Events::endBonus);
    EXPECT_TRUE(game->isEvolutionPending());
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bonus.mp3");
}

TEST_F(CloseTest, AnEarnedBonusStageRunsAboveAndTheMainSceneEntersAgain) {
    startAt(1);
    world.store().setBool("OEDS", true);
    world.step();
    EXPECT_TRUE(game->isBusy());
    EXPECT_FALSE(world.store().getBool("OEDS"));
    EXPECT_FALSE(game->isUpdating());
    // Fade, start banner, 30 s of play and the end banner.
    for (int f = 0; f < framesOf(45) && world.count("ENDBONUS") == 0; ++f) world.step();
    EXPECT_EQ(world.count("ENDBONUS"), 1);
    world.stepSeconds(3);
    EXPECT_EQ(world.stage().sceneStack().size(), 1u);
    EXPECT_FALSE(game->isBusy());
    EXPECT_TRUE(game->isUpdating());
    EXPECT_TRUE(game->hasTouchListener());
}

TEST_F(CloseTest, AnAlbumNarrationsCloseRestartsTheFormsMusic) {
    startAt(3);
    world.audio().stopMusic();
    post(Events::closeAlbumNarration);
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bgm_3.mp3");
}

TEST_F(CloseTest, ACelebrationThatLeavesTheBarShortReenablesTheCommands) {
    startAt(1);
    game->menuEnabledFalse();
    post(Events::endExpBig);
    EXPECT_TRUE(game->hasTouchListener());
    game->menuEnabledFalse();
    world.store().setFloat("OUIK", static_cast<float>(kGoal));
    post(Events::endExpBig);
    EXPECT_FALSE(game->hasTouchListener());
    EXPECT_TRUE(game->isEvolutionPending());
}

}  // namespace
}  // namespace main_test
