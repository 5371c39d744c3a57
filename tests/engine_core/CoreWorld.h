// A running engine reduced to what the core needs (stage, events, clock and
// random source) plus a renderer that writes down what it is asked to draw.
#pragma once

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

#include <string>
#include <vector>

namespace coretest {

inline constexpr float kFrame = 1.0f / 60;

class CoreWorld {
public:
    CoreWorld() : engine_(parts()) {}

    engine::Stage stage;
    engine::EventBus events;
    engine::VirtualClock clock{1'000'000};
    engine::SeededRandom random{7};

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

struct DrawCall {
    std::string kind;  // "rect" or "frame"
    engine::Transform transform;
    engine::Size size;
    engine::Color4 color;
};

class RecordingRenderer final : public engine::Renderer {
public:
    void drawFrame(const engine::SpriteFrame&, const engine::Transform& transform, engine::Size size, engine::Color3 tint,
                   std::uint8_t opacity, bool) override {
        calls.push_back({"frame", transform, size, {tint.r, tint.g, tint.b, opacity}});
    }
    void fillRect(const engine::Transform& transform, engine::Size size, engine::Color4 color) override {
        calls.push_back({"rect", transform, size, color});
    }
    void clear(engine::Color4) override {}

    std::vector<DrawCall> calls;
};

}  // namespace coretest
