// The main scene right after its creation: children hidden as they should be,
// the stored experience shown, its 21 listeners, the ad frame (with the
// game's tip card where the host shows no ads of its own) and "NNNA".
#include "support/JsonRead.h"
#include "support/MainScene.h"
#include "support/MainWorld.h"
#include "support/TreeDump.h"

#include "app/Events.h"
#include "creature/CharacterLayer.h"
#include "save/SaveKeys.h"
#include "scenes/CountdownDigits.h"
#include "scenes/ExperienceBar.h"
#include "scenes/NativeAdCard.h"

#include "engine/platform/StateDump.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

namespace main_test {
namespace {

using namespace std::chrono_literals;

TEST(MainSceneLayout, EveryDialogTheShareOfferAndTheFlashStartHidden) {
    World world;
    SaveKeys::experience().set(37.5f);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);

    const auto dialogs = mainscene::dialogs(*game);
    EXPECT_EQ(dialogs.size(), 15u);
    for (engine::Node* dialog : dialogs) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isVisible()) << dialog->className();
        EXPECT_EQ(dialog->zOrder(), 8) << dialog->className();
    }
    EXPECT_FALSE(mainscene::shareContainer(*game)->isVisible());
    EXPECT_FALSE(mainscene::flash(*game)->isVisible());
    EXPECT_EQ(mainscene::flash(*game)->opacity(), 0);
    EXPECT_EQ(mainscene::experienceBar(*game)->text().text(), "37/100");
    EXPECT_FLOAT_EQ(mainscene::experienceBar(*game)->bar().percentage(), 37.5f);
    EXPECT_EQ(mainscene::number(*game, "listeners"), 21);
    for (int i = 0; i < GameScene::kFoodCount; ++i) EXPECT_NE(mainscene::food(*game, i), nullptr) << i;
}

TEST(MainSceneLayout, PositionsFollowTheScreenRules) {
    World world;
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(mainscene::experienceBar(*game)->bar().position(), (engine::Point{80, 870}));
    EXPECT_EQ(mainscene::experienceBar(*game)->text().position(), (engine::Point{80, 818}));
    EXPECT_EQ(mainscene::expBigMenu(*game)->position(), (engine::Point{80, 200}));
    EXPECT_EQ(mainscene::recoveryLabel(*game)->position(), (engine::Point{80, 130}));
    // The plate lies under the time, 6 to the right, so that its left end
    // is the screen's edge (the content checks its picture against the time).
    EXPECT_EQ(mainscene::recoveryPlate(*game)->position(), (engine::Point{86, 130})) << "the plate lies under the time";
    EXPECT_EQ(mainscene::mainMenu(*game)->position(), (engine::Point{320, 200}));
    EXPECT_EQ(mainscene::shareMenu(*game)->position(), (engine::Point{320, 710}));
    CountdownDigits* digits = mainscene::shareCountdown(*game);
    ASSERT_NE(digits->childByTag(GameScene::kTensDigitTag + 3), nullptr);
    EXPECT_EQ(digits->childByTag(GameScene::kTensDigitTag + 3)->position(), (engine::Point{90, 732}));
    EXPECT_EQ(digits->childByTag(GameScene::kUnitsDigitTag + 9)->position(),
              (engine::Point{135, 732}));
    ASSERT_NE(game->childByTag(GameScene::kAdFrameTag), nullptr);
    EXPECT_EQ(game->childByTag(GameScene::kAdFrameTag)->position(), (engine::Point{510, 200}));
}

TEST(MainSceneLayout, AStoredExperienceAboveTheGoalShowsTheGoalAndAFullBar) {
    // 3.0e38 is a valid saved experience (an imported save may hold it); it
    // is far beyond any int, and still fills the bar and brings the evolution.
    for (const float stored : {250.0f, 3.0e38f}) {
        World world;
        SaveKeys::experience().set(stored);
        GameScene* game = world.start();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(mainscene::experienceBar(*game)->text().text(), "100/100") << stored;
        EXPECT_FLOAT_EQ(mainscene::experienceBar(*game)->bar().percentage(), 100.0f) << stored;
        EXPECT_TRUE(mainscene::flag(*game, "evolutionPending")) << stored;
    }
}

