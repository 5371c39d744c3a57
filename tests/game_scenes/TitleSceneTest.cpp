// The title scene on the stage: the three quiet seconds, the start sign, the
// single change to the main scene, and the first run's way through the
// opening narration and the help pages.
#include "scenes/GameScene.h"
#include "app/Events.h"
#include "support/UntypedEvent.h"
#include "dialogs/HelpLayer.h"
#include "engine/scene/Menu.h"
#include "dialogs/NarrationLayer.h"
#include "support/ShellFixture.h"
#include "scenes/TitleScene.h"
#include "save/SaveKeys.h"

#include "engine/events/EventBus.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace {

// Plays the title on a headless stage by stepping frames and dispatching touches, then checks
// which layer is running, how many main scenes exist and which bus events were heard. The fixture
// makes a runtime and records the narration and help events in seen_. A test leaves the save
// untouched for a first run or marks it before startTitle, because the title is expected to know
// its kind of run from then on. Tests that need a second runtime must drop their subscriptions
// first and subscribe again afterwards.
constexpr engine::Point kScreenCentre{320, 480};

class TitleSceneTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        subscribeToTitleEvents();
    }
    // Hears the title's four steps on the current runtime's bus.
    void subscribeToTitleEvents() {
        // Starts from nothing, so calling it again after a runtime change neither keeps handles to
        // the old bus nor mixes in events heard earlier.
        subscriptions_.clear();
        seen_.clear();
        using testsupport::untyped;
        for (const engine::AnyEventName& name : {untyped(Events::openNarration), untyped(Events::closeNarration),
                                                 untyped(Events::openHelp), untyped(Events::closeHelp)}) {
            subscriptions_.push_back(runtime().events().subscribe(name, [this](const engine::Event& event) {
                // A payload is joined on with a colon, so the opening narration reads
                // "OPENNARRATION:Opening", while an event without one leaves its bare name.
                seen_.push_back(event.name() + (event.hasPayload() ? ":" + event.stringValue() : ""));
            }));
        }
    }
    void TearDown() override {
        // The base TearDown destroys the runtime, and this class's members would outlive it, so
        // the handles to its bus are let go first.
        subscriptions_.clear();
        ShellTest::TearDown();
    }

    // Must run after the runtime exists and before startTitle: it writes to the current runtime's
    // store, so a runtime made later does not see the mark.
    void markNotFirstRun() {
        SaveKeys::firstRunDone().set(true);
        store().flush();
    }
    // Returns a borrowed pointer, since the stage owns the scene. A failed creation is recorded
    // with EXPECT, because ASSERT cannot be used in a function that returns a value; callers
    // therefore check for null.
    TitleScene* startTitle() {
        auto scene = TitleScene::createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        stage().runWithScene(std::move(scene));
        return runningLayer<TitleScene>();
    }
    // Looks only at the first child of the running scene. No scene, an empty scene or a layer of
    // another type gives null, which lets a test ask both "is it this one" and "is it not that
    // one".
    template <class T>
    T* runningLayer() {
        engine::Scene* scene = stage().runningScene();
        if (!scene || scene->children().empty()) return nullptr;
        return dynamic_cast<T*>(scene->children().front());
    }
    // Walks the whole scene stack and not just the top, so a main scene pushed twice would be
    // counted twice even though one hides the other.
    int gameScenesOnStage() {
        int count = 0;
        for (engine::Scene* scene : stage().sceneStack()) {
            for (engine::Node* child : scene->children()) {
                if (dynamic_cast<GameScene*>(child)) ++count;
            }
        }
        return count;
    }

    std::vector<engine::Subscription> subscriptions_;
    std::vector<std::string> seen_;
};

