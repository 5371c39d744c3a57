// The headless driver carrying out script commands on a running engine:
// touches land where the script says, frames and the wall clock move
// together, lifecycle and host commands reach the game, and a command that
// cannot be done stops the run with its line number.
#include "engine/platform/HeadlessDriver.h"

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

// A fixed start time lets the tests compare the wall clock exactly.
constexpr UnixTime kStart{1700000000};

class CountingApp final : public Application {
public:
    bool onLaunched() override { return true; }
    void onBackground() override {
        ++backgrounds;
        // While the stage is paused it runs no frames and drops touches, which the background test
        // counts on.
        Engine::current().stage().pause();
    }
    void onForeground() override {
        ++foregrounds;
        Engine::current().stage().resume();
    }
    int backgrounds = 0;
    int foregrounds = 0;
};

// A phase with the touch's location at that moment, not the place where it started.
struct SeenTouch {
    TouchPhase phase;
    Point point;
};

// A full-screen layer that claims every touch and writes it down.
class TouchRecorder : public Layer {
public:
    explicit TouchRecorder(std::vector<SeenTouch>& seen) {
        TouchHandlers handlers;
        handlers.began = [&seen](const Touch& t) {
            seen.push_back({TouchPhase::began, t.location});
            // Claiming is what brings the moves and the end here. After a false, this layer would
            // hear nothing but starts.
            return true;
        };
        handlers.moved = [&seen](const Touch& t) { seen.push_back({TouchPhase::moved, t.location}); };
        handlers.ended = [&seen](const Touch& t) { seen.push_back({TouchPhase::ended, t.location}); };
        // The listener is registered while the layer is being built, before it has a parent. A
        // stage must exist by then, so the fixture creates the runtime before it makes this layer.
        addTouchListener(std::move(handlers));
    }
};

class HeadlessDriverRun : public ::testing::Test {
protected:
    HeadlessDriverRun() {
        RuntimeOptions options;
        options.resources = POMEREL_RESOURCES;
        options.clockStart = kStart;
        std::string error;
        runtime = Runtime::create(options, &error);
        // A constructor cannot use the ASSERT macros, so the failure is recorded with the reason
        // that create gave.
        EXPECT_TRUE(runtime) << error;
        auto scene = std::make_unique<Scene>();
        scene->addChild(std::make_unique<TouchRecorder>(seen));
        // A button-sized picture inside a moved layer, for tap-node.
        Layer* panel = scene->addChild(std::make_unique<Layer>(), 1);
        panel->setPosition(10, 10);
        SpriteFrame frame;
        frame.name = "pb_close.png";
        frame.rect = {{0, 0}, {40, 20}};
        Sprite* close = panel->addChild(std::make_unique<Sprite>(frame), 0, 5);
        // The position is the centre of the picture. With the panel moved by 10, 10 the centre
        // lies at 110, 210 in design units, which is where tap-node has to land.
        close->setPosition(100, 200);
        runtime->stage().runWithScene(std::move(scene));
        // One frame is already spent here, so the tests read the frame count before a script and
        // compare differences.
        runtime->stepFrame();
        hooks.hostEvents = {
            {"share-finished", std::nullopt, false, [this] { ++shares; }},
            {"app-finished", std::nullopt, true,
             [this] {
                 ++appEnds;
                 // Ending the stage's loop is what makes the driver leave the rest of the script
                 // undone.
                 Engine::current().stage().end();
             }},
        };
        hooks.hostCallsJson = [] { return std::string("[{\"call\": \"adInit\"}]\n"); };
    }

    // Parses the script and carries it out with a new driver. The runtime, app and hooks are those
    // of the fixture, so their state carries over from one call to the next, while the error text
    // is emptied and belongs to the last run alone.
    int run(const std::string& script) {
        const ScriptParser::Result parsed = ScriptParser::parse(script, hooks.hostEventNames());
        // The message is built only when the check fails, so the error is not read when there is
        // none.
        EXPECT_FALSE(parsed.error) << parsed.error->text();
        HeadlessDriver driver(*runtime, app, hooks);
        errors.str("");
        return driver.run(parsed.commands, errors);
    }

    UnixTime now() const { return Engine::current().clock().now(); }

    std::unique_ptr<Runtime> runtime;
    CountingApp app;
    ShellHooks hooks;
    std::vector<SeenTouch> seen;
    std::ostringstream errors;
    int shares = 0;
    int appEnds = 0;
};

