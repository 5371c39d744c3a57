// Draws the scene graph with an SDL_Renderer onto a canvas of design size.
// Design space has its origin at the bottom left; SDL's is at the top left,
// so every destination is flipped vertically here and nowhere else.
#pragma once

#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    // `canvasSize` is the size of the target in design units (= pixels).
    SdlRenderer(SDL_Renderer* renderer, Size canvasSize);

    void drawFrame(const SpriteFrame& frame, const Transform& transform, Size size, Color3 tint,
                   std::uint8_t opacity, bool flipX) override;
    void fillRect(const Transform& transform, Size size, Color4 color) override;
    void clear(Color4 color) override;

    SDL_Renderer* native() const { return renderer_; }
    Size canvasSize() const { return canvasSize_; }

private:
    SDL_Renderer* renderer_;
    Size canvasSize_;
};

}  // namespace engine
