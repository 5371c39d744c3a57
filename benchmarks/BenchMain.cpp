// The benchmark program's main: Google Benchmark's console output, then one
// table of the figures the game has goals for, each with its goal beside it.
// A benchmark that could not run (it reported an error) makes the program
// exit with 1, so the tests' brief run of every benchmark catches a broken one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Goal {
    const char* benchmark;  // the benchmark's full name
    const char* counter;
    const char* figure;     // what is measured, in words
    double goal;
    bool atMost;            // the goal is an upper bound (else a lower one)
    const char* unit;
};

constexpr Goal kGoals[] = {
    {"BM_FrameAgainstSdl/main_busiest", "careful_ratio", "busiest main frame, game / careful SDL2", 1.15, true, "x"},
    {"BM_FrameAgainstSdl/story_over_foods", "careful_ratio", "story over the foods, game / careful SDL2", 1.15, true, "x"},
    {"BM_FrameAgainstSdl/evolution_card", "careful_ratio", "evolution card, game / careful SDL2", 1.15, true, "x"},
    {"BM_FrameAgainstSdl/menu", "careful_ratio", "menu, game / careful SDL2", 1.15, true, "x"},
    {"BM_FrameAgainstSdl/narration", "careful_ratio", "narration, game / careful SDL2", 1.15, true, "x"},
    {"BM_FrameAgainstSdl/bonus_stage", "careful_ratio", "bonus stage, game / careful SDL2", 1.15, true, "x"},
    {"BM_FrameAgainstSdl/book", "careful_ratio", "book, game / careful SDL2", 1.15, true, "x"},
    {"BM_WholeGameRun/draw_every_frame", "game_s_per_wall_s", "whole-game route, every frame drawn", 30, false,
     "x real time"},
    {"BM_PlaythroughToFormNine/draw_every_frame", "game_s_per_wall_s", "autoplay to form 9, every frame drawn", 40,
     false, "x real time"},
    {"BM_WholeGameRun/draw_every_frame", "game_s_per_cpu_s", "whole-game route, every frame drawn, per CPU second", 30,
     false, "x"},
    {"BM_PlaythroughToFormNine/draw_every_frame", "game_s_per_cpu_s", "autoplay to form 9, every frame drawn, per CPU second",
     40, false, "x"},
    {"BM_StartUp/headless", "first_frame_ms", "start-up to the first drawn title frame (headless)", 100, true, "ms"},
};

class GoalReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) failed_.push_back(run.benchmark_name() + ": " + run.error_message);
            for (const auto& [name, counter] : run.counters) figures_[run.benchmark_name()][name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The table of figures against their goals; the number of benchmarks that failed.
    int finish() const {
        std::printf("\n== figures and their goals\n");
        for (const Goal& goal : kGoals) {
            // Google Benchmark adds "/iterations:N" and the like to the name.
            auto bench = figures_.begin();
            while (bench != figures_.end() && bench->first != goal.benchmark &&
                   bench->first.rfind(std::string(goal.benchmark) + "/", 0) != 0)
                ++bench;
            if (bench == figures_.end()) continue;
            const auto value = bench->second.find(goal.counter);
            if (value == bench->second.end()) continue;
            const bool met = goal.atMost ? value->second <= goal.goal : value->second >= goal.goal;
            std::printf("%-58s %9.2f %-12s goal %s %g %s: %s\n", goal.figure, value->second, goal.unit,
                        goal.atMost ? "at most" : "at least", goal.goal, goal.unit, met ? "met" : "NOT met");
        }
        for (const std::string& failure : failed_) std::printf("benchmark failed: %s\n", failure.c_str());
        return static_cast<int>(failed_.size());
    }

private:
    std::map<std::string, std::map<std::string, double>> figures_;
    std::vector<std::string> failed_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.finish() == 0 ? 0 : 1;
}
