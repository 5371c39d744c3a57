// How fast the title scene runs headless: one fixed 1/60 s frame with a full
// draw of the 640 × 960 canvas (what a shot or --draw-every-frame costs), and
// the frames per second a scripted run gets when nothing is drawn. The game
// starts exactly as the executable starts it, through GameApp.
#include "shell/GameApp.h"
#include "desktop/RecordingHost.h"
#include "platform/Host.h"

#include "engine/platform/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr engine::UnixTime kClockStart{1'780'000'000};
// Past the title's first three seconds, so the start sign blinks as it will
// for a waiting player.
constexpr int kWarmUpFrames = 4 * engine::kFixedFramesPerSecond;

// A launched title scene on an in-memory store, its host quiet.
class TitleRun {
public:
    explicit TitleRun(bool drawEveryFrame) {
        host_.setEcho(false);
        platform::Host::set(&host_);
        engine::RuntimeOptions options;
        options.resources = POMEREL_RESOURCES;
        options.clockStart = kClockStart;
        options.drawEveryFrame = drawEveryFrame;
        std::string error;
        runtime_ = engine::Runtime::create(options, &error);
        if (!runtime_) {
            error_ = error;
            return;
        }
        if (!app_.onLaunched()) {
            error_ = "the game did not launch";
            return;
        }
        for (int i = 0; i < kWarmUpFrames; ++i) runtime_->stepFrame();
    }
    ~TitleRun() {
        runtime_.reset();
        platform::Host::set(nullptr);
    }

    const std::string& error() const { return error_; }
    engine::Runtime& runtime() { return *runtime_; }

private:
    desktop::RecordingHost host_;
    std::unique_ptr<engine::Runtime> runtime_;
    GameApp app_;
    std::string error_;
};

void BM_TitleFrameWithDrawing(benchmark::State& state) {
    TitleRun run(/*drawEveryFrame=*/false);
    if (!run.error().empty()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    for (auto _ : state) {
        run.runtime().stepFrame();
        run.runtime().drawToCanvas();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TitleFrameWithDrawing)->Unit(benchmark::kMillisecond);

void BM_TitleHeadlessFramesPerSecond(benchmark::State& state) {
    TitleRun run(/*drawEveryFrame=*/false);
    if (!run.error().empty()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    for (auto _ : state) run.runtime().stepFrame();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TitleHeadlessFramesPerSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