// The jar shows any experience at all: below the sliver its rounded glass
// would hide, the fill is the sliver; above it, the true share.
TEST(MainSceneLayout, TheFirstPointOfExperienceShowsInTheJar) {
    struct Case {
        float experience;
        bool sliver;       // the fill shows the least that can be seen
        float percentage;  // or this share
    };
    for (const Case& row : {Case{0, false, 0}, Case{0.5f, true, 0}, Case{1, true, 0}, Case{37.5f, false, 37.5f},
                            Case{100, false, 100}}) {
        World world;
        SaveKeys::experience().set(row.experience);
        GameScene* game = world.start();
        ASSERT_NE(game, nullptr);
        const engine::ProgressBar& bar = mainscene::experienceBar(*game)->bar();
        // Eight pixels of the fill's height, whatever picture the world gives it.
        const float sliver = 8.0f / bar.contentSize().height * 100.0f;
        EXPECT_FLOAT_EQ(bar.percentage(), row.sliver ? sliver : row.percentage) << row.experience;
    }
}

// The tree dump carries what the scene knows beyond its nodes (its "state")
// and how full the bar is, so a headless run sees them as the tests do.
TEST(MainSceneLayout, TheTreeDumpShowsTheScenesStateAndTheBarsFill) {
    World world;
    SaveKeys::experience().set(37.5f);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    const std::optional<engine::Value> dump = testsupport::parseJson(engine::StateDump::node(*game));
    ASSERT_TRUE(dump);
    const engine::Value& state = (*dump)["state"];
    EXPECT_EQ(state["form"].asInt(), 1);
    EXPECT_FALSE(state["busy"].asBool());
    EXPECT_TRUE(state["commandsEnabled"].asBool());
    EXPECT_FALSE(state["awake"].asBool());
    EXPECT_FALSE(state["shareOpen"].asBool());
    EXPECT_EQ(state["shareDeadline"].asInt(), (world.now() + engine::Seconds{50}).seconds());
    EXPECT_TRUE(state["chargeReady"].asBool());
    EXPECT_FALSE(state["evolutionPending"].asBool());
    EXPECT_EQ(state["adCounter"].asInt(), 0);
    EXPECT_EQ(state["listeners"].asInt(), 21);
    const testsupport::FoundNode bar = testsupport::findNode(*dump, "ProgressBar");
    ASSERT_NE(bar.node, nullptr);
    EXPECT_DOUBLE_EQ((*bar.node)["state"]["percentage"].asReal(), 37.5);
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
    ASSERT_NE(mainscene::adCard(*game), nullptr);
    EXPECT_EQ(mainscene::adCard(*game)->parent(), game->childByTag(GameScene::kAdFrameTag));

    struct PhoneHost : testsupport::RecordingHost {
        bool hasAdViews() const override { return true; }
    } phone;
    platform::Host::set(&phone);
    auto scene = GameScene::createScene();
    ASSERT_NE(scene, nullptr);
    auto* onThePhone = dynamic_cast<GameScene*>(scene->children().front());
    ASSERT_NE(onThePhone, nullptr);
    EXPECT_EQ(mainscene::adCard(*onThePhone), nullptr);
    EXPECT_TRUE(onThePhone->childByTag(GameScene::kAdFrameTag)->children().empty()) << "the network fills the frame";
    scene.reset();
    platform::Host::set(&world.host());
}

TEST(MainSceneLayout, EachCreationCountsOnceAndMusicAndBackgroundFollowTheForm) {
    World world;
    SaveKeys::mainSceneCount().set(4);
    SaveKeys::form().set(3);
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(SaveKeys::mainSceneCount().get(), 5);
    EXPECT_EQ(mainscene::number(*game, "form"), 3);
    EXPECT_EQ(world.audio().currentMusic(), "Sounds/bgm/bgm_3.mp3");

    auto second = GameScene::create();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(SaveKeys::mainSceneCount().get(), 6);
}

TEST(MainSceneLayout, FieldsStartAsANewSceneWants) {
    World world;
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(mainscene::number(*game, "adCounter"), 0);
    EXPECT_FALSE(mainscene::flag(*game, "awake"));
    EXPECT_FALSE(mainscene::flag(*game, "shareOpen"));
    EXPECT_EQ(mainscene::shareDeadline(*game), kClockStart + 50s);
    EXPECT_FALSE(mainscene::flag(*game, "openedFromMenu"));
    EXPECT_FALSE(mainscene::flag(*game, "busy"));
    // The start-up interstitial was asked for when the scene had entered.
    EXPECT_FALSE(mainscene::flag(*game, "interstitialPending"));
    EXPECT_TRUE(mainscene::flag(*game, "commandsEnabled"));
    EXPECT_TRUE(mainscene::flag(*game, "chargeReady"));
}

}  // namespace
}  // namespace main_test
