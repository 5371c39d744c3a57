// Maps each node's local rectangle through its transform onto the canvas.
// A frame becomes one rotated, scaled copy (centre, size, clockwise angle);
// a filled rectangle becomes two triangles so any transform stays exact.
#include "engine/render/SdlRenderer.h"

#include "engine/render/Texture.h"

#include <SDL.h>

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
// Scales within this of 1 and angles within this of a right angle draw
// pixel for pixel, without smoothing.
constexpr float kExactTolerance = 1e-4f;

bool isWholeRightAngle(float degrees) {
    float quarter = degrees / 90.0f;
    return std::fabs(quarter - std::round(quarter)) < kExactTolerance;
}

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

    const bool exact = std::fabs(width - static_cast<float>(source.w)) < kExactTolerance &&
                       std::fabs(height - static_cast<float>(source.h)) < kExactTolerance && isWholeRightAngle(angle);
    SDL_SetTextureScaleMode(texture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, opacity);
    SDL_RenderCopyExF(renderer_, texture, &source, &destination, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::fillRect(const Transform& transform, Size size, Color4 color) {
    if (size.width <= 0 || size.height <= 0 || color.a == 0) return;
    const Point corners[4] = {transform.apply({0, 0}), transform.apply({size.width, 0}),
                              transform.apply({size.width, size.height}), transform.apply({0, size.height})};
    const SDL_Color vertexColor{color.r, color.g, color.b, color.a};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = SDL_Vertex{{corners[i].x, canvasSize_.height - corners[i].y}, vertexColor, {0, 0}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void SdlRenderer::clear(Color4 color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

}  // namespace engine
