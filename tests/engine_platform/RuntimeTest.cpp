// The runtime every shell starts the game through: a headless engine with an
// in-memory store, frames at a fixed 1/60 s and a virtual wall clock that
// moves exactly one second every 60 frames.
#include "engine/platform/Runtime.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"
#include "support/PngSize.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

// Starts a Runtime the way a shell does and checks the engine, clock, stage, canvas and saved
// state it provides. Tests begin with the options from headless(), change what they need, start
// the runtime through create and drive it with stepFrame. Time is counted in frames from kStart,
// so the results do not depend on how fast the machine is. Where a data folder is used, its
// TempFolder is declared before the runtime, so the runtime is destroyed first and the folder is
// removed after it.
constexpr UnixTime kStart{1700000000};

// A fixed clockStart lets tests compare clock readings exactly. No dataDir is set; tests about
// saved files add one of their own.
RuntimeOptions headless() {
    RuntimeOptions options;
    options.resources = POMEREL_RESOURCES;
    options.clockStart = kStart;
    return options;
}

// A failed start is recorded but does not end the test, and null is returned, so callers follow
// this with ASSERT_TRUE before using the pointer. Tests that expect a refusal call Runtime::create
// directly.
std::unique_ptr<Runtime> create(const RuntimeOptions& options) {
    std::string error;
    auto runtime = Runtime::create(options, &error);
    EXPECT_TRUE(runtime) << error;
    return runtime;
}

// A scene that counts its frames.
class CountingScene : public Scene {
public:
    // Asks for an update call on each frame, which both counters depend on.
    CountingScene() { startUpdate(); }
    void update(float dt) override {
        ++frames;
        // The float steps are summed in a double, which keeps rounding errors small over many
        // frames.
        seconds += dt;
    }
    int frames = 0;
    double seconds = 0;
};

