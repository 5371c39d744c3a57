// Long headless runs of the built game, each as one process: how much game
// time it plays a wall second, with and without drawing every frame (and,
// for comparison, drawing every frame the plain, slow way), and its peak
// memory. Two routes: from a fresh store to form 9 by taps and clock moves
// (the autoplay test's script), and the whole game with every dialog opened
// (the whole-game test's script). Also the start-up: from starting the
// process to its first drawn title frame.
#include "support/PlayScript.h"
#include "headless_play/WholeGameScript.h"

#include "BenchSettings.h"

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
#include <sys/resource.h>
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
    double cpuSeconds = 0;  // the game's own, user and system: what a busy machine does not inflate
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
Finished runGame(const fs::path& folder, std::vector<std::string> args);

// The script of a route: to form 9 (brief: form 2), or the whole game.
enum class Route { toFormNine, wholeGame };

std::string scriptOf(Route route, const play_script::Content& content) {
    if (route == Route::wholeGame && !bench::brief()) return whole_game::wholeGame(content, kClockStart);
    const int lastForm = bench::brief() ? 2 : kLastForm;
    return play_script::autoplay(content, kClockStart, lastForm,
                                 [](int form) { return "store_form_" + std::to_string(form) + ".json"; });
}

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
    struct rusage usage {};
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        finished.peakMegabytes = std::max(finished.peakMegabytes, peakMegabytesOf(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    finished.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    finished.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    finished.status = status;
    return finished;
}

void BM_Route(benchmark::State& state, Route route, std::vector<std::string> flags) {
    const play_script::Content content(POMEREL_RESOURCES);
    if (!content.loaded()) {
        state.SkipWithError("the built content lists are missing");
        return;
    }
    const std::string script = scriptOf(route, content);
    const fs::path folder = fs::temp_directory_path() / ("pomerel-bench-playthrough-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "script.txt") << script;
    std::vector<std::string> args = {
        "--headless", "--script", "script.txt",  "--clock",        std::to_string(kClockStart.seconds()),
        "--seed",     "1",        "--resources", POMEREL_RESOURCES};
    args.insert(args.end(), flags.begin(), flags.end());
    Finished last;
    double wall = 0;
    double cpu = 0;
    double peak = 0;
    for (auto _ : state) {
        fs::remove_all(folder / "data");
        std::vector<std::string> run = args;
        run.insert(run.end(), {"--data-dir", (folder / "data").string()});
        last = runGame(folder, run);
        if (last.status != 0) break;
        wall += last.wallSeconds;
        cpu += last.cpuSeconds;
        peak = std::max(peak, last.peakMegabytes);
        state.SetIterationTime(last.wallSeconds);
    }
    fs::remove_all(folder);
    if (last.status != 0) {
        state.SkipWithError("the run did not end cleanly");
        return;
    }
    const double played = gameSecondsOf(script) * static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = played / wall;
    state.counters["game_s_per_cpu_s"] = played / cpu;
    state.counters["game_s"] = gameSecondsOf(script);
    state.counters["peak_MB"] = peak;
}
BENCHMARK_CAPTURE(BM_Route, to_form_nine_drawn_only_for_shots, Route::toFormNine, std::vector<std::string>{})
    ->Name("BM_PlaythroughToFormNine/drawn_only_for_shots")
    ->Apply([](benchmark::internal::Benchmark* b) { bench::runSettings(b, 3); });
BENCHMARK_CAPTURE(BM_Route, to_form_nine_every_frame, Route::toFormNine, std::vector<std::string>{"--draw-every-frame"})
    ->Name("BM_PlaythroughToFormNine/draw_every_frame")
    ->Apply([](benchmark::internal::Benchmark* b) { bench::runSettings(b, 3); });
BENCHMARK_CAPTURE(BM_Route, to_form_nine_plain_way, Route::toFormNine,
                  std::vector<std::string>{"--draw-every-frame", "--reference-drawing"})
    ->Name("BM_PlaythroughToFormNine/draw_every_frame_plain_way")
    ->Apply([](benchmark::internal::Benchmark* b) { bench::runSettings(b, 1); });
BENCHMARK_CAPTURE(BM_Route, whole_game_drawn_only_for_shots, Route::wholeGame, std::vector<std::string>{})
    ->Name("BM_WholeGameRun/drawn_only_for_shots")
    ->Apply([](benchmark::internal::Benchmark* b) { bench::runSettings(b, 1); });
BENCHMARK_CAPTURE(BM_Route, whole_game_every_frame, Route::wholeGame, std::vector<std::string>{"--draw-every-frame"})
    ->Name("BM_WholeGameRun/draw_every_frame")
    ->Apply([](benchmark::internal::Benchmark* b) { bench::runSettings(b, 1); });

// From starting the process to the first title frame drawn, headless: the
// game says when (--report-startup) and the time is taken here, when the
// line arrives, so it holds the executable's loading too. The median of
// the runs.
void BM_StartUp(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("pomerel-bench-startup-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "script.txt") << "wait 0.02\nquit\n";
    std::vector<double> times;
    bool failed = false;
    for (auto _ : state) {
        fs::remove_all(folder / "data");
        std::vector<std::string> args = {POMEREL_EXECUTABLE, "--headless", "--draw-every-frame", "--report-startup",
                                         "--script", (folder / "script.txt").string(), "--data-dir",
                                         (folder / "data").string(), "--clock", std::to_string(kClockStart.seconds()),
                                         "--resources", POMEREL_RESOURCES};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            failed = true;
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        std::string said;
        double seconds = -1;
        char buffer[512];
        for (ssize_t got; spawned == 0 && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
            said.append(buffer, static_cast<std::size_t>(got));
            if (seconds < 0 && said.find("first frame drawn") != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        ::close(pipeEnds[0]);
        int status = 0;
        if (spawned == 0) waitpid(pid, &status, 0);
        if (spawned != 0 || status != 0 || seconds < 0) {
            failed = true;
            break;
        }
        times.push_back(seconds * 1000);
        state.SetIterationTime(seconds);
    }
    fs::remove_all(folder);
    if (failed || times.empty()) {
        state.SkipWithError("the game did not report its first frame");
        return;
    }
    std::sort(times.begin(), times.end());
    state.counters["first_frame_ms"] = times[times.size() / 2];
}
BENCHMARK(BM_StartUp)->Name("BM_StartUp/headless")->Apply([](benchmark::internal::Benchmark* b) {
    bench::runSettings(b, 15);
});

}  // namespace
