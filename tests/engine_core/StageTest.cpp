// The scene stack: changes between frames, the order of lifecycle calls,
// fade transitions on the fixed step, pausing and drawing.
#include "RecordingRenderer.h"
#include "support/CoreWorld.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CoreWorld;
using testsupport::kFrame;
using engine::Fade;
using engine::NodeRef;
using engine::Scene;

// Writes its lifecycle calls to a shared log under its own name, so one list shows the order
// across several scenes. Enter and finish are logged after the base call and exit before it.
// Updates are counted too, but they arrive only once startUpdate has been called.
class LoggedScene : public Scene {
public:
    // The log is kept by reference and is written to as late as the exit call during teardown, so
    // it must outlive the scene.
    LoggedScene(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onEnter() override { Scene::onEnter(); log_.push_back(name_ + ".enter"); }
    void onEnterTransitionDidFinish() override { Scene::onEnterTransitionDidFinish(); log_.push_back(name_ + ".finish"); }
    void onExit() override { log_.push_back(name_ + ".exit"); Scene::onExit(); }
    void update(float) override { ++updates; }
    int updates = 0;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

struct StageFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the scenes that write to it
    CoreWorld world;

    // Builds a scene and runs it at once. The stage owns it afterwards; the returned pointer is
    // taken before the move and is good only while the stage keeps the scene.
    LoggedScene* start(const std::string& name) {
        auto scene = std::make_unique<LoggedScene>(log, name);
        LoggedScene* raw = scene.get();
        world.stage.runWithScene(std::move(scene));
        return raw;
    }
    // Builds a scene without showing it, for tests that hand it to replaceScene or pushScene.
    std::unique_ptr<LoggedScene> make(const std::string& name) { return std::make_unique<LoggedScene>(log, name); }
};

TEST_F(StageFixture, TheFirstSceneRunsAtOnce) {
    LoggedScene* title = start("title");
    EXPECT_EQ(world.stage.runningScene(), title);
    EXPECT_EQ(log, (std::vector<std::string>{"title.enter", "title.finish"}));
}

TEST_F(StageFixture, ReplaceTakesEffectAtTheNextFrameAndDestroysTheOldScene) {
    LoggedScene* title = start("title");
    NodeRef<Scene> titleRef(title);
    log.clear();
    auto game = make("game");
    LoggedScene* gameRaw = game.get();
    world.stage.replaceScene(std::move(game));
    // The request is only queued: the old scene still runs and no lifecycle call has been made.
    EXPECT_EQ(world.stage.runningScene(), title);
    EXPECT_TRUE(log.empty());
    world.frames(1);
    EXPECT_EQ(world.stage.runningScene(), gameRaw);
    // The old scene leaves before the new one enters, so the two are never on stage together when
    // there is no fade.
    EXPECT_EQ(log, (std::vector<std::string>{"title.exit", "game.enter", "game.finish"}));
    EXPECT_FALSE(titleRef);
    EXPECT_EQ(world.stage.sceneStack().size(), 1u);
}

TEST_F(StageFixture, AReplaceAskedForDuringAFrameWaitsForTheNextFrame) {
    LoggedScene* title = start("title");
    title->run(engine::callback([&] {
        world.stage.replaceScene(make("game"));
        // The code that asked still runs on its own scene.
        EXPECT_EQ(world.stage.runningScene(), title);
    }));
    world.frames(1);
    // The request came after this frame had dealt with its scene changes, so it stays queued for
    // the next one.
    EXPECT_EQ(world.stage.runningScene(), title);
    world.frames(1);
    // The old scene may be destroyed by now, so its pointer is only compared and not followed. The
    // new scene was built while the old one was alive, so the two addresses differ.
    EXPECT_NE(world.stage.runningScene(), title);
}

TEST_F(StageFixture, TwoReplacesInOneFrameApplyInOrder) {
    start("title");
    log.clear();
    world.stage.replaceScene(make("a"));
    world.stage.replaceScene(make("b"));
    world.frames(1);
    // Requests are applied one after the other and not merged into the last. Scene a goes through
    // its full entry and exit without a frame of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"title.exit", "a.enter", "a.finish", "a.exit", "b.enter", "b.finish"}));
    EXPECT_EQ(world.stage.sceneStack().size(), 1u);
}

TEST_F(StageFixture, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    LoggedScene* game = start("game");
    log.clear();
    auto bonus = make("bonus");
    LoggedScene* bonusRaw = bonus.get();
    NodeRef<Scene> bonusRef(bonusRaw);
    world.stage.pushScene(std::move(bonus));
    world.frames(1);
    EXPECT_EQ(world.stage.sceneStack(), (std::vector<Scene*>{game, bonusRaw}));
    // The covered scene gets an exit call although it stays on the stack, so exit does not mean
    // that a scene is about to be destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"game.exit", "bonus.enter", "bonus.finish"}));
    // Only the running scene is ticked; the one below waits.
    game->startUpdate();
    // Both scenes ask for updates, so the zero below comes from being covered and not from updates
    // being off. The request of the covered scene is kept for when it returns.
    bonusRaw->startUpdate();
    world.frames(10);
    EXPECT_EQ(game->updates, 0);
    EXPECT_EQ(bonusRaw->updates, 10);

    log.clear();
    world.stage.popScene();
    world.frames(1);
    EXPECT_EQ(world.stage.runningScene(), game);
    EXPECT_EQ(log, (std::vector<std::string>{"bonus.exit", "game.enter", "game.finish"}));
    EXPECT_FALSE(bonusRef);
    // The frame that applied the pop also ticked the scene it uncovered, so changes are made
    // before the tick.
    EXPECT_EQ(game->updates, 1);
}

TEST_F(StageFixture, PoppingTheLastSceneIsRefused) {
    LoggedScene* only = start("only");
    // The capture spans both the call and the next frame, so the message is found whichever of
    // them prints it. It also has to be read back to end the capture.
    testing::internal::CaptureStderr();
    world.stage.popScene();
    world.frames(1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(world.stage.runningScene(), only);
    EXPECT_NE(err.find("popped"), std::string::npos);
}

TEST_F(StageFixture, AFadeLastsItsSecondsAndSwapsAtTheMiddle) {
    LoggedScene* title = start("title");
    log.clear();
    auto game = make("game");
    LoggedScene* gameRaw = game.get();
    world.stage.replaceScene(std::move(game), Fade{1.0f, {255, 255, 255}});
    world.frames(1);
    EXPECT_TRUE(world.stage.inTransition());
    // The new scene enters at once; the old one leaves when the fade is over.
    EXPECT_EQ(log, (std::vector<std::string>{"game.enter"}));

    coretest::RecordingRenderer early;
    world.stage.draw(early);
    ASSERT_FALSE(early.calls.empty());
    // The cover is drawn last, over the scene. It goes from clear to full in the first half of the
    // fade, which is 30 frames, so after one frame it has 255 / 30 = 8.5, rounded to 9.
    EXPECT_EQ(early.calls.back().color, (engine::Color4{255, 255, 255, 9}));  // 1/60 of the way: 2/60 covered

    world.frames(29);  // half a second in: fully covered, the new scene shows from here
    coretest::RecordingRenderer middle;
    world.stage.draw(middle);
    EXPECT_EQ(middle.calls.back().color.a, 255);

    // This makes 59 frames, one short of the end, where the log must still show neither the old
    // scene's exit nor the new one's finish.
    world.frames(29);
    EXPECT_TRUE(world.stage.inTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"game.enter"}));
    world.frames(1);  // the 60th frame ends a one-second fade
    EXPECT_FALSE(world.stage.inTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"game.enter", "title.exit", "game.finish"}));
    EXPECT_EQ(world.stage.runningScene(), gameRaw);
    (void)title;

    coretest::RecordingRenderer after;
    world.stage.draw(after);
    EXPECT_TRUE(after.calls.empty());  // plain scenes draw nothing; no cover left
}

