// How long each benchmark runs. ./bench runs them for real; the tests' build
// runs each only briefly (POMEREL_BENCH_BRIEF=1) so that a broken benchmark
// fails CI without costing it minutes.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace bench {

inline bool brief() {
    const char* value = std::getenv("POMEREL_BENCH_BRIEF");
    return value && std::strcmp(value, "1") == 0;
}

// Frames of the game against the hand-written programs.
inline void frameSettings(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
    if (brief()) b->Iterations(5);
}

// Whole runs of the game as a process, `iterations` of them (one when brief).
inline void runSettings(benchmark::internal::Benchmark* b, int iterations) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(brief() ? 1 : iterations);
}

}  // namespace bench
