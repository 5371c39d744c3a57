// The dialogs the main scene owns: each is built hidden and, opened the way
// the game opens it, ends through its close event with the scene back in play.
#include "support/MainWorld.h"
#include "support/MainScene.h"
#include "app/Events.h"

#include "dialogs/AdLayer.h"
#include "dialogs/AgreementLayer.h"
#include "dialogs/AlbumLayer.h"
#include "dialogs/BookLayer.h"
#include "dialogs/ItemLayer.h"
#include "dialogs/NewsLayer.h"
#include "dialogs/ReviewLayer.h"
#include "dialogs/EndingLayer.h"
#include "dialogs/MenuLayer.h"
#include "dialogs/SelectLayer.h"
#include "dialogs/ShareLayer.h"

#include "platform/HttpConnectCQ.h"
#include "save/SaveKeys.h"


namespace main_test {
namespace {

// The press locks the scene at once and the menu dialog appears a frame later; closing it through
// its own button unlocks the scene and counts the visit.
TEST(DialogByCall, TheBottomRowOpensTheMenuAsAVisitFromTheMenu) {
    World world;
    // Form 1's story must count as shown, or the first idle frame would start it ahead of the
    // press.
    SaveKeys::storyShown(1).set(true);
    SaveKeys::serverCheck().set(2);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    world.step();
    world.press(mainscene::mainMenu(*game));
    // No frame runs between the press and these checks, so the press itself has to set the lock.
    EXPECT_TRUE(mainscene::flag(*game, "busy"));
    EXPECT_TRUE(mainscene::flag(*game, "openedFromMenu"));
    EXPECT_FALSE(mainscene::flag(*game, "commandsEnabled"));
    EXPECT_FALSE(mainscene::expBigMenu(*game)->isEnabled());
    EXPECT_FALSE(mainscene::mainMenu(*game)->isEnabled());
    // A second press while locked does nothing.
    world.press(mainscene::mainMenu(*game));
    world.step();
    EXPECT_TRUE(mainscene::dialog<MenuLayer>(*game)->isVisible());
    world.press(mainscene::dialog<MenuLayer>(*game)->closeMenu());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSEMENU"), 1);
    // A close after openedFromMenu was set adds one to adCounter, which the main loop reads to
    // decide when the ad dialog is due. One visit gives 1, so the press on the locked menu added
    // nothing.
    EXPECT_EQ(mainscene::number(*game, "adCounter"), 1);
    EXPECT_TRUE(mainscene::mainMenu(*game)->isEnabled());
    EXPECT_TRUE(mainscene::flag(*game, "commandsEnabled"));
}

// Both calls set a state and do not count: one enabling too many needs no extra disabling to undo
// it.
TEST(DialogByCall, EnablingTwiceKeepsOneTouchListenerAndDisablingTwiceIsHarmless) {
    World world;
    SaveKeys::storyShown(1).set(true);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    game->menuEnabledTrue();
    game->menuEnabledTrue();
    EXPECT_TRUE(mainscene::flag(*game, "commandsEnabled"));
    game->menuEnabledFalse();
    game->menuEnabledFalse();
    EXPECT_FALSE(mainscene::flag(*game, "commandsEnabled"));
    EXPECT_FALSE(mainscene::shareMenu(*game)->isEnabled());
}

// No scene is started here, so the answer can only come from the node. It starts at -1 to tell an
// answer of 0 from no answer at all.
TEST(ServerCheckNode, AnswersZeroBeforeStartConnectReturns) {
    World world;
    int answer = -1;
    auto subscription = engine::Engine::current().events().subscribe(
        Events::cqCallback, [&](const engine::Event& event) { answer = event.intValue(); });
    auto check = HttpConnectCQ::create();
    ASSERT_NE(check, nullptr);
    // No frame is run before the check below, so the event has to be posted inside this call.
    check->startConnect();
    EXPECT_EQ(answer, 0);
}

TEST(Ending, AllTwelveFormsReachedAddTheGrandEndingsNarration) {
    World world;
    SaveKeys::storyShown(1).set(true);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    // Forms 1 to 11 are marked reached and 12 is left out: opening the ending must record 12
    // itself to complete the set.
    for (int form = 1; form <= 12; ++form) SaveKeys::formReached(form).set(form != 12);
    SaveKeys::form().set(12);
    std::vector<std::string> narrations;
    auto subscription = engine::Engine::current().events().subscribe(
        Events::openNarration, [&](const engine::Event& event) { narrations.push_back(event.stringValue()); });
    mainscene::dialog<EndingLayer>(*game)->open(false);
    EXPECT_TRUE(mainscene::dialog<EndingLayer>(*game)->isVisible());
    // The save starts over as soon as the ending opens, before any time passes: form 12 goes back
    // to 1, the experience to zero and the stories to unshown. The records of forms and endings
    // reached stay.
    EXPECT_EQ(SaveKeys::form().get(), 1);
    EXPECT_FLOAT_EQ(SaveKeys::experience().get(), 0.0f);
    EXPECT_TRUE(SaveKeys::formReached(12).get());
    EXPECT_TRUE(SaveKeys::endingSeen(12).get());
    for (int form = 1; form <= 12; ++form) EXPECT_FALSE(SaveKeys::storyShown(form).get());
    world.stepSeconds(12);
    // The order counts: the form's own narration comes first, then the one for the complete set.
    EXPECT_EQ(narrations, (std::vector<std::string>{"12", "Ending"}));
    EXPECT_EQ(world.count("CLOSEENDING"), 1);
    EXPECT_FALSE(mainscene::dialog<EndingLayer>(*game)->isVisible());
}

}  // namespace
}  // namespace main_test
