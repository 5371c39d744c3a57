// The headless driver: each script command becomes frames, touches, clock
// moves, lifecycle calls or dumps.
#include "engine/platform/HeadlessDriver.h"

#include "engine/app/Application.h"
#include "engine/core/FileAccess.h"
#include "engine/platform/NodeQuery.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/StateDump.h"
#include "engine/platform/StopSignals.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace engine {

// Plays a parsed script against the runtime: run hands each command to execute, which turns it
// into frames, touches, clock moves, input or dump files and returns a problem text when it
// cannot. A problem ends the run at once with the bad-input code; otherwise the run goes through
// finish, which saves and picks the exit code. Commands end a run early by setting quit_, while
// the stage ending or a stop signal is polled between commands and between frames. input_ is built
// from the member hooks_, not from the moved-from parameter, so hooks_ must stay declared before
// it.
HeadlessDriver::HeadlessDriver(Runtime& runtime, Application& app, ShellHooks hooks)
    // No window to fill headless: F11 does nothing.
    : runtime_(runtime), app_(app), hooks_(std::move(hooks)), input_(runtime, hooks_, nullptr) {}

int HeadlessDriver::run(const std::vector<ScriptCommand>& commands, std::ostream& errors) {
    for (const ScriptCommand& command : commands) {
        if (runtime_.stage().hasEnded() || stopRequested()) break;
        // An engaged result is the problem, not a success value. This return skips finish, so
        // neither a failed save nor a signal can replace the bad-input code.
        if (std::optional<std::string> problem = execute(command)) {
            errors << ScriptError{command.line, *problem}.text() << '\n';
            return kExitBadInput;
        }
        // Tested after the command, so the one that set quit_ has completed, and the rest of the
        // script is dropped.
        if (quit_) break;
    }
    return finish(runtime_, errors);
}

bool HeadlessDriver::stopRequested() const { return StopSignals::received() != 0; }

void HeadlessDriver::frames(std::int64_t count) {
    // Both stop conditions are tested again before each frame, so a wait of thousands of frames
    // ends within one frame of a signal or of the game ending. A count of zero or less runs
    // nothing.
    for (std::int64_t i = 0; i < count && !runtime_.stage().hasEnded() && !stopRequested(); ++i) runtime_.stepFrame();
}

void HeadlessDriver::touch(TouchPhase phase, Point point) { runtime_.stage().dispatchTouch(phase, point); }

std::optional<std::string> HeadlessDriver::tapNode(const ScriptCommand& command) {
    const std::optional<NodeQuery> query = NodeQuery::parse(command.argument);
    Scene* scene = runtime_.stage().runningScene();
    // A query that does not parse, a stage with no running scene and a search without a match all
    // come out as a null node, so the one test below covers the three.
    Node* node = (query && scene) ? query->findFirstVisible(*scene) : nullptr;
    if (!node) {
        if (command.verb == ScriptVerb::tapNodeIfAny) return std::nullopt;
        return "no visible node matches \"" + command.argument + "\"";
    }
    const Size size = node->contentSize();
    // The middle is taken in the node's own coordinates and then converted: a node of 100 by 40
    // gives (50, 20) before toScene. It is worked out once, before the touch begins, because the
    // began handlers may move or remove the node; node is not used after that.
    const Point centre = node->toScene({size.width / 2, size.height / 2});
    touch(TouchPhase::began, centre);
    touch(TouchPhase::ended, centre);
    return std::nullopt;
}

int finish(Runtime& runtime, std::ostream& errors) {
    // The last chance to save: a failure now would otherwise go unseen.
    runtime.store().flush();
    // Checked before the signal, so a run that was both stopped and unable to save returns
    // kExitNotSaved rather than 130 or 143, and the message below can say that the state is saved.
    if (std::optional<std::string> failure = runtime.store().saveFailure()) {
        errors << "the game state could not be saved: " << *failure << '\n';
        return kExitNotSaved;
    }
    if (StopSignals::received() != 0) {
        errors << "stopped by signal " << StopSignals::received() << "; the game state is saved\n";
        return StopSignals::exitCode();
    }
    return kExitOk;
}

namespace {

// Dumps may name a folder that does not exist yet; a folder that cannot be
// made shows up as the write failing right after.
void makeParentFolder(const std::string& file) {
    const std::filesystem::path path(file);
    std::error_code ignored;
    // A bare name such as "dump.json" has no parent and needs no folder. The error_code overload
    // reports a failure there instead of throwing.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
}

}  // namespace

