// A running engine reduced to what the core needs: stage, events, a virtual
// clock and a seeded random source, stepped in fixed 1/60 s frames. Shared by
// the core's tests and its benchmarks.
#pragma once

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

#include <cstdint>
#include <memory>

namespace testsupport {

inline constexpr float kFrame = 1.0f / 60;

class CoreWorld {
public:
    explicit CoreWorld(engine::UnixTime clockStart = engine::UnixTime{1'000'000}, std::uint32_t seed = 7)
        : clock(clockStart), random(seed), engine_(parts()) {}
    CoreWorld(const CoreWorld&) = delete;
    CoreWorld& operator=(const CoreWorld&) = delete;

    engine::Stage stage;
    engine::EventBus events;
    engine::VirtualClock clock;
    engine::SeededRandom random;

    void frames(int count) {
        for (int i = 0; i < count; ++i) stage.step(kFrame);
    }

    // A scene run at once, for tests that only need a live tree.
    engine::Scene* runScene() {
        auto scene = std::make_unique<engine::Scene>();
        engine::Scene* raw = scene.get();
        stage.runWithScene(std::move(scene));
        return raw;
    }

private:
    engine::EngineParts parts() {
        engine::EngineParts p;
        p.stage = &stage;
        p.events = &events;
        p.clock = &clock;
        p.random = &random;
        return p;
    }

    engine::Engine engine_;
};

}  // namespace testsupport
