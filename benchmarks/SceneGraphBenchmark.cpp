// The engine core on its own: one fixed frame of a tree of moving nodes, a
// post to the main scene's worth of listeners, and a tap offered through a
// screen full of touch listeners. These bound what the game's frames cost
// before anything is drawn.
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "support/CoreWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using testsupport::CoreWorld;
using testsupport::kFrame;

void BM_FrameOfMovingNodes(benchmark::State& state) {
    CoreWorld core;
    engine::Scene* scene = core.runScene();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Node* node = scene->addChild(std::make_unique<engine::Node>(), i % 5);
        node->run(engine::repeatForever(engine::sequence(engine::moveTo(0.5f, {600, 900}), engine::fadeTo(0.25f, 100),
                                                         engine::moveTo(0.5f, {0, 0}), engine::delay(0.1f))));
    }
    for (auto _ : state) core.stage.step(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfMovingNodes)->Arg(50)->Arg(200)->Arg(1000);

void BM_PostToTwentyOneListeners(benchmark::State& state) {
    constexpr engine::EventName<int> kEndPrey{"ENDPREY"};
    CoreWorld core;
    engine::Node* owner = core.runScene()->addChild(std::make_unique<engine::Node>());
    int heard = 0;
    for (int i = 0; i < 21; ++i) owner->listen(kEndPrey, [&heard](const engine::Event&) { ++heard; });
    for (auto _ : state) core.events.post(kEndPrey, 1);
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_PostToTwentyOneListeners);

void BM_TapThroughTouchListeners(benchmark::State& state) {
    CoreWorld core;
    engine::Scene* scene = core.runScene();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Node* node = scene->addChild(std::make_unique<engine::Node>(), i % 7);
        engine::TouchHandlers handlers;
        handlers.began = [](const engine::Touch&) { return false; };
        node->addTouchListener(std::move(handlers));
    }
    for (auto _ : state) {
        core.stage.dispatchTouch(engine::TouchPhase::began, {320, 480});
        core.stage.dispatchTouch(engine::TouchPhase::ended, {320, 480});
    }
}
BENCHMARK(BM_TapThroughTouchListeners)->Arg(20)->Arg(200);

}  // namespace