// Dumps are for other programs to read: at most 0644 whatever the umask.
// One aimed at a FIFO waits for its reader, unless a stop signal comes first.
std::optional<std::string> HeadlessDriver::writeFile(const std::string& file, const std::string& contents) {
    makeParentFolder(file);
    if (writeOut(file, contents, 0644, StopSignals::wakeFd())) return "could not write " + file;
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::execute(const ScriptCommand& command) {
    switch (command.verb) {
        case ScriptVerb::wait:
            frames(command.frames);
            return std::nullopt;
        case ScriptVerb::setClock:
        case ScriptVerb::moveClock: {
            const VirtualClock* clock = runtime_.virtualClock();
            // Only a move is checked here, and only when there is a virtual clock; without one,
            // moveClock returns false and the message below is given. The limit is compared after
            // subtracting the move, so a large forward move is never added to the current time.
            // With the clock 5 seconds short of the limit, a move of 10 is refused and a move of 5
            // is allowed.
            if (command.verb == ScriptVerb::moveClock && clock &&
                clock->now() > kLatestSettableTime - Seconds{command.seconds}) {
                return "the move takes the wall clock past " + std::to_string(kLatestSettableTime.seconds()) +
                       " (the year 3000)";
            }
            const bool moved = command.verb == ScriptVerb::setClock ? runtime_.setClock(UnixTime{command.seconds})
                                                                    : runtime_.moveClock(Seconds{command.seconds});
            if (!moved) return std::string("the wall clock can only be moved in headless runs");
            return std::nullopt;
        }
        case ScriptVerb::tap:
            touch(TouchPhase::began, command.from);
            touch(TouchPhase::ended, command.from);
            return std::nullopt;
        case ScriptVerb::press:
            // Leaves the touch open: later commands run with it held until a release command ends
            // it.
            touch(TouchPhase::began, command.from);
            return std::nullopt;
        case ScriptVerb::release:
            touch(TouchPhase::ended, command.from);
            return std::nullopt;
        case ScriptVerb::drag: {
            touch(TouchPhase::began, command.from);
            // At least one step, so a drag of zero frames still sends a move to its end point and
            // never divides by zero.
            const std::int64_t steps = std::max<std::int64_t>(command.frames, 1);
            for (std::int64_t i = 1; i <= steps; ++i) {
                // Frames run between moves, not before the first. A drag of 3 frames moves to 1/3,
                // 2/3 and the full distance, with a frame before the second and third moves and
                // one more after the loop: 3 frames in all.
                if (i > 1) frames(1);
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                touch(TouchPhase::moved, command.from + (command.to - command.from) * t);
            }
            // Lets the game run a frame with the touch at its final point before the touch ends. A
            // zero-frame drag skips this and happens entirely between two frames.
            if (command.frames > 0) frames(1);
            touch(TouchPhase::ended, command.to);
            return std::nullopt;
        }
        case ScriptVerb::tapNode:
        case ScriptVerb::tapNodeIfAny:
            return tapNode(command);
        case ScriptVerb::background:
            app_.onBackground();
            return std::nullopt;
        case ScriptVerb::foreground:
            app_.onForeground();
            return std::nullopt;
        case ScriptVerb::hostEvent: {
            const HostEvent* event = hooks_.hostEvent(command.argument);
            if (!event) return "no host event " + command.argument;
            if (event->raise) event->raise();
            // A host that asks to end ends the run like quit, whatever the game did with it.
            if (event->endsRun) quit_ = true;
            return std::nullopt;
        }
        case ScriptVerb::key:
            if (const std::optional<KeyStroke> stroke = keyNamed(command.argument)) {
                // A true result from the shell input means the key asks to end the run, which is
                // then treated like the quit command.
                if (input_.key(*stroke)) quit_ = true;
            }
            return std::nullopt;
        case ScriptVerb::wheel:
            input_.wheel(command.notches);
            return std::nullopt;
        case ScriptVerb::pad:
            if (const std::optional<PadButton> button = padButtonNamed(command.argument)) input_.pad(*button);
            return std::nullopt;
        case ScriptVerb::shot: {
            // Must come before png: headless frames are not normally drawn, so the canvas has to
            // be brought up to date for the shot.
            runtime_.drawToCanvas();
            const std::optional<std::string> png = runtime_.png();
            if (!png) return "could not write " + command.argument;
            return writeFile(command.argument, *png);
        }
        case ScriptVerb::tree:
            return writeFile(command.argument, StateDump::sceneTree(runtime_.stage()));
        case ScriptVerb::store:
            return writeFile(command.argument, StateDump::store(runtime_.store()));
        case ScriptVerb::host:
            // A shell that records no host calls still gets a valid dump, an empty array with the
            // final newline.
            return writeFile(command.argument, hooks_.hostCallsJson ? hooks_.hostCallsJson() : std::string("[]\n"));
        case ScriptVerb::quit:
            quit_ = true;
            return std::nullopt;
    }
    // Each case above returns, so only a verb without a case gets here, and it counts as carried
    // out.
    return std::nullopt;
}

}  // namespace engine