TEST_F(HeadlessDriverRun, TapPressAndReleaseLandAtTheirDesignPoints) {
    EXPECT_EQ(run("tap 320 480\npress 10 20\nrelease 30 40\n"), kExitOk);
    // The tap gives a start and an end, press gives a start and release an end, which makes four.
    // The release carries its own point and sends no move on the way there.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].phase, TouchPhase::began);
    EXPECT_EQ(seen[0].point, (Point{320, 480}));
    EXPECT_EQ(seen[1].phase, TouchPhase::ended);
    EXPECT_EQ(seen[2].phase, TouchPhase::began);
    EXPECT_EQ(seen[2].point, (Point{10, 20}));
    EXPECT_EQ(seen[3].phase, TouchPhase::ended);
    EXPECT_EQ(seen[3].point, (Point{30, 40}));
}

TEST_F(HeadlessDriverRun, DragMovesEvenlyOverItsFrames) {
    const long before = runtime->stage().frameCount();
    // At 60 frames a second 0.05 seconds make three frames, so the moves fall at one, two and
    // three thirds of the way: 20, 40 then 40, 80 then 60, 120.
    EXPECT_EQ(run("drag 0 0 60 120 0.05\n"), kExitOk);  // three frames
    // One start, three moves and one end. The end repeats the point of the last move and takes no
    // frame of its own.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].phase, TouchPhase::began);
    EXPECT_EQ(seen[0].point, (Point{0, 0}));
    EXPECT_EQ(seen[1].point, (Point{20, 40}));
    EXPECT_EQ(seen[2].point, (Point{40, 80}));
    EXPECT_EQ(seen[3].phase, TouchPhase::moved);
    EXPECT_EQ(seen[3].point, (Point{60, 120}));
    EXPECT_EQ(seen[4].phase, TouchPhase::ended);
    EXPECT_EQ(seen[4].point, (Point{60, 120}));
    EXPECT_EQ(runtime->stage().frameCount() - before, 3);
}

TEST_F(HeadlessDriverRun, TapNodeTapsTheCentreOfTheMatchInDesignUnits) {
    // Both selectors lead to the same picture, the first by its frame name, the second by its
    // types and the number 5 it was added with.
    EXPECT_EQ(run("tap-node @pb_close.png\ntap-node Layer/Sprite#5\n"), kExitOk);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].point, (Point{110, 210}));  // the panel's offset added
    EXPECT_EQ(seen[1].phase, TouchPhase::ended);
    EXPECT_EQ(seen[2].point, (Point{110, 210}));
}

TEST_F(HeadlessDriverRun, TapNodeWithoutAMatchStopsTheRunWithItsLine) {
    EXPECT_EQ(run("wait 0\n# nothing\ntap-node @pb_open.png\ntap 1 1\n"), kExitBadInput);
    EXPECT_EQ(errors.str(), "script line 3: no visible node matches \"@pb_open.png\"\n");
    EXPECT_TRUE(seen.empty());
}

TEST_F(HeadlessDriverRun, TheQuietTapNodeSkipsAMissingNodeAndGoesOn) {
    EXPECT_EQ(run("tap-node? @pb_open.png\ntap 1 1\n"), kExitOk);
    // Both entries come from the plain tap, as the skipped command sends no touch.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(HeadlessDriverRun, WaitRunsFramesAndTheWallClockMovesWithThem) {
    const long before = runtime->stage().frameCount();
    EXPECT_EQ(run("wait 1\nwait 0.5\nwait 0.5\n"), kExitOk);
    // The waits give 60, 30 and 30 frames. The clock must land on exactly two seconds, so
    // splitting a wait may not lose or add time.
    EXPECT_EQ(runtime->stage().frameCount() - before, 120);
    EXPECT_EQ(now(), kStart + 2s);
}

TEST_F(HeadlessDriverRun, ClockCommandsMoveTheWallClockWithoutFrames) {
    const long before = runtime->stage().frameCount();
    EXPECT_EQ(run("clock 1800000000\nclock +3600\n"), kExitOk);
    // The first command sets the time and the one with a plus adds to it: 1800000000 + 3600.
    EXPECT_EQ(now(), UnixTime{1800003600});
    EXPECT_EQ(runtime->stage().frameCount(), before);
}

TEST_F(HeadlessDriverRun, BackgroundPausesFramesButNotTheWallClock) {
    const long before = runtime->stage().frameCount();
    EXPECT_EQ(run("background\nwait 10\ntap 5 5\nforeground\nwait 1\n"), kExitOk);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    // The 60 frames all belong to the last wait. The ten seconds in the background ran none but
    // did move the clock, hence the 11 seconds below.
    EXPECT_EQ(runtime->stage().frameCount() - before, 60);
    EXPECT_EQ(now(), kStart + 11s);
    EXPECT_TRUE(seen.empty());  // a paused game hears no touches
}

