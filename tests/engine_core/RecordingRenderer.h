// A renderer for the core's tests that writes down what it is asked to draw
// (the world they run in is testsupport::CoreWorld).
#pragma once

#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace coretest {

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
