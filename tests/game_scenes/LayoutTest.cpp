// The main scene right after its creation: children hidden as they should be,
// the stored experience shown, its 21 listeners, the ad frame (with the
// game's tip card where the host shows no ads of its own) and "NNNA".
#include "support/MainWorld.h"
#include "app/Events.h"

#include "creature/CharacterLayer.h"
#include "scenes/NativeAdCard.h"

#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

namespace main_test {
namespace {

TEST(MainSceneLayout, EveryDialogTheShareOfferAndTheFlashStartHidden) {
    World world;
    world.store().setFloat("OUIK", 37.5f);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);

    const auto dialogs = game->dialogs().all();
    EXPECT_EQ(dialogs.size(), 15u);
    for (engine::Node* dialog : dialogs) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isVisible()) << dialog->className();
        EXPECT_EQ(dialog->zOrder(), 8) << dialog->className();
    }
    EXPECT_FALSE(game->shareContainer()->isVisible());
    EXPECT_FALSE(game->flash()->isVisible());
    EXPECT_EQ(game->flash()->opacity(), 0);
    EXPECT_EQ(game->expLabel()->text(), "37/100");
    EXPECT_FLOAT_EQ(game->expBar()->percentage(), 37.5f);
    EXPECT_EQ(game->listenerCount(), 21);
    for (int i = 0; i < GameScene::kFoodCount; ++i) EXPECT_NE(game->food(i), nullptr) << i;
}

TEST(MainSceneLayout, PositionsFollowTheScreenRules) {
    World world;
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->expBar()->position(), (engine::Point{80, 870}));
    EXPECT_EQ(game->expLabel()->position(), (engine::Point{80, 818}));
    EXPECT_EQ(game->expBigMenu()->position(), (engine::Point{80, 200}));
    EXPECT_EQ(game->recoveryLabel()->position(), (engine::Point{80, 130}));
    // The plate lies under the time, 6 to the right, so that its left end
    // is the screen's edge (the content checks its picture against the time).
    EXPECT_EQ(game->recoveryPlate()->position(), (engine::Point{86, 130})) << "the plate lies under the time";
    EXPECT_EQ(game->mainMenu()->position(), (engine::Point{320, 200}));
    EXPECT_EQ(game->shareMenu()->position(), (engine::Point{320, 710}));
    ASSERT_NE(game->shareContainer()->childByTag(GameScene::kTensDigitTag + 3), nullptr);
    EXPECT_EQ(game->shareContainer()->childByTag(GameScene::kTensDigitTag + 3)->position(), (engine::Point{90, 732}));
    EXPECT_EQ(game->shareContainer()->childByTag(GameScene::kUnitsDigitTag + 9)->position(),
              (engine::Point{135, 732}));
    ASSERT_NE(game->childByTag(GameScene::kAdFrameTag), nullptr);
    EXPECT_EQ(game->childByTag(GameScene::kAdFrameTag)->position(), (engine::Point{510, 200}));
}

TEST(MainSceneLayout, AStoredExperienceAboveTheGoalShowsTheGoalAndAFullBar) {
    World world;
    world.store().setFloat("OUIK", 250.0f);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->expLabel()->text(), "100/100");
    EXPECT_FLOAT_EQ(game->expBar()->percentage(), 100.0f);
    EXPECT_TRUE(game->isEvolutionPending());
}

TEST(MainSceneLayout, TheAdFrameFollowsTheNativeBanner) {
    World world;
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    engine::Node* frame = game->childByTag(GameScene::kAdFrameTag);
    ASSERT_NE(frame, nullptr);

    engine::Engine::current().events().post(Events::adFrame, false);
    EXPECT_FALSE(frame->isVisible());
    engine::Engine::current().events().post(testsupport::untyped(Events::adFrame));  // no payload: nothing changes
    EXPECT_FALSE(frame->isVisible());
    engine::Engine::current().events().post(Events::adFrame, true);
    EXPECT_TRUE(frame->isVisible());
    engine::Engine::current().events().post(testsupport::untyped(Events::adFrame), 0);  // not a bool: nothing changes
    EXPECT_TRUE(frame->isVisible());
}

TEST(MainSceneLayout, TheAdFrameHoldsTheGamesTipCardOnlyWhereTheHostShowsNoAdViewsOfItsOwn) {
    World world;
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->adCard(), nullptr);
    EXPECT_EQ(game->adCard()->parent(), game->childByTag(GameScene::kAdFrameTag));

    struct PhoneHost : testsupport::RecordingHost {
        bool hasAdViews() const override { return true; }
    } phone;
    platform::Host::set(&phone);
    auto scene = GameScene::createScene();
    ASSERT_NE(scene, nullptr);
    auto* onThePhone = dynamic_cast<GameScene*>(scene->children().front());
    ASSERT_NE(onThePhone, nullptr);
    EXPECT_EQ(onThePhone->adCard(), nullptr);
    EXPECT_TRUE(onThePhone->childByTag(GameScene::kAdFrameTag)->children().empty()) << "the network fills the frame";
    scene.reset();
    platform::Host::set(&world.host());
}

TEST(MainSceneLayout, EachCreationCountsOnceAndMusicAndBackgroundFollowTheForm) {
    World world;
    world.store().setInt("NNNA", 4);
    world.store().setInt("O7ES", 3);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(world.store().getInt("NNNA"), 5);
    EXPECT_EQ(game->form(), 3);
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bgm_3.mp3");

    auto second = GameScene::create();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(world.store().getInt("NNNA"), 6);
}

TEST(MainSceneLayout, FieldsStartAsANewSceneWants) {
    World world;
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->adCounter(), 0);
    EXPECT_FALSE(game->isAwakening());
    EXPECT_FALSE(game->isShareOpen());
    EXPECT_EQ(game->shareDeadline(), kClockStart + 50);
    EXPECT_FALSE(game->isOpenedFromMenu());
    EXPECT_FALSE(game->isBusy());
    // The start-up interstitial was asked for when the scene had entered.
    EXPECT_FALSE(game->isInterstitialPending());
    EXPECT_TRUE(game->hasTouchListener());
    EXPECT_TRUE(game->isChargeReady());
}

}  // namespace
}  // namespace main_test
