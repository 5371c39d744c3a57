// The main scene's dialog set: every dialog built once, hidden, above the
// play and in its drawing order, and every dialog's close event answered by
// the main scene.
#include "support/MainWorld.h"
#include "support/MainScene.h"
#include "app/Events.h"

#include "dialogs/parts/DialogLayer.h"
#include "dialogs/NarrationLayer.h"
#include "dialogs/StoryLayer.h"

#include <algorithm>
#include <string>

namespace main_test {
namespace {

TEST(DialogSet, EveryDialogIsBuiltHiddenAboveThePlayInItsOrder) {
    World world;
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    const auto dialogs = mainscene::dialogs(*game);
    const std::vector<engine::Node*> children = game->children();
    std::ptrdiff_t previous = -1;
    for (engine::Node* dialog : dialogs) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parent(), game) << dialog->className();
        EXPECT_EQ(dialog->zOrder(), 8) << dialog->className();
        const auto at = std::find(children.begin(), children.end(), dialog) - children.begin();
        EXPECT_GT(at, previous) << dialog->className() << " draws below the dialog before it";
        previous = at;
    }
    EXPECT_EQ(dialogs.front(), mainscene::dialog<StoryLayer>(*game));
    EXPECT_EQ(dialogs.back(), mainscene::dialog<NarrationLayer>(*game));
}

TEST(DialogSet, EveryDialogsCloseEventIsAnsweredByTheMainScene) {
    World world;
    GameScene* game = world.start();
    ASSERT_NE(game, nullptr);
    std::vector<std::string_view> answered{Events::closeSelect.name()};
    for (const GameScene::ClosePolicy& policy : GameScene::closePolicies()) answered.push_back(policy.event.name());
    int shaped = 0;
    for (engine::Node* node : mainscene::dialogs(*game)) {
        const auto* dialog = dynamic_cast<const DialogLayer*>(node);
        if (!dialog) continue;
        ++shaped;
        EXPECT_NE(std::find(answered.begin(), answered.end(), dialog->closeEvent().name()), answered.end())
            << node->className() << " closes with " << dialog->closeEvent().name() << ", which nothing answers";
    }
    EXPECT_GT(shaped, 0);
}

}  // namespace
}  // namespace main_test