TEST_F(StageFixture, BothScenesRunDuringAFade) {
    LoggedScene* title = start("title");
    auto game = make("game");
    LoggedScene* gameRaw = game.get();
    // Updates are switched on before the fade starts, and for the new scene even before it enters,
    // so both count from the first frame of the fade.
    title->startUpdate();
    gameRaw->startUpdate();
    world.stage.replaceScene(std::move(game), Fade{0.5f});
    world.frames(29);
    EXPECT_EQ(title->updates, 29);  // the old scene runs on until the half-second fade ends
    EXPECT_EQ(gameRaw->updates, 29);
    // 40 frames in all, ten past the end of the fade. The old scene has left the stack by now, so
    // only the new one's counter may be read.
    world.frames(11);
    EXPECT_EQ(gameRaw->updates, 40);
    EXPECT_EQ(world.stage.sceneStack().size(), 1u);
}

TEST_F(StageFixture, TouchesAreIgnoredDuringATransitionAndAClaimIsCancelledByTheChange) {
    LoggedScene* title = start("title");
    std::vector<std::string> touches;
    engine::TouchHandlers h;
    // Returning true claims the touch, so this layer would normally also hear how it ends.
    h.began = [&](const engine::Touch&) {
        touches.push_back("began");
        return true;
    };
    h.ended = [&](const engine::Touch&) { touches.push_back("ended"); };
    h.cancelled = [&](const engine::Touch&) { touches.push_back("cancelled"); };
    title->addChild(std::make_unique<engine::Layer>())->addTouchListener(h);
    world.stage.dispatchTouch(engine::TouchPhase::began, {1, 1});
    world.stage.replaceScene(make("game"), Fade{0.5f});
    world.frames(1);
    // The claim was cancelled when the change began, so this end has no one to go to, and the new
    // touch after it is refused. The old scene is still up during the fade, so the silence comes
    // from the transition and not from a missing listener.
    world.stage.dispatchTouch(engine::TouchPhase::ended, {1, 1});
    world.stage.dispatchTouch(engine::TouchPhase::began, {1, 1});
    EXPECT_EQ(touches, (std::vector<std::string>{"began", "cancelled"}));
}

