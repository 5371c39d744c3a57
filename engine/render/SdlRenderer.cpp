// Maps each node's local rectangle through its transform onto the canvas.
// A frame becomes one rotated, scaled copy (centre, size, clockwise angle);
// an upright filled rectangle one rectangle fill (SDL blends those several
// times faster than triangles, rounding a colour step differently at most),
// any other two triangles so every transform stays exact.
#include "engine/render/SdlRenderer.h"

#include "engine/render/Placement.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <cmath>

namespace engine {

namespace {

constexpr std::uint8_t kFullOpacity = 255;

bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

SDL_Rect sdlRect(const PixelRect& rect) { return {rect.x0, rect.y0, rect.width(), rect.height()}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size canvasSize) : renderer_(renderer), canvasSize_(canvasSize) {}

void SdlRenderer::drawFrame(const SpriteFrame& frame, const Transform& transform, Size size, Color3 tint,
                            std::uint8_t opacity, bool flipX) {
    if (!frame.texture || opacity == 0) return;
    SDL_Texture* texture = frame.texture->native();
    if (!texture) return;
    const FramePlacement p = placeFrame(frame, transform, size, flipX, canvasSize_.height);
    if (!p.drawable) return;

    const SDL_Rect source{p.sourceX, p.sourceY, p.sourceWidth, p.sourceHeight};
    const SDL_FRect destination{p.x, p.y, p.width, p.height};
    int flip = SDL_FLIP_NONE;
    if (p.flipHorizontal) flip |= SDL_FLIP_HORIZONTAL;
    if (p.flipVertical) flip |= SDL_FLIP_VERTICAL;

    // An opaque picture at full strength hides what is under it: copying it
    // gives the very pixels blending would, at a fraction of the cost. Not
    // when turned: SDL smooths a turned picture's edges into translucency.
    const bool copies = !reference_ && p.upright && copiesWithoutBlending(frame, opacity);
    settleClear(copies && p.exact && p.upright && p.insideTexture && near(p.x, 0) && near(p.y, 0) &&
                near(p.width, canvasSize_.width) && near(p.height, canvasSize_.height));

    SDL_SetTextureBlendMode(texture, copies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, p.exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, opacity);
    SDL_RenderCopyExF(renderer_, texture, &source, &destination, p.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::fillRect(const Transform& transform, Size size, Color4 color) {
    if (size.width <= 0 || size.height <= 0 || color.a == 0) return;
    const FillPlacement fill = placeFill(transform, size, canvasSize_.height);
    settleClear(false);
    // An opaque colour replaces what is under it: no blending needed.
    const bool opaque = !reference_ && color.a == kFullOpacity;
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (fill.upright) {
        const SDL_FRect rect{fill.x, fill.y, fill.width, fill.height};
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    const SDL_Color vertexColor{color.r, color.g, color.b, color.a};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{{fill.corners[i].x, fill.corners[i].y}, vertexColor, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void SdlRenderer::clear(Color4 color) {
    pendingClear_ = color;
    if (reference_) settleClear(false);
}

void SdlRenderer::finishFrame() { settleClear(false); }

void SdlRenderer::setClip(const std::optional<PixelRect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect = sdlRect(*clip);
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::fillPixels(const PixelRect& rect, Color4 color) {
    const SDL_Rect where = sdlRect(rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &where);
}

void SdlRenderer::copyPixels(SDL_Texture* texture, const PixelRect& rect) {
    const SDL_Rect where = sdlRect(rect);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, &where, &where);
}

void SdlRenderer::settleClear(bool coversCanvas) {
    if (!pendingClear_) return;
    const Color4 color = *pendingClear_;
    pendingClear_.reset();
    if (coversCanvas) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

}  // namespace engine
