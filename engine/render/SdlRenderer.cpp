// Maps each node's local rectangle through its transform onto the canvas.
// A frame becomes one rotated, scaled copy (centre, size, clockwise angle);
// an upright filled rectangle one rectangle fill (SDL blends those several
// times faster than triangles, rounding a colour step differently at most),
// any other two triangles so every transform stays exact.
#include "engine/render/SdlRenderer.h"

#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
// Scales within this of 1 and angles within this of a right angle draw
// pixel for pixel, without smoothing.
constexpr float kExactTolerance = 1e-4f;
constexpr std::uint8_t kFullOpacity = 255;

bool isWholeRightAngle(float degrees) {
    float quarter = degrees / 90.0f;
    return std::fabs(quarter - std::round(quarter)) < kExactTolerance;
}

bool near(float a, float b) { return std::fabs(a - b) < kExactTolerance; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size canvasSize) : renderer_(renderer), canvasSize_(canvasSize) {}

void SdlRenderer::drawFrame(const SpriteFrame& frame, const Transform& transform, Size size, Color3 tint,
                            std::uint8_t opacity, bool flipX) {
    if (!frame.texture || !frame.texture->native() || size.width <= 0 || size.height <= 0 || opacity == 0) return;
    SDL_Texture* texture = frame.texture->native();

    // Where the local x and y axes land on the canvas (design space, y up).
    const float scaleX = std::hypot(transform.a, transform.b);
    const float scaleY = std::hypot(transform.c, transform.d);
    if (scaleX <= 0 || scaleY <= 0) return;
    const bool mirrored = transform.a * transform.d - transform.b * transform.c < 0;
    // SDL's y runs downwards, so the clockwise angle on screen is that of (a, -b).
    const float angle = std::atan2(-transform.b, transform.a) * kRadiansToDegrees;

    const Point centre = transform.apply({size.width / 2, size.height / 2});
    const float width = size.width * scaleX;
    const float height = size.height * scaleY;
    SDL_FRect destination{centre.x - width / 2, (canvasSize_.height - centre.y) - height / 2, width, height};

    // A placeholder stands in for a picture of any size: show all of it.
    SDL_Rect source{static_cast<int>(frame.rect.origin.x), static_cast<int>(frame.rect.origin.y),
                    static_cast<int>(frame.rect.size.width), static_cast<int>(frame.rect.size.height)};
    if (frame.texture->isPlaceholder()) source = {0, 0, frame.texture->width(), frame.texture->height()};

    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (mirrored) flip |= SDL_FLIP_VERTICAL;

    const bool exact = near(width, static_cast<float>(source.w)) && near(height, static_cast<float>(source.h)) &&
                       isWholeRightAngle(angle);
    // An opaque picture at full strength hides what is under it: copying it
    // gives the very pixels blending would, at a fraction of the cost.
    const bool copies = !reference_ && frame.texture->isOpaque() && opacity == kFullOpacity;
    const bool insideTexture = source.x >= 0 && source.y >= 0 && source.x + source.w <= frame.texture->width() &&
                               source.y + source.h <= frame.texture->height();
    const bool upright = near(angle, 0) || near(std::fabs(angle), 180);
    settleClear(copies && exact && upright && insideTexture && near(destination.x, 0) && near(destination.y, 0) &&
                near(width, canvasSize_.width) && near(height, canvasSize_.height));

    SDL_SetTextureBlendMode(texture, copies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, opacity);
    SDL_RenderCopyExF(renderer_, texture, &source, &destination, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::fillRect(const Transform& transform, Size size, Color4 color) {
    if (size.width <= 0 || size.height <= 0 || color.a == 0) return;
    const Point corners[4] = {transform.apply({0, 0}), transform.apply({size.width, 0}),
                              transform.apply({size.width, size.height}), transform.apply({0, size.height})};
    settleClear(false);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (transform.b == 0 && transform.c == 0) {
        const float left = std::min(corners[0].x, corners[2].x);
        const float right = std::max(corners[0].x, corners[2].x);
        const float bottom = std::min(corners[0].y, corners[2].y);
        const float top = std::max(corners[0].y, corners[2].y);
        const SDL_FRect rect{left, canvasSize_.height - top, right - left, top - bottom};
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    const SDL_Color vertexColor{color.r, color.g, color.b, color.a};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = SDL_Vertex{{corners[i].x, canvasSize_.height - corners[i].y}, vertexColor, {0, 0}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void SdlRenderer::clear(Color4 color) {
    pendingClear_ = color;
    if (reference_) settleClear(false);
}

void SdlRenderer::finishFrame() { settleClear(false); }

void SdlRenderer::settleClear(bool coversCanvas) {
    if (!pendingClear_) return;
    const Color4 color = *pendingClear_;
    pendingClear_.reset();
    if (coversCanvas) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

}  // namespace engine
