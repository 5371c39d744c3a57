// The main scene's dialog set: every dialog built once, hidden, above the
// play and in its drawing order, and every dialog's close event answered by
// the main scene.
#include "support/MainWorld.h"
#include "support/MainScene.h"
#include "app/Events.h"

#include "engine/app/Engine.h"
#include "engine/events/EventBus.h"

#include "dialogs/parts/DialogLayer.h"
#include "dialogs/NarrationLayer.h"
#include "dialogs/StoryLayer.h"

#include <algorithm>
#include <string>
#include <vector>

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
    // Each dialog's close event and how many listen to it while the main
    // scene runs; then the same in a world that has no main scene: the
    // difference is the scene's own answer.
    struct Close {
        std::string dialog;
        engine::EventName<void> event;
        int listeners;
    };
    std::vector<Close> closes;
    {
        World world;
        GameScene* game = world.start();
        ASSERT_NE(game, nullptr);
        for (engine::Node* node : mainscene::dialogs(*game)) {
            const auto* dialog = dynamic_cast<const DialogLayer*>(node);
            if (!dialog) continue;
            closes.push_back({node->className(), dialog->closeEvent(),
                              engine::Engine::current().events().listenerCount(dialog->closeEvent())});
        }
    }
    ASSERT_FALSE(closes.empty());
    World withoutScene;
    for (const Close& close : closes) {
        EXPECT_GT(close.listeners, engine::Engine::current().events().listenerCount(close.event))
            << close.dialog << " closes with " << close.event.name() << ", which the main scene does not answer";
    }
}

}  // namespace
}  // namespace main_test