TEST_F(StageFixture, PushAndPopWithFadeCoverBothWays) {
    LoggedScene* game = start("game");
    log.clear();
    world.stage.pushScene(make("bonus"), Fade{0.5f, {0, 0, 0}});
    world.frames(30);
    EXPECT_FALSE(world.stage.inTransition());
    // Thirty frames are the whole half second. As with a replace, the covered scene leaves only
    // when the fade is over, and the new one is told of the finish after that.
    EXPECT_EQ(log, (std::vector<std::string>{"bonus.enter", "game.exit", "bonus.finish"}));
    // This pop passes no fade, so a single frame completes it.
    world.stage.popScene();
    world.frames(1);
    EXPECT_EQ(world.stage.runningScene(), game);
}

// The red channel of the first colour drawn, which tells the scenes apart.
int firstRed(CoreWorld& world) {
    coretest::RecordingRenderer renderer;
    world.stage.draw(renderer);
    // The first call belongs to the scene, as the fade's cover is drawn after it. The -1 for an
    // empty drawing cannot be mistaken for a red value, which runs from 0 to 255.
    return renderer.calls.empty() ? -1 : renderer.calls.front().color.r;
}

TEST_F(StageFixture, AFadeShowsTheOldSceneThenTheNewOne) {
    LoggedScene* game = start("game");
    game->addChild(std::make_unique<engine::ColorLayer>(engine::Color4{10, 0, 0, 255}));
    auto bonus = make("bonus");
    bonus->addChild(std::make_unique<engine::ColorLayer>(engine::Color4{20, 0, 0, 255}));
    // 2.5 seconds are 150 frames with the middle at 75. The old scene shows up to frame 74 and the
    // new one from frame 75, and the remaining 75 frames end the fade. The cover's red of 255
    // differs from both scenes.
    world.stage.pushScene(std::move(bonus), Fade{2.5f, {255, 255, 255}});
    world.frames(1);
    EXPECT_EQ(firstRed(world), 10);
    world.frames(73);  // 74 of the 75 frames of the first half
    EXPECT_EQ(firstRed(world), 10);
    world.frames(1);
    EXPECT_EQ(firstRed(world), 20);
    world.frames(75);
    EXPECT_FALSE(world.stage.inTransition());
    EXPECT_EQ(firstRed(world), 20);
}

