// The reactions to dialogs closing: which closes count as menu visits, the
// chain from the evolution walk to the next dialog, the question's answer
// (and a missing one), the ending's return to form 1 and the bonus stage's end.
#include "support/MainWorld.h"
#include "support/MainScene.h"
#include "app/Events.h"

#include "dialogs/AdLayer.h"
#include "creature/CharacterLayer.h"
#include "dialogs/EvolutionLayer.h"
#include "dialogs/SelectLayer.h"
#include "save/SaveKeys.h"

#include "engine/scene/Sprite.h"

namespace main_test {
namespace {

// Tests post close and end events straight to the running scene, so one reaction can be checked
// without playing through the dialogs before it. Each test calls startAt first; until then game is
// null.
class CloseTest : public ::testing::Test {
protected:
    void startAt(int form) {
        // The saved form and its shown story are written before the scene starts, so it comes up
        // in that form with no story opening over it.
        SaveKeys::form().set(form);
        SaveKeys::storyShown(form).set(true);
        SaveKeys::serverCheck().set(2);  // no ad dialog in the way unless a test wants it
        game = world.start();
        ASSERT_NE(game, nullptr);
        world.step();
    }
    // Handlers run inside the post: the tests read flags and save keys straight afterwards,
    // without stepping a frame.
    void post(const engine::EventName<void>& name) { engine::Engine::current().events().post(name); }
    // Opens the menu as its button does.
    void openFromMenu() {
        world.press(mainscene::mainMenu(*game));
        // A close counts as a menu visit only while this flag is set, so tests about counting must
        // come through here or press the menu themselves.
        ASSERT_TRUE(mainscene::flag(*game, "openedFromMenu"));
    }

    World world;
    GameScene* game = nullptr;
};

// One close event and whether its handler makes the food and creature visible again; false means
// they stay as the test left them, hidden.
struct CloseRow {
    engine::EventName<void> event;
    bool showsFoodAndCreature;
};

// CloseTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MenuCloseCounting : public CloseTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(MenuCloseCounting, EachCloseReturnsToPlayAndCountsOnlyMenuVisits) {
    const CloseRow& row = GetParam();
    // A failed ASSERT inside startAt leaves only startAt; this wrapper ends the test as well,
    // before a null game is used.
    ASSERT_NO_FATAL_FAILURE(startAt(1));