TEST_F(TitleSceneTest, QuietForThreeSecondsThenShowsTheSign) {
    // The later run goes first and marks its store as played. The first run that follows only
    // holds because the new runtime starts with an unmarked store.
    for (bool firstRun : {false, true}) {
        SCOPED_TRACE(firstRun ? "first run" : "later run");
        subscriptions_.clear();
        // Reset before the assignment, since assigning alone would build the new runtime while the
        // old one was still alive.
        runtime_.reset();
        runtime_ = makeRuntime(std::nullopt);
        ASSERT_NE(runtime_, nullptr);
        subscribeToTitleEvents();
        if (!firstRun) markNotFirstRun();
        TitleScene* title = startTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->isFirstRun(), firstRun);
        ASSERT_NE(title->startSign(), nullptr);
        EXPECT_EQ(title->startSign()->position(), (engine::Point{320, 600}));

        tap(kScreenCentre);
        stepSeconds(1.0f);
        tap(kScreenCentre);
        // 60 and 114 frames make 2.9 s, so the touches so far fell at 0 s and 1 s, and the next
        // one comes just before the sign is due.
        stepSeconds(1.9f);
        EXPECT_FALSE(title->startSign()->isVisible());
        EXPECT_FALSE(title->isListeningForTouches());
        tap(kScreenCentre);
        // Three more frames reach 2.95 s: time for an early touch to take effect, yet still short
        // of the sign. The 12 frames further down lead to 3.15 s, past it.
        stepSeconds(0.05f);
        EXPECT_FALSE(title->isStarted());
        EXPECT_EQ(runningLayer<TitleScene>(), title);
        EXPECT_TRUE(seen_.empty()) << "no narration before the sign";

        stepSeconds(0.2f);
        EXPECT_TRUE(title->startSign()->isVisible());
        EXPECT_TRUE(title->isListeningForTouches());
    }
}

TEST_F(TitleSceneTest, TheShownSignBreathesOnItsOwnNode) {
    subscriptions_.clear();
    runtime_.reset();
    runtime_ = makeRuntime(std::nullopt);
    ASSERT_NE(runtime_, nullptr);
    markNotFirstRun();
    TitleScene* title = startTitle();
    ASSERT_NE(title, nullptr);
    engine::Sprite* sign = title->startSign();
    // 183 frames, three more than the three quiet seconds, which is why shownFor begins at 0.05
    // and not at zero.
    stepSeconds(3.05f);
    ASSERT_TRUE(sign->isVisible());
    const engine::Point where = sign->position();
    // (seconds since the sign was shown, at least, at most the scale)
    struct Moment { float at; float low; float high; };
    float shownFor = 0.05f;
    // Equal bounds mean the sign rests at its plain size. It is near its largest at 1.7 s, back at
    // rest by 3.0 s and growing again at 3.75 s; the moment at 30 s only checks that the size has
    // not drifted out of range.
    for (const Moment m : {Moment{0.5f, 1.0f, 1.0f}, Moment{1.7f, 1.05f, 1.06f}, Moment{2.4f, 1.0f, 1.01f},
                           Moment{3.0f, 1.0f, 1.0f}, Moment{3.75f, 1.02f, 1.04f}, Moment{30.0f, 1.0f, 1.06f}}) {
        // The moments count from when the sign appeared, so only the difference is stepped: 0.5 -
        // 0.05 = 0.45 s, or 27 frames, for the first.
        stepSeconds(m.at - shownFor);
        shownFor = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_GE(sign->scaleX(), m.low);
        EXPECT_LE(sign->scaleX(), m.high);
        EXPECT_EQ(sign->position(), where) << "only the size breathes";
        EXPECT_EQ(sign->opacity(), 255);
    }
    EXPECT_EQ(runningLayer<TitleScene>(), title);
}

TEST_F(TitleSceneTest, TwoQuickTouchesReplaceTheTitleOnce) {
    markNotFirstRun();
    TitleScene* title = startTitle();
    ASSERT_NE(title, nullptr);
    stepSeconds(3.1f);
    tap(kScreenCentre);
    // No frame runs between the two touches, so the second arrives before any scene change can
    // have been carried out.
    tap(kScreenCentre);
    EXPECT_TRUE(title->isStarted());
    stepSeconds(1.5f);

    // A stack of one shows that the title was replaced, not left lying under the main scene.
    EXPECT_EQ(stage().sceneStack().size(), 1u);
    EXPECT_NE(runningLayer<GameScene>(), nullptr);
    EXPECT_EQ(gameScenesOnStage(), 1);
    // The saved count would betray a main scene that was built a second time and then thrown away,
    // which the stage alone cannot show.
    EXPECT_EQ(SaveKeys::mainSceneCount().get(), 1);
    EXPECT_TRUE(seen_.empty()) << "a normal start shows no narration";
}

