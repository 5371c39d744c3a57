// One run of the built game for the play tests: the executable started
// headless on a fresh data folder with a fixed clock and seed and a script,
// everything it writes kept in an output folder under the build tree (its
// path is printed) so the screenshots and dumps can be looked at afterwards.
//
//   PlayRun run("first_evolution");
//   EXPECT_EQ(run.play(script), 0) << run.errors();
//   engine::Value store = run.json("store.json");
#pragma once

#include "engine/core/Time.h"
#include "engine/core/Value.h"
#include "support/PngSize.h"

#include <filesystem>
#include <string>
#include <vector>

namespace play_test {

// The wall clock of every run: 2026-05-28 20:26:40 UTC, far from 2038.
inline constexpr engine::UnixTime kClockStart{1'780'000'000};

class PlayRun {
public:
    // Empties (or makes) <build>/test-output/headless_play/<name>.
    explicit PlayRun(const std::string& name);

    // Writes `script` as script.txt in the output folder and runs the game on
    // it, with `extraFlags` ("--lang", "en") after the run's own; the exit
    // code (128 + signal when it was killed).
    int play(const std::string& script, const std::vector<std::string>& extraFlags = {});

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file(const std::string& name) const { return folder_ / name; }
    // What the run said on stderr, less the host's call log.
    const std::string& errors() const { return errors_; }
    // The host's call log: one "host:" line per call (runs with --verbose).
    const std::string& hostCalls() const { return hostCalls_; }
    // A JSON dump written by the run, parsed; a test failure when unreadable.
    engine::Value json(const std::string& name) const;

private:
    std::filesystem::path folder_;
    std::string errors_;
    std::string hostCalls_;
};

// Whether a node of `className` is drawn in a tree dump (it and all its
// ancestors visible).
bool shownInTree(const engine::Value& tree, const std::string& className);

// The shots are measured with the shared PNG header reader.
using testsupport::PngSize;
using testsupport::pngSize;

}  // namespace play_test