TEST_F(StageFixture, PauseStopsFramesAndDrawingUntilResumed) {
    LoggedScene* scene = start("s");
    scene->startUpdate();
    int fired = 0;
    scene->run(engine::sequence(engine::delay(0.5f), engine::callback([&] { ++fired; })));
    scene->addChild(std::make_unique<engine::ColorLayer>(engine::Color4{1, 2, 3, 255}));
    world.frames(10);
    world.stage.pause();
    EXPECT_TRUE(world.stage.isPaused());
    const long framesBefore = world.stage.frameCount();
    // Frames asked for during a pause are dropped, not saved up: neither the frame count nor the
    // scene's updates move.
    world.frames(100);
    EXPECT_EQ(world.stage.frameCount(), framesBefore);
    EXPECT_EQ(scene->updates, 10);
    coretest::RecordingRenderer paused;
    world.stage.draw(paused);
    // The scene has a visible colour layer, so an empty list means that drawing as a whole is held
    // back.
    EXPECT_TRUE(paused.calls.empty());
    world.stage.resume();
    world.frames(20);
    // The 10 frames before the pause and the 20 after it make up the 30 that the half-second delay
    // needs.
    EXPECT_EQ(fired, 1);
    coretest::RecordingRenderer resumed;
    world.stage.draw(resumed);
    EXPECT_EQ(resumed.calls.size(), 1u);
}

TEST_F(StageFixture, EndIsRecordedForTheShell) {
    start("s");
    EXPECT_FALSE(world.stage.hasEnded());
    world.stage.end();
    // The flag can be read straight after the call; no frame has to run first.
    EXPECT_TRUE(world.stage.hasEnded());
}

TEST(Stage, DestroyingTheStageLetsEveryRunningSceneLeave) {
    // Declared outside the block so that it is still there when the world, and the scenes with it,
    // are destroyed.
    std::vector<std::string> log;
    {
        CoreWorld world;
        world.stage.runWithScene(std::make_unique<LoggedScene>(log, "a"));
        world.stage.pushScene(std::make_unique<LoggedScene>(log, "b"), Fade{1});
        // Two frames in, the one-second fade is still under way: b has entered and a has not left
        // yet. Both are therefore owed an exit call, and clearing the log leaves just those.
        world.frames(2);
        log.clear();
    }
    // The scene below leaves first, then the one that was coming in.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "b.exit"}));
}

TEST(Stage, OneEngineRunsAtATimeAndASecondIsAFault) {
    {
        CoreWorld world;
        EXPECT_TRUE(engine::Engine::installed());
        EXPECT_EQ(&engine::Engine::current().stage(), &world.stage);
        // A death test runs its statement in a child process, so the abort there leaves this world
        // untouched. The text must match what the dying process prints to stderr.
        EXPECT_DEATH(CoreWorld second, "a second engine was started");
    }
    // Destroying the world has to take the engine down with it, or the next test that builds a
    // world would end in the fault above.
    EXPECT_FALSE(engine::Engine::installed());
}

struct ViewScaleCase {
    engine::Size output;
    float scale;
};

TEST(Stage, TheViewScaleIsTheLargestThatShowsTheWholeCanvasOnTheOutput) {
    engine::Stage stage({640, 960});
    EXPECT_EQ(stage.viewScale(), (engine::ViewScale{1, 1})) << "until told, the output is the design size";
    const ViewScaleCase cases[] = {
        {{1080, 1920}, 1.6875f},  // a tall phone: the width sets the scale, bars above and below
        {{1536, 2048}, 2.1333334f},  // a tablet: the height sets it
        {{320, 480}, 0.5f},        // the design's own shape, smaller
        {{0, 0}, 1.0f},            // no output (yet): left alone
    };
    // One stage goes through the cases in turn. The empty output comes after a scale of 0.5 and
    // must give 1, so it neither keeps the previous scale nor shrinks the canvas to nothing.
    for (const ViewScaleCase& c : cases) {
        stage.setOutputSize(c.output);
        EXPECT_FLOAT_EQ(stage.viewScale().x, c.scale) << c.output.width << "x" << c.output.height;
        EXPECT_FLOAT_EQ(stage.viewScale().y, c.scale) << "the canvas keeps its shape";
    }
}

}  // namespace