    // Opened from the menu, ended by one close event: the visit counts once.
    world.press(mainscene::mainMenu(*game));
    ASSERT_TRUE(mainscene::flag(*game, "busy"));
    // Both are hidden by hand, so finding them visible after the post can only be the handler's
    // doing.
    mainscene::foodContainer(*game)->setVisible(false);
    mainscene::character(*game)->setVisible(false);
    engine::Engine::current().events().post(row.event);
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
    EXPECT_TRUE(mainscene::flag(*game, "commandsEnabled"));
    EXPECT_FALSE(mainscene::flag(*game, "openedFromMenu")) << row.event.name();
    EXPECT_EQ(mainscene::number(*game, "adCounter"), 1) << row.event.name();
    EXPECT_EQ(mainscene::foodContainer(*game)->isVisible(), row.showsFoodAndCreature) << row.event.name();
    EXPECT_EQ(mainscene::character(*game)->isVisible(), row.showsFoodAndCreature) << row.event.name();
    world.stepSeconds(0.5);
    // The test's own post is the one CLOSEMENU expected in the closeMenu row. For the other rows
    // the count stays 0, and adCounter stays 1, so the menu adds no late close of its own.
    EXPECT_EQ(world.count("CLOSEMENU"), row.event.name() == Events::closeMenu.name() ? 1 : 0);
    EXPECT_EQ(mainscene::number(*game, "adCounter"), 1) << row.event.name();
}

INSTANTIATE_TEST_SUITE_P(Events, MenuCloseCounting,
                         ::testing::Values(CloseRow{Events::closeMenu, false}, CloseRow{Events::closeItem, false},
                                           CloseRow{Events::closeBook, false}, CloseRow{Events::closeAgreement, false},
                                           CloseRow{Events::closeHelp, false}, CloseRow{Events::closeNews, true},
                                           CloseRow{Events::closeAlbum, true}),
                         [](const ::testing::TestParamInfo<CloseRow>& param) {
                             return std::string(param.param.event.name());
                         });

TEST_F(CloseTest, ClosesOfDialogsNotOpenedFromTheMenuDoNotCount) {
    startAt(1);
    // The album, news and book closes count in the menu rows above; here openedFromMenu was never
    // set, so the same events leave adCounter at 0.
    for (const engine::EventName<void>& name : {Events::closeShare, Events::closeReview, Events::closeAd,
                                                Events::closeStory, Events::closeAlbum, Events::closeNews,
                                                Events::closeBook})
        post(name);
    EXPECT_EQ(mainscene::number(*game, "adCounter"), 0);
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
}

TEST_F(CloseTest, ThreeMenuVisitsOpenTheAdDialogOnTheNextIdleFrame) {
    startAt(1);
    // Undoes the 2 from startAt, which keeps the ad dialog away.
    SaveKeys::serverCheck().set(0);
    for (int i = 0; i < 3; ++i) {
        world.openAndCloseMenu();
        // Stops on the very frame the close arrives, so after the third visit the counter can
        // still be read as 3 before the next frame resets it. The one second limit turns a missing
        // close into a failed assert instead of an endless loop.
        for (int f = 0; f < framesOf(1) && world.count("CLOSEMENU") < i + 1; ++f) world.step();
        ASSERT_EQ(world.count("CLOSEMENU"), i + 1);
    }
    EXPECT_EQ(mainscene::number(*game, "adCounter"), 3);
    world.step();
    EXPECT_EQ(mainscene::number(*game, "adCounter"), 0);
    EXPECT_TRUE(mainscene::flag(*game, "busy"));
    world.stepSeconds(0.5);
    EXPECT_TRUE(mainscene::dialog<AdLayer>(*game)->isVisible()) << "the ad dialog waits for its close button";
    world.press(mainscene::dialog<AdLayer>(*game)->closeMenu());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSEAD"), 1);
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
}

TEST_F(CloseTest, ABookVisitThatGoesOnToTheNewsCountsOnceAtTheNewsClose) {
    startAt(1);
    openFromMenu();
    // The menu hands over to the book; the book to the news.
    post(Events::closeNews);
    EXPECT_EQ(mainscene::number(*game, "adCounter"), 1);
    // The first news close cleared openedFromMenu, so a repeated close adds nothing.
    post(Events::closeNews);
    EXPECT_EQ(mainscene::number(*game, "adCounter"), 1);
}

TEST_F(CloseTest, AnAlbumVisitCountsAndShowsFoodAndCreatureAgain) {
    startAt(1);
    openFromMenu();
    mainscene::foodContainer(*game)->setVisible(false);
    post(Events::closeAlbum);
    EXPECT_EQ(mainscene::number(*game, "adCounter"), 1);
    EXPECT_FALSE(mainscene::flag(*game, "openedFromMenu"));
    EXPECT_TRUE(mainscene::foodContainer(*game)->isVisible());
    EXPECT_TRUE(mainscene::character(*game)->isVisible());
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
}

TEST_F(CloseTest, TheEndOfTheWalkOpensTheDialogOfTheForm) {
    startAt(4);
    post(Events::endEvolution);
    EXPECT_FALSE(mainscene::character(*game)->isVisible());
    const EvolutionLayer* evolution = mainscene::dialog<EvolutionLayer>(*game);
    // The dialog may still be opening at this point, so a running action is accepted as well as
    // visibility.
    EXPECT_TRUE(evolution->isVisible() || evolution->runningActionCount() > 0);
    world.step();
    EXPECT_EQ(SaveKeys::form().get(), 5);
}

TEST_F(CloseTest, AfterAnEvolutionTheNewFormsBackgroundMusicAndStoryFollow) {
    startAt(4);
    post(Events::endEvolution);
    world.step();
    ASSERT_EQ(SaveKeys::form().get(), 5);
    post(Events::closeEvolution);
    EXPECT_EQ(mainscene::number(*game, "form"), 5);
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bgm_5.mp3");
    EXPECT_TRUE(mainscene::character(*game)->isVisible());
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
    // startAt marked only form 4's story as shown, so form 5's is still due. It opens and closes
    // within this one step.
    world.step();
    EXPECT_TRUE(SaveKeys::storyShown(5).get());
    EXPECT_EQ(world.count("CLOSESTORY"), 1);
}

TEST_F(CloseTest, AtFormNineTheQuestionComesAndTheChosenFinalFormFollows) {
    startAt(9);
    post(Events::endEvolution);
    world.step();
    SelectLayer* select = mainscene::dialog<SelectLayer>(*game);
    ASSERT_TRUE(select->isVisible());
    // These lists hold no question: the three final forms are offered at once.
    ASSERT_TRUE(select->questionPage()->isVisible());
    // The answers stand for forms 10 to 12 in order, so offset 1 picks form 11.
    world.tapNode(*select->questionPage()->childByTag(SelectLayer::kAnswerMenuTag + 1)->children().front());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSESELECT"), 1);
    EXPECT_EQ(SaveKeys::chosenFinalForm().get(), 11);
    EXPECT_EQ(SaveKeys::form().get(), 11);
}

TEST_F(CloseTest, AQuestionClosedWithoutAFinalFormIsAskedAgain) {
    startAt(9);
    // 9 and 13 lie just outside the final forms 10 to 12; 0 and 99 lie further out.
    for (int answer : {0, 9, 13, 99}) {
        SaveKeys::chosenFinalForm().set(answer);
        // Hidden first, so a dialog left open by the previous answer can't pass for one that was
        // asked again.
        mainscene::dialog<SelectLayer>(*game)->setVisible(false);
        post(Events::closeSelect);
        world.step();
        EXPECT_TRUE(mainscene::dialog<SelectLayer>(*game)->isVisible()) << answer;
        EXPECT_EQ(SaveKeys::form().get(), 9) << answer;
    }
}

TEST_F(CloseTest, AnEndingReturnsToFormOneWithItsStory) {
    startAt(10);
    SaveKeys::experience().set(static_cast<float>(kGoal));
    post(Events::endEvolution);
    // The saved form is back at 1 as soon as the ending starts; the scene's own form is checked
    // only after the ending has closed.
    EXPECT_EQ(SaveKeys::form().get(), 1);
    EXPECT_TRUE(SaveKeys::endingSeen(10).get());
    EXPECT_TRUE(SaveKeys::endingReached().get());
    world.stepSeconds(6);  // these lists hold no narrations: it closes at once, then 5 s of black
    EXPECT_EQ(world.count("CLOSEENDING"), 1);
    EXPECT_EQ(mainscene::number(*game, "form"), 1);
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bgm_1.mp3");
    EXPECT_TRUE(SaveKeys::storyShown(1).get());  // form 1's story showed again
}

TEST_F(CloseTest, TheBonusStagesEndRestoresTheFormUnlessTheBarIsFull) {
    startAt(2);
    // Bonus music is put on so that a return to the form's music can be told from music that never
    // changed.
    world.audio().playMusic("Sounds/bgm/bonus.mp3", true);
    post(Events::endBonus);
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bgm_2.mp3");

    world.audio().playMusic("Sounds/bgm/bonus.mp3", true);
    SaveKeys::experience().set(static_cast<float>(kGoal));
    post(Events::endBonus);
    EXPECT_TRUE(mainscene::flag(*game, "evolutionPending"));
    // With the bar full the evolution takes over, and the form's music is not restored.
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bonus.mp3");
}

TEST_F(CloseTest, AnEarnedBonusStageRunsAboveAndTheMainSceneEntersAgain) {
    startAt(1);
    SaveKeys::bonusEarned().set(true);
    world.step();
    EXPECT_TRUE(mainscene::flag(*game, "busy"));
    EXPECT_FALSE(SaveKeys::bonusEarned().get());
    // The main scene stops updating while the stage runs above it, and must be updating again once
    // the stage is gone.
    EXPECT_FALSE(game->isUpdating());
    // Fade, start banner, 30 s of play and the end banner.
    for (int f = 0; f < framesOf(45) && world.count("ENDBONUS") == 0; ++f) world.step();
    EXPECT_EQ(world.count("ENDBONUS"), 1);
    // Leaves time for the return after ENDBONUS; a stack of one means only the main scene is left.
    world.stepSeconds(3);
    EXPECT_EQ(world.stage().sceneStack().size(), 1u);
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
    EXPECT_TRUE(game->isUpdating());
    EXPECT_TRUE(mainscene::flag(*game, "commandsEnabled"));
}

TEST_F(CloseTest, AnAlbumNarrationsCloseRestartsTheFormsMusic) {
    startAt(3);
    // Silence first, so the music found afterwards was started by the handler.
    world.audio().stopMusic();
    post(Events::closeAlbumNarration);
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bgm_3.mp3");
}

TEST_F(CloseTest, ACelebrationThatLeavesTheBarShortReenablesTheCommands) {
    startAt(1);
    game->menuEnabledFalse();
    post(Events::endExpBig);
    EXPECT_TRUE(mainscene::flag(*game, "commandsEnabled"));
    // The first half left the commands on, so they are locked again; otherwise the full bar case
    // would not start from a locked state.
    game->menuEnabledFalse();
    SaveKeys::experience().set(static_cast<float>(kGoal));
    post(Events::endExpBig);
    EXPECT_FALSE(mainscene::flag(*game, "commandsEnabled"));
    EXPECT_TRUE(mainscene::flag(*game, "evolutionPending"));
}

}  // namespace
}  // namespace main_test
