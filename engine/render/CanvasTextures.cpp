// A streaming texture costs nothing more than a static one on a software
// renderer (both are a surface in memory), so every picture in the canvas
// format is made one there.
#include "engine/render/CanvasTextures.h"

#include "engine/render/Canvas.h"

#include <SDL.h>

#include <cstring>

namespace engine {

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Texture* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    if (surface->format->format == Canvas::pixelFormat() && !SDL_HasColorKey(surface) && !SDL_MUSTLOCK(surface) &&
        isSoftwareRenderer(renderer)) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, Canvas::pixelFormat(), SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        void* pixels = nullptr;
        int pitch = 0;
        if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
            const auto rowBytes = static_cast<std::size_t>(surface->w) * 4;
            for (int y = 0; y < surface->h; ++y) {
                std::memcpy(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                            static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                            rowBytes);
            }
            SDL_UnlockTexture(texture);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            return texture;
        }
        if (texture) SDL_DestroyTexture(texture);
    }
    return SDL_CreateTextureFromSurface(renderer, surface);
}

}  // namespace engine
