// The dialogs the main scene owns: each is built hidden and, opened the way
// the game opens it, ends through its close event with the scene back in play.
#include "support/MainWorld.h"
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


namespace main_test {
namespace {

TEST(DialogByCall, TheBottomRowOpensTheMenuAsAVisitFromTheMenu) {
    World world;
    world.store().setBool("OR12_1", true);
    world.store().setInt("SK6I", 2);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    world.step();
    world.press(game->mainMenu());
    EXPECT_TRUE(game->isBusy());
    EXPECT_TRUE(game->isOpenedFromMenu());
    EXPECT_FALSE(game->hasTouchListener());
    EXPECT_FALSE(game->expBigMenu()->isEnabled());
    EXPECT_FALSE(game->mainMenu()->isEnabled());
    // A second press while locked does nothing.
    world.press(game->mainMenu());
    world.step();
    EXPECT_TRUE(game->dialog<MenuLayer>()->isVisible());
    world.press(game->dialog<MenuLayer>()->closeMenu());
    world.stepSeconds(0.5);
    EXPECT_EQ(world.count("CLOSEMENU"), 1);
    EXPECT_EQ(game->adCounter(), 1);
    EXPECT_TRUE(game->mainMenu()->isEnabled());
    EXPECT_TRUE(game->hasTouchListener());
}

TEST(DialogByCall, EnablingTwiceKeepsOneTouchListenerAndDisablingTwiceIsHarmless) {
    World world;
    world.store().setBool("OR12_1", true);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    game->menuEnabledTrue();
    game->menuEnabledTrue();
    EXPECT_TRUE(game->hasTouchListener());
    game->menuEnabledFalse();
    game->menuEnabledFalse();
    EXPECT_FALSE(game->hasTouchListener());
    EXPECT_FALSE(game->shareMenu()->isEnabled());
}

TEST(ServerCheckNode, AnswersZeroBeforeStartConnectReturns) {
    World world;
    int answer = -1;
    auto subscription = engine::Engine::current().events().subscribe(
        Events::cqCallback, [&](const engine::Event& event) { answer = event.intValue(); });
    auto check = HttpConnectCQ::create();
    ASSERT_NE(check, nullptr);
    check->startConnect();
    EXPECT_EQ(answer, 0);
}

TEST(Ending, AllTwelveFormsReachedAddTheGrandEndingsNarration) {
    World world;
    world.store().setBool("OR12_1", true);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    for (int form = 1; form <= 12; ++form) world.store().setBool("OTYR_" + std::to_string(form), form != 12);
    world.store().setInt("O7ES", 12);
    std::vector<std::string> narrations;
    auto subscription = engine::Engine::current().events().subscribe(
        Events::openNarration, [&](const engine::Event& event) { narrations.push_back(event.stringValue()); });
    game->dialog<EndingLayer>()->open(false);
    EXPECT_TRUE(game->dialog<EndingLayer>()->isVisible());
    EXPECT_EQ(world.store().getInt("O7ES"), 1);
    EXPECT_FLOAT_EQ(world.store().getFloat("OUIK"), 0.0f);
    EXPECT_TRUE(world.store().getBool("OTYR_12"));
    EXPECT_TRUE(world.store().getBool("OEASR_12"));
    for (int form = 1; form <= 12; ++form) EXPECT_FALSE(world.store().getBool("OR12_" + std::to_string(form)));
    world.stepSeconds(12);
    EXPECT_EQ(narrations, (std::vector<std::string>{"12", "Ending"}));
    EXPECT_EQ(world.count("CLOSEENDING"), 1);
    EXPECT_FALSE(game->dialog<EndingLayer>()->isVisible());
}

}  // namespace
}  // namespace main_test
