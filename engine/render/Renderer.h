// What nodes draw with. The SDL renderer draws into a 640 × 960 canvas; the
// window shell scales that canvas to the window, the headless shell saves it.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Transform.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws `frame` stretched over the local rectangle (0, 0)–(size) mapped by
    // `transform`, tinted by `tint` and faded by `opacity`.
    virtual void drawFrame(const SpriteFrame& frame, const Transform& transform, Size size, Color3 tint,
                           std::uint8_t opacity, bool flipX) = 0;
    virtual void fillRect(const Transform& transform, Size size, Color4 color) = 0;
    virtual void clear(Color4 color) = 0;
};

}  // namespace engine