TEST_F(HeadlessDriverRun, HostCallbacksReachTheGameAndAppFinishedEndsTheRun) {
    EXPECT_EQ(run("host share-finished\nhost share-finished\nhost app-finished\ntap 1 1\n"), kExitOk);
    EXPECT_EQ(shares, 2);
    EXPECT_EQ(appEnds, 1);
    // The third command ended the stage, so the tap after it is never sent.
    EXPECT_TRUE(seen.empty());
}

// The script's keys, controller buttons and wheel go the window's way: the
// navigation commands, Esc and Start to the settings, M to the sound.
TEST_F(HeadlessDriverRun, KeysButtonsAndTheWheelBecomeTheWindowsCommands) {
    std::vector<std::string> heard;
    // The switch has no default, so a compiler can warn when a command is added and not named
    // here. The final return covers a value outside the enum.
    const auto name = [](NavigationCommand c) {
        switch (c) {
            case NavigationCommand::up: return "up";
            case NavigationCommand::down: return "down";
            case NavigationCommand::left: return "left";
            case NavigationCommand::right: return "right";
            case NavigationCommand::next: return "next";
            case NavigationCommand::previous: return "previous";
            case NavigationCommand::press: return "press";
            case NavigationCommand::back: return "back";
            case NavigationCommand::pageUp: return "page up";
            case NavigationCommand::pageDown: return "page down";
        }
        return "?";
    };
    hooks.navigate = [&](NavigationCommand c) { heard.push_back(name(c)); };
    // The cast drops fractions, so this log can tell whole notches apart and nothing finer.
    hooks.scrolled = [&](float notches) { heard.push_back("wheel " + std::to_string(static_cast<int>(notches))); };
    hooks.escapePressed = [&] { heard.push_back("settings"); };
    // The key flips the sound, so the state beforehand is kept and the check asks for a change,
    // not for a fixed value.
    const bool mutedBefore = runtime->audio().isMuted();
    EXPECT_EQ(run("key return\nkey space\nkey tab\nkey shift+tab\nkey up\nkey down\nkey left\nkey right\n"
                  "key pageup\nkey pagedown\nkey escape\nkey f11\nkey m\n"
                  "pad up\npad down\npad left\npad right\npad a\npad b\npad start\nwheel -2\nwheel 1\n"),
              kExitOk)
        << errors.str();
    // Return, space and pad a all arrive as press, and escape and start both open the settings.
    // F11 and M leave no entry: F11 reaches none of these hooks and M acts on the audio.
    EXPECT_EQ(heard, (std::vector<std::string>{"press", "press", "next", "previous", "up", "down", "left", "right",
                                               "page up", "page down", "settings", "up", "down", "left", "right",
                                               "press", "back", "settings", "wheel -2", "wheel 1"}));
    EXPECT_NE(runtime->audio().isMuted(), mutedBefore) << "M mutes headless too";
}

TEST_F(HeadlessDriverRun, QuitEndsTheRunAtOnce) {
    EXPECT_EQ(run("tap 1 1\nquit\ntap 2 2\n"), kExitOk);
    // The first tap alone accounts for both entries, and a script stopped by quit still counts as
    // a success.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(HeadlessDriverRun, TheGameEndingItsLoopStopsWaitsAndTheScript) {
    // The loop is over before the driver starts, so the wait that would otherwise run 60 frames
    // runs none. This is a normal end and not an error.
    runtime->stage().end();
    const long before = runtime->stage().frameCount();
    EXPECT_EQ(run("wait 1\ntap 1 1\n"), kExitOk);
    EXPECT_EQ(runtime->stage().frameCount(), before);
    EXPECT_TRUE(seen.empty());
}

TEST_F(HeadlessDriverRun, DumpsAreWrittenIntoNewFolders) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pomerel-driver-" + std::to_string(::getpid()));
    // Leftovers of an earlier run are removed first, so the driver really has to create the
    // folders.
    std::filesystem::remove_all(folder);
    // The word host does two jobs in a script: with the name of an event it fires that event, with
    // a path as here it writes the host calls to a file.
    EXPECT_EQ(run("tree " + (folder / "a/tree.json").string() + "\nstore " + (folder / "b/store.json").string() +
                  "\nhost " + (folder / "c/host.json").string() + "\nshot " + (folder / "d/shot.png").string() + "\n"),
              kExitOk)
        << errors.str();
    for (const char* file : {"a/tree.json", "b/store.json", "c/host.json", "d/shot.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
    }
    // The checks above do not stop the test when they fail, so this clean-up is reached either
    // way.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