TEST_F(TitleSceneTest, FirstRunGoesThroughNarrationAndHelp) {
    TitleScene* title = startTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isFirstRun());
    stepSeconds(3.1f);

    tap(kScreenCentre);
    EXPECT_FALSE(title->isListeningForTouches());
    tap(kScreenCentre);  // reaches nothing: the listener is gone
    stepSeconds(1.5f);
    EXPECT_TRUE(title->narration()->isVisible());
    EXPECT_EQ(seen_, (std::vector<std::string>{"OPENNARRATION:Opening"})) << "the opening plays until skipped";
    const engine::Node* skip = title->narration()->skipMenu()->childByTag(NarrationLayer::kSkipTag);
    ASSERT_NE(skip, nullptr);
    tapCentreOf(*skip);
    stepSeconds(0.1f);

    // The help pages, leafed through to the last one and closed there.
    HelpLayer* help = title->help();
    ASSERT_TRUE(help->isVisible());
    EXPECT_EQ(stage().sceneStack().size(), 1u);
    EXPECT_EQ(runningLayer<GameScene>(), nullptr) << "the main scene waits for the help pages";
    // Starts on page 0 and turns kPageCount - 1 times: with four pages that would be three taps,
    // ending on page 3. Each tap is followed by 36 frames before the next.
    for (int page = 1; page < HelpLayer::kPageCount; ++page) {
        tapCentreOf(*help->rightMenu()->children().front());
        stepSeconds(0.6f);
    }
    ASSERT_EQ(help->page(), HelpLayer::kPageCount - 1);
    tapCentreOf(*help->closeMenu()->children().front());
    stepSeconds(1.5f);

    // The order matters as much as the events: help opens only after the narration has closed, and
    // the main scene was still absent while help was showing.
    const std::vector<std::string> expected = {"OPENNARRATION:Opening", "CLOSENARRATION", "OPENHELP", "CLOSEHELP"};
    EXPECT_EQ(seen_, expected);
    EXPECT_EQ(stage().sceneStack().size(), 1u);
    EXPECT_NE(runningLayer<GameScene>(), nullptr);
    EXPECT_EQ(gameScenesOnStage(), 1);
}

TEST_F(TitleSceneTest, ALateHelpCloseDoesNotReplaceASecondTime) {
    markNotFirstRun();
    TitleScene* title = startTitle();
    ASSERT_NE(title, nullptr);
    stepSeconds(3.1f);
    tap(kScreenCentre);
    stepSeconds(0.2f);  // the fade has begun; the title is still on the stage
    // On a first run this event leads on to the main scene. Here the change is already under way
    // from the touch, so the event must not start another.
    runtime().events().post(Events::closeHelp);
    stepSeconds(1.5f);
    EXPECT_EQ(stage().sceneStack().size(), 1u);
    EXPECT_EQ(gameScenesOnStage(), 1);
    EXPECT_EQ(SaveKeys::mainSceneCount().get(), 1);
}

TEST_F(TitleSceneTest, TitleHoldsItsOwnNarrationAndHelp) {
    TitleScene* title = startTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->narration(), nullptr);
    ASSERT_NE(title->help(), nullptr);
    EXPECT_FALSE(title->narration()->isVisible());
    EXPECT_FALSE(title->help()->isVisible());
    // Drawn above the title picture and the sign: added last.
    const auto children = title->children();
    // Guards the index below, which counts back from the end, and expects at least the picture,
    // the sign and the two layers.
    ASSERT_GE(children.size(), 4u);
    EXPECT_EQ(children[children.size() - 2], title->narration());
    EXPECT_EQ(children.back(), title->help());
}

TEST_F(TitleSceneTest, CloseEventsWhileTheTitleIsGoneDoNothing) {
    markNotFirstRun();
    {
        // Never put on the stage, so the title is destroyed at the end of this block. A
        // subscription that outlived it would make the post below call into a dead object.
        auto title = TitleScene::create();
        ASSERT_NE(title, nullptr);
    }
    runtime().events().post(Events::closeHelp);
    stepSeconds(0.1f);
    EXPECT_TRUE(stage().sceneStack().empty() || gameScenesOnStage() == 0);
}

}  // namespace
