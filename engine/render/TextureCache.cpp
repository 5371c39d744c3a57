// Image files are decoded once per name; a missing or broken picture is
// replaced by one shared checkered magenta square so it is plain to see.
#include "engine/render/TextureCache.h"

#include "engine/content/ResourceLocator.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

constexpr int kPlaceholderSide = 64;
constexpr int kPlaceholderSquare = 8;

// True when no pixel of `surface` lets anything behind it show through.
bool isOpaque(SDL_Surface* surface) {
    if (SDL_HasColorKey(surface)) return false;
    const SDL_PixelFormat* format = surface->format;
    if (!SDL_ISPIXELFORMAT_ALPHA(format->format) && format->palette == nullptr) return true;
    if (format->palette) {
        for (int i = 0; i < format->palette->ncolors; ++i) {
            if (format->palette->colors[i].a != 255) return false;
        }
        return true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    const int bytes = format->BytesPerPixel;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 pixel = 0;
            SDL_memcpy(&pixel, row + x * bytes, static_cast<std::size_t>(bytes));
            if ((pixel & format->Amask) != format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

// An opaque picture is kept in the canvas's own pixel format, so drawing it
// unscaled is a straight copy of its rows.
std::shared_ptr<Texture> textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& name) {
    const bool opaque = isOpaque(surface);
    SDL_Surface* converted = opaque ? SDL_ConvertSurfaceFormat(surface, Canvas::pixelFormat(), 0) : nullptr;
    SDL_Surface* source = converted ? converted : surface;
    SDL_Texture* native = renderer ? SDL_CreateTextureFromSurface(renderer, source) : nullptr;
    if (native) SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    if (converted) SDL_FreeSurface(converted);
    auto texture = std::make_shared<Texture>(native, surface->w, surface->h, name);
    if (opaque) texture->markOpaque();
    return texture;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const ResourceLocator& locator)
    : renderer_(renderer), locator_(locator) {}

TextureCache::~TextureCache() = default;

std::shared_ptr<Texture> TextureCache::placeholder() {
    if (placeholder_) return placeholder_;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSide, kPlaceholderSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        placeholder_ = std::make_shared<Texture>(nullptr, kPlaceholderSide, kPlaceholderSide, "placeholder");
    } else {
        const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
        const Uint32 dark = SDL_MapRGBA(surface->format, 64, 0, 64, 255);
        SDL_LockSurface(surface);
        for (int y = 0; y < kPlaceholderSide; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < kPlaceholderSide; ++x) {
                bool light = ((x / kPlaceholderSquare) + (y / kPlaceholderSquare)) % 2 == 0;
                row[x] = light ? magenta : dark;
            }
        }
        SDL_UnlockSurface(surface);
        placeholder_ = textureFromSurface(renderer_, surface, "placeholder");
        SDL_FreeSurface(surface);
    }
    placeholder_->markPlaceholder();
    return placeholder_;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& file) {
    if (auto known = textures_.find(file); known != textures_.end()) return known->second;

    std::shared_ptr<Texture> texture;
    auto path = locator_.find(file);
    if (!path) {
        // The locator has already given its reason for a refused name.
        if (ResourceLocator::isSafeName(file)) logOnce("missing image \"" + file + "\"");
    } else if (const std::optional<DeclaredSize> declared = declaredPngSize(*path);
               declared && (declared->width > kLargestImageSide || declared->height > kLargestImageSide)) {
        logOnce("image \"" + file + "\" declares " + std::to_string(declared->width) + " x " +
                std::to_string(declared->height) + " pixels, more than " + std::to_string(kLargestImageSide) + " x " +
                std::to_string(kLargestImageSide) + ": not loaded");
    } else if (SDL_Surface* surface = IMG_Load(path->c_str())) {
        texture = textureFromSurface(renderer_, surface, file);
        SDL_FreeSurface(surface);
    } else {
        logOnce("cannot decode image \"" + file + "\": " + IMG_GetError());
    }
    if (!texture) texture = placeholder();
    textures_[file] = texture;
    return texture;
}

SpriteFrame TextureCache::frameOfFile(const std::string& file) {
    auto texture = load(file);
    Rect whole{{0, 0}, texture->size()};
    return SpriteFrame{std::move(texture), whole, file};
}

void TextureCache::clear() {
    textures_.clear();
}

int TextureCache::releaseUnused() {
    return static_cast<int>(std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

}  // namespace engine
