// SDL_ttf renders each line with blended (anti-aliased) glyphs; the lines are
// copied, not blended, into a transparent picture in the canvas's format
// (SDL blends that format onto the canvas on its fast path), which becomes
// a texture.
#include "engine/render/TextPicture.h"

#include "engine/render/Canvas.h"
#include "engine/render/CanvasTextures.h"
#include "engine/render/FontCache.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int offsetFor(float room, float used, float place) { return static_cast<int>(std::lround((room - used) * place)); }

}  // namespace

std::shared_ptr<Texture> TextPicture::render(SDL_Renderer* renderer, Font& font, const std::vector<std::string>& lines,
                                             const Layout& layout) {
    const int width = static_cast<int>(std::ceil(layout.size.width));
    const int height = static_cast<int>(std::ceil(layout.size.height));
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, Canvas::pixelFormat());
    if (!picture) return nullptr;
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 0, 0, 0, 0));
    const float blockHeight = layout.lineStep * static_cast<float>(lines.size());
    const int top = offsetFor(layout.size.height, blockHeight, layout.down);
    // Lines set wider apart than the font's own skip sit in the middle of
    // their step, so a single line stays centred where it was.
    const float halfLeading = std::max(0.0f, layout.lineStep - font.lineStep()) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineTop = top + static_cast<int>(std::lround(layout.lineStep * static_cast<float>(i) + halfLeading));
        if (lines[i].empty()) continue;
        SDL_Surface* line = font.renderLine(lines[i], layout.ink.r, layout.ink.g, layout.ink.b);
        if (!line) continue;
        const int left = offsetFor(layout.size.width, static_cast<float>(line->w), layout.across);
        SDL_Rect where{left, lineTop, line->w, line->h};
        // Lines never overlap, so a plain copy keeps the glyphs' own alpha.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line, nullptr, picture, &where);
        SDL_FreeSurface(line);
    }
    std::shared_ptr<Texture> texture;
    SDL_Texture* native = textureFromSurface(renderer, picture);
    if (native) {
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        texture = std::make_shared<Texture>(native, width, height, "label");
    }
    SDL_FreeSurface(picture);
    return texture;
}

}  // namespace engine
