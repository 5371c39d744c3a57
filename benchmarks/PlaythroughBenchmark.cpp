// A long headless playthrough of the built game, from a fresh store to form
// 9 by taps and clock moves, as one process: how much game time it plays a
// wall second, with and without drawing every frame (and, for comparison,
// drawing every frame the plain, slow way), and its peak memory. The script
// is the one the autoplay test plays.
#include "support/PlayScript.h"

#include "engine/platform/Script.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr engine::UnixTime kClockStart{1'780'000'000};
constexpr int kLastForm = 9;

// Seconds of game time a script plays: its waits and drags.
double gameSecondsOf(const std::string& script) {
    std::istringstream in(script);
    const engine::ScriptParser::Result parsed = engine::ScriptParser::parse(in);
    std::int64_t frames = 0;
    for (const engine::ScriptCommand& command : parsed.commands) frames += command.frames;
    return static_cast<double>(frames) / play_script::kFramesPerSecond;
}

struct Finished {
    int status = -1;
    double wallSeconds = 0;
    double peakMegabytes = 0;
};

// The highest resident memory the process `pid` has had so far.
double peakMegabytesOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Runs the game with `args` in `folder`, its output dropped.
Finished runGame(const fs::path& folder, std::vector<std::string> args) {
    args.insert(args.begin(), POMEREL_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Finished finished;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return finished;
    // The peak is read from the running process: the peak wait4 reports
    // would include the benchmark's own memory from before the exec.
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        finished.peakMegabytes = std::max(finished.peakMegabytes, peakMegabytesOf(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    finished.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    finished.status = status;
    return finished;
}

void BM_PlaythroughToFormNine(benchmark::State& state, std::vector<std::string> flags) {
    const play_script::Content content(POMEREL_RESOURCES);
    if (!content.loaded()) {
        state.SkipWithError("the built content lists are missing");
        return;
    }
    const std::string script = play_script::autoplay(content, kClockStart, kLastForm, [](int form) {
        return "store_form_" + std::to_string(form) + ".json";
    });
    const fs::path folder = fs::temp_directory_path() / ("pomerel-bench-playthrough-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "script.txt") << script;
    std::vector<std::string> args = {"--headless", "--script", "script.txt", "--clock", std::to_string(kClockStart.seconds()),
                                     "--seed", "1", "--resources", POMEREL_RESOURCES};
    args.insert(args.end(), flags.begin(), flags.end());
    Finished last;
    double wall = 0;
    double peak = 0;
    for (auto _ : state) {
        fs::remove_all(folder / "data");
        std::vector<std::string> run = args;
        run.insert(run.end(), {"--data-dir", (folder / "data").string()});
        last = runGame(folder, run);
        if (last.status != 0) break;
        wall += last.wallSeconds;
        peak = std::max(peak, last.peakMegabytes);
        state.SetIterationTime(last.wallSeconds);
    }
    fs::remove_all(folder);
    if (last.status != 0) {
        state.SkipWithError("the playthrough did not end cleanly");
        return;
    }
    const double played = gameSecondsOf(script) * static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = played / wall;
    state.counters["game_s"] = gameSecondsOf(script);
    state.counters["peak_MB"] = peak;
}
BENCHMARK_CAPTURE(BM_PlaythroughToFormNine, drawn_only_for_shots, std::vector<std::string>{})
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlaythroughToFormNine, draw_every_frame, std::vector<std::string>{"--draw-every-frame"})
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlaythroughToFormNine, draw_every_frame_plain_way,
                  std::vector<std::string>{"--draw-every-frame", "--reference-drawing"})
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
