// The narration layer answers its open events from anywhere and closes with
// the matching close event; it clears the ads away.
#include "dialogs/NarrationLayer.h"
#include "app/Events.h"
#include "support/ShellFixture.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Scene.h"
#include "platform/ads/AdManager.h"

namespace {

// Plays a narration on a running scene and checks its effect on the ads, the music and the closing
// event. The fixture subscribes to three close events and appends their names to closed_ in the
// order they arrive. The subscriptions need the runtime that the base SetUp prepares, so they are
// made after it.
class DialogEventsTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const engine::EventName<void>& name : {Events::closeNarration, Events::closeAlbumNarration, Events::closeHelp}) {
            subscriptions_.push_back(runtime().events().subscribe(
                name, [this](const engine::Event& event) { closed_.push_back(event.name()); }));
        }
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are dropped before the base class takes the
        // runtime down.
        subscriptions_.clear();
        ShellTest::TearDown();
    }
    // Puts `layer` on a running scene and returns it.
    template <class T>
    T* onStage(std::unique_ptr<T> layer) {
        // The pointer is taken before the move, after which the scene owns the layer.
        T* raw = layer.get();
        stage().runWithScene(engine::Scene::wrapping(std::move(layer)));
        return raw;
    }

    std::vector<engine::Subscription> subscriptions_;
    std::vector<std::string> closed_;
};

TEST_F(DialogEventsTest, NarrationHidesTheAdsAndItsCloseStopsTheMusic) {
    NarrationLayer* narration = onStage(NarrationLayer::create());
    ASSERT_NE(narration, nullptr);
    AdManager::getInstance().initAd();
    // The banner is switched on first, so finding it hidden later is the narration's doing.
    AdManager::getInstance().bannerAdHidden(true);
    audio().playMusic("Sounds/bgm/bgm_01.mp3", true);

    runtime().events().post(Events::openNarration, std::string("10"));
    EXPECT_FALSE(AdManager::getInstance().bannerShown());
    EXPECT_EQ(audio().currentMusic(), "Sounds/bgm/bgm_ending_10.mp3");
    // No frame is stepped after this call, so the music must stop and the event must go out within
    // it.
    narration->actionClose();
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(closed_, (std::vector<std::string>{"CLOSENARRATION"}));
}

}  // namespace