// Picks an unused path in the system's temporary directory and deletes it with its contents at the
// end. It does not create the folder: a test that needs it to exist makes it, and others leave
// that to the runtime.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for folders within one process.
        path_ = std::filesystem::temp_directory_path() /
                ("pomerel-runtime-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so an earlier run that was cut short may have left a folder of
        // this name.
        std::filesystem::remove_all(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The overload with an error code does not throw for a failed removal, which matters in a
        // destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(Runtime, InstallsAHeadlessEngineForItsLifetime) {
    {
        auto runtime = create(headless());
        ASSERT_TRUE(runtime);
        EXPECT_TRUE(Engine::installed());
        // Addresses are compared, so the engine has to hand out the runtime's own objects and not
        // equal ones.
        EXPECT_EQ(&Engine::current().stage(), &runtime->stage());
        EXPECT_EQ(&Engine::current().store(), &runtime->store());
        EXPECT_EQ(Engine::current().clock().now(), kStart);
        ASSERT_NE(runtime->virtualClock(), nullptr);
        EXPECT_EQ(runtime->window(), nullptr);
        EXPECT_EQ(runtime->windowRenderer(), nullptr);
        EXPECT_TRUE(runtime->canvas().isHeadless());
        EXPECT_EQ(runtime->canvas().size(), AppSettings{}.designSize);
    }
    // The block above has ended and destroyed the runtime, which must also take the engine down.
    EXPECT_FALSE(Engine::installed());
}

// SDL keeps the screen awake while its video runs unless told otherwise; a
// gentle game left open must let the screensaver start.
TEST(Runtime, LetsTheScreensaverStart) {
    auto runtime = create(headless());
    ASSERT_TRUE(runtime);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(Runtime, SixtyFramesMakeExactlyOneSecondOfWallClock) {
    auto runtime = create(headless());
    ASSERT_TRUE(runtime);
    Clock& clock = Engine::current().clock();
    // 59 frames are just short of a second. The clock moves in whole seconds, so it still shows
    // the start until the 60th frame.
    for (int i = 0; i < 59; ++i) runtime->stepFrame();
    EXPECT_EQ(clock.now(), kStart);
    runtime->stepFrame();
    EXPECT_EQ(clock.now(), kStart + 1s);
    // An hour of frames is an hour, not a frame more or less.
    for (int i = 0; i < 60 * 3600 - 60; ++i) runtime->stepFrame();
    // The first 60 frames and the 215940 after them make 216000, which is 3600 * 60. Adding up
    // 1/60 as a rounded number could drift over that many steps.
    EXPECT_EQ(clock.now(), kStart + 3600s);
}

TEST(Runtime, TheStageSeesFixedStepsWhileTheClockMoves) {
    auto runtime = create(headless());
    ASSERT_TRUE(runtime);
    auto scene = std::make_unique<CountingScene>();
    // The pointer is taken before the scene is moved into the stage, and stays usable while the
    // stage keeps that scene.
    CountingScene* counting = scene.get();
    runtime->stage().runWithScene(std::move(scene));
    // Only the difference is checked, so frames counted before this point do not matter.
    const long before = runtime->stage().frameCount();
    for (int i = 0; i < 120; ++i) runtime->stepFrame();
    EXPECT_EQ(runtime->stage().frameCount() - before, 120);
    EXPECT_GE(counting->frames, 119);  // the scene may start on the frame after it is run
    // Measured against the scene's own frame count rather than 120, as it may have missed the
    // first frame. The tolerance is there because 1/60 has no exact float.
    EXPECT_NEAR(counting->seconds, counting->frames / 60.0, 1e-4);
    EXPECT_EQ(Engine::current().clock().now(), kStart + 2s);
}

TEST(Runtime, PausedStageStillLetsTheWallClockRun) {
    auto runtime = create(headless());
    ASSERT_TRUE(runtime);
    runtime->stage().runWithScene(std::make_unique<CountingScene>());
    runtime->stage().pause();
    const long before = runtime->stage().frameCount();
    for (int i = 0; i < 600; ++i) runtime->stepFrame();
    // Pausing stops the stage's count only; 600 frames still move the clock by 10 seconds.
    EXPECT_EQ(runtime->stage().frameCount(), before);
    EXPECT_EQ(Engine::current().clock().now(), kStart + 10s);
}

TEST(Runtime, SettingTheClockStartsAFreshSecond) {
    auto runtime = create(headless());
    ASSERT_TRUE(runtime);
    // Half a second has built up when the clock is set, and setting it must discard that half. If
    // it were kept, the clock would move after 30 more frames instead of 60.
    for (int i = 0; i < 30; ++i) runtime->stepFrame();
    ASSERT_TRUE(runtime->setClock(kStart + 100s));
    for (int i = 0; i < 59; ++i) runtime->stepFrame();
    EXPECT_EQ(Engine::current().clock().now(), kStart + 100s);
    runtime->stepFrame();
    EXPECT_EQ(Engine::current().clock().now(), kStart + 101s);
    // Moves from the time reached so far, and takes effect without a frame: 101 + 7200 = 7301.
    ASSERT_TRUE(runtime->moveClock(7200s));
    EXPECT_EQ(Engine::current().clock().now(), kStart + 7301s);
}

TEST(Runtime, TheSeedFixesTheRandomSource) {
    RuntimeOptions options = headless();
    options.seed = 42;
    auto runtime = create(options);
    ASSERT_TRUE(runtime);
    // The C++ standard fixes the sequence of mt19937 for a given seed, so the expected numbers are
    // the same on each platform. They must match from the very first one, so starting the runtime
    // may not use up a number.
    std::mt19937 expected(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Engine::current().random().next(), static_cast<std::uint32_t>(expected()));
}

TEST(Runtime, MuteAndAnInMemoryStoreByDefault) {
    RuntimeOptions options = headless();
    options.mute = true;
    auto runtime = create(options);
    ASSERT_TRUE(runtime);
    EXPECT_TRUE(runtime->audio().isMuted());
    runtime->store().setInt("O7ES", 2);
    // Flushing with no file behind the store must do no harm: the value is still there afterwards.
    runtime->store().flush();
    EXPECT_EQ(runtime->store().getInt("O7ES"), 2);
}

TEST(Runtime, DrawsTheRunningSceneIntoTheCanvas) {
    auto runtime = create(headless());
    ASSERT_TRUE(runtime);
    auto scene = std::make_unique<Scene>();
    scene->addChild(std::make_unique<ColorLayer>(Color4{200, 40, 60, 255}));
    runtime->stage().runWithScene(std::move(scene));
    // The stage needs a frame to bring in the scene it was given, so the step comes before the
    // drawing.
    runtime->stepFrame();
    runtime->drawToCanvas();
    // The canvas is 640 by 960, so this is its centre, and the next check takes a corner: the
    // layer has to fill the whole canvas.
    EXPECT_EQ(runtime->canvas().pixelAt(320, 480), (Color4{200, 40, 60, 255}));
    EXPECT_EQ(runtime->canvas().pixelAt(0, 0), (Color4{200, 40, 60, 255}));
}

TEST(Runtime, DrawEveryFrameDrawsWithoutBeingAsked) {
    RuntimeOptions options = headless();
    options.drawEveryFrame = true;
    auto runtime = create(options);
    ASSERT_TRUE(runtime);
    auto scene = std::make_unique<Scene>();
    scene->addChild(std::make_unique<ColorLayer>(Color4{10, 220, 30, 255}));
    runtime->stage().runWithScene(std::move(scene));
    // drawToCanvas is not called in this test. Two steps are made because the scene may only start
    // on the second.
    runtime->stepFrame();
    runtime->stepFrame();
    EXPECT_EQ(runtime->canvas().pixelAt(100, 900), (Color4{10, 220, 30, 255}));
}

TEST(Runtime, SavesTheCanvasAsA640By960Png) {
    TempFolder folder;
    // TempFolder only picks the path, and the save at the end shows that savePng does not create
    // missing folders.
    std::filesystem::create_directories(folder.path());
    auto runtime = create(headless());
    ASSERT_TRUE(runtime);
    runtime->drawToCanvas();
    const std::filesystem::path file = folder.path() / "shot.png";
    ASSERT_TRUE(runtime->savePng(file));
    EXPECT_EQ(testsupport::pngSize(file), (testsupport::PngSize{640, 960}));
    EXPECT_FALSE(runtime->savePng(folder.path() / "no such folder" / "shot.png"));
}

TEST(Runtime, KeepsTheSavedStateInTheDataFolderAcrossRuns) {
    TempFolder folder;
    RuntimeOptions options = headless();
    // Neither of these two levels exists yet, so the runtime has to make the parent folder as
    // well.
    options.dataDir = folder.path() / "nested" / "pomerel";
    {
        // The inner block ends the first runtime before the second starts, since a data folder in
        // use is refused to another one.
        auto runtime = create(options);
        ASSERT_TRUE(runtime);
        runtime->store().setInt("O7ES", 5);
        runtime->store().flush();
    }
    EXPECT_TRUE(std::filesystem::exists(*options.dataDir / options.app.storeFileName));
    auto again = create(options);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->store().getInt("O7ES"), 5);
}

TEST(Runtime, UsesTheSizeAndFileNamesTheGameHandsIt) {
    TempFolder folder;
    RuntimeOptions options = headless();
    options.dataDir = folder.path();
    // Size, file names and wording all differ from what the other tests use, so a value fixed
    // inside the runtime would show up.
    options.app.designSize = {320, 200};
    options.app.storeFileName = "game.db";
    options.app.lockFileName = "game.lock";
    options.app.otherCopy = "another Game";
    auto runtime = create(options);
    ASSERT_TRUE(runtime);
    EXPECT_EQ(runtime->canvas().size(), (Size{320, 200}));
    EXPECT_EQ(runtime->stage().designSize(), (Size{320, 200}));
    // A layer made without a size takes the size the game handed in.
    EXPECT_EQ(Layer().contentSize(), (Size{320, 200}));
    runtime->store().flush();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "game.db"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "game.lock"));
    std::string error;
    // The first runtime still holds the folder, so this one is refused, and the message begins
    // with the otherCopy wording set above.
    EXPECT_EQ(Runtime::create(options, &error), nullptr);
    EXPECT_NE(error.find("another Game is already using"), std::string::npos) << error;
}

