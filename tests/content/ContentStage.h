// The content checks look at pictures as the game draws them: a headless
// runtime over the built content, one layer shown as the whole scene, and
// the pixels read back around a point.
#pragma once

#include "ContentSupport.h"

#include "engine/platform/Runtime.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

// A headless runtime over the built content; null, with `error` said, when
// it cannot start.
inline std::unique_ptr<engine::Runtime> contentRuntime(std::string* error) {
    engine::RuntimeOptions options;
    options.headless = true;
    options.resources = root();
    return engine::Runtime::create(options, error);
}

// `layer` shown alone for one frame, drawn onto the canvas.
inline void showAlone(engine::Runtime& runtime, std::unique_ptr<engine::Node> layer) {
    runtime.stage().runWithScene(engine::Scene::wrapping(std::move(layer)));
    runtime.stepFrame();
    runtime.drawToCanvas();
}

// The canvas's pixels in the box `halfWidth` × `halfHeight` either side of
// `centre`, row by row from the top.
inline std::vector<engine::Color4> pixelsAround(engine::Runtime& runtime, engine::Point centre, int halfWidth,
                                                int halfHeight) {
    std::vector<engine::Color4> pixels;
    for (int y = -halfHeight; y < halfHeight; ++y) {
        for (int x = -halfWidth; x < halfWidth; ++x) {
            pixels.push_back(runtime.canvas().pixelAt(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y));
        }
    }
    return pixels;
}

}  // namespace content
