// The narration and help layers answer their open events from anywhere and
// close with the matching close event; the narration clears the ads away.
#include "HelpLayer.h"
#include "NarrationLayer.h"
#include "ShellFixture.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Scene.h"
#include "platform/AdManager.h"

namespace {

// Puts a single layer on the stage, posts its open event on the bus and collects the close events
// that come back in closed_. The narration is checked straight after the post, without a frame in
// between, while help is given a few frames to close. closed_ grows over a whole test, so a second
// opening is seen as a second entry.
class DialogEventsTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const char* name : {"CLOSENARRATION", "CLOSEALBUMNARRATION", "CLOSEHELP"}) {
            subscriptions_.push_back(runtime().events().subscribe(
                name, [this](const engine::Event& event) { closed_.push_back(event.name()); }));
        }
    }
    void TearDown() override {
        // The handles belong to the runtime's bus, which the base TearDown destroys.
        subscriptions_.clear();
        ShellTest::TearDown();
    }
    // Puts `layer` on a running scene and returns it.
    template <class T>
    T* onStage(std::unique_ptr<T> layer) {
        // The pointer is taken before the layer is moved into its scene; from then on the stage
        // owns it and the pointer is only borrowed.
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
    AdManager::getInstance().bannerAdHidden(true);
    // Another track plays first, so the change to the ending track shows that the event caused it.
    audio().playMusic("Sounds/bgm/bgm_01.mp3", true);

    // The payload picks the music: "10" leads to bgm_ending_10.mp3.
    runtime().events().post("OPENNARRATION", std::string("10"));
    EXPECT_FALSE(AdManager::getInstance().bannerShown());
    EXPECT_EQ(audio().currentMusic(), "Sounds/bgm/bgm_ending_10.mp3");
    narration->actionClose();
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(closed_, (std::vector<std::string>{"CLOSENARRATION"}));
}

TEST_F(DialogEventsTest, HelpClosesAfterOpening) {
    HelpLayer* help = onStage(HelpLayer::create());
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());
    EXPECT_FALSE(help->isMenuEnabled());
    EXPECT_EQ(help->page(), 0);

    runtime().events().post("OPENHELP");
    // Six frames are enough for help to open and close again without a touch.
    stepSeconds(0.1f);
    EXPECT_EQ(closed_, (std::vector<std::string>{"CLOSEHELP"}));
    EXPECT_FALSE(help->isVisible());

    runtime().events().post("OPENHELP");
    stepSeconds(0.1f);
    EXPECT_EQ(closed_.size(), 2u) << "it answers every opening";
}

TEST_F(DialogEventsTest, HelpOpenedTwiceAtOnceClosesOnce) {
    HelpLayer* help = onStage(HelpLayer::create());
    ASSERT_NE(help, nullptr);
    runtime().events().post("OPENHELP");
    // Posted before any frame has run, so the second opening meets the first still pending; the
    // two must end in one close and not in two.
    runtime().events().post("OPENHELP");
    stepSeconds(0.2f);
    EXPECT_EQ(closed_, (std::vector<std::string>{"CLOSEHELP"}));
}

}  // namespace