TEST(Runtime, ASecondRuntimeOnTheSameDataFolderIsRefused) {
    TempFolder folder;
    RuntimeOptions options = headless();
    options.dataDir = folder.path();
    auto first = create(options);
    ASSERT_TRUE(first);
    first->store().setInt("O7ES", 3);
    // Puts the store file on disk, so that there is a size and a time to compare after the
    // refusal.
    first->store().flush();
    const auto file = folder.path() / options.app.storeFileName;
    const auto sizeBefore = std::filesystem::file_size(file);
    const auto timeBefore = std::filesystem::last_write_time(file);

    std::string error;
    EXPECT_EQ(Runtime::create(options, &error), nullptr);
    EXPECT_NE(error.find(folder.path().string()), std::string::npos) << error;
    // The refusal must come before the store file is written to; otherwise the second start could
    // damage what the first one saved.
    EXPECT_EQ(std::filesystem::file_size(file), sizeBefore);
    EXPECT_EQ(std::filesystem::last_write_time(file), timeBefore);
    // The first one still runs undisturbed.
    EXPECT_EQ(&Engine::current().store(), &first->store());
    EXPECT_EQ(first->store().getInt("O7ES"), 3);
}

TEST(Runtime, ADataFolderThatCannotBeMadeIsAClearError) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path());
    // An ordinary file now stands where a parent folder would be needed, so the data folder cannot
    // be created below it.
    std::ofstream(folder.path() / "file") << "not a folder";
    RuntimeOptions options = headless();
    options.dataDir = folder.path() / "file" / "pomerel";
    std::string error;
    EXPECT_EQ(Runtime::create(options, &error), nullptr);
    EXPECT_NE(error.find("data directory"), std::string::npos) << error;
    // A start that fails must not leave an engine installed behind it.
    EXPECT_FALSE(Engine::installed());
}

}  // namespace
}  // namespace engine
