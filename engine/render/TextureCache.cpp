// Image files are decoded once per name; a missing or broken picture is
// replaced by one shared checkered magenta square so it is plain to see.
// PNGs go through PngPicture, straight into the texture's own pixels; a
// deferred one becomes a texture of the declared size at once, and its
// pixels come when it is first used or when the worker gets to it.
#include "engine/render/TextureCache.h"

#include "engine/content/ResourceLocator.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasTextures.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/PngDecoding.h"
#include "engine/render/PngPicture.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

namespace engine {

namespace {

constexpr int kPlaceholderSide = 64;
constexpr std::uint32_t kAlphaMask = 0xFF000000u;

}  // namespace

// The caller keeps ownership of `surface`; only the converted copy is freed here. Without a
// renderer the result still has its size and opacity, but no SDL texture.
std::shared_ptr<Texture> TextureCache::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& name) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, Canvas::pixelFormat(), 0);
    SDL_Surface* source = converted ? converted : surface;
    OpacityMap opacity(source->w, source->h);
    const bool keyed = SDL_HasColorKey(surface);
    // The scan reads 32-bit pixels in the canvas format, so it needs the converted copy.
    // Colour-keyed surfaces are left out, and no rows are added for them.
    if (converted && !keyed) {
        for (int y = 0; y < source->h; ++y) {
            // Pitch is in bytes and may exceed four times the width, so the row address is worked
            // out on a byte pointer before the cast to pixels.
            opacity.addRow(y, reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source->pixels) + y * source->pitch),
                           kAlphaMask);
        }
    }
    opacity.finish();
    SDL_Texture* native = renderer ? textureFromSurface(renderer, source) : nullptr;
    if (native) SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    if (converted) SDL_FreeSurface(converted);
    auto texture = std::make_shared<Texture>(native, surface->w, surface->h, name);
    texture->setOpacity(std::move(opacity));
    return texture;
}

std::shared_ptr<Texture> TextureCache::fromPixels(SDL_Renderer* renderer, int width, int height,
                                                  const std::uint32_t* pixels, const std::string& name) {
    // The surface borrows the caller's pixels without copying, so they must stay alive until this
    // returns. Rows must be packed without padding: 64 pixels wide means a pitch of 256 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                              width * 4, Canvas::pixelFormat());
    if (!surface) return std::make_shared<Texture>(nullptr, width, height, name);
    auto texture = fromSurface(renderer, surface, name);
    SDL_FreeSurface(surface);
    return texture;
}

TextureCache::TextureCache(SDL_Renderer* renderer, const ResourceLocator& locator)
    : renderer_(renderer), locator_(locator) {}

TextureCache::~TextureCache() {
    // Pictures nobody asked for yet are not decoded on the way out.
    stopping_ = true;
    // The worker uses this object's stop flag, so it must end before the members go. It looks at
    // the flag between pictures, so the wait lasts at most the one being decoded.
    if (worker_.joinable()) worker_.join();
}

void TextureCache::decodeDeferred() {
    // From here on load() decodes at once. If a worker was already started and not yet joined, the
    // deferred list is left alone and its pictures decode on first use.
    deferring_ = false;
    if (deferred_.empty() || worker_.joinable()) return;
    std::vector<std::shared_ptr<PngPicture>> queue;
    // Each waiting texture's callback holds a second reference. A count of one means the callback
    // is gone, because the texture was either used already or destroyed, so there is nothing left
    // to decode ahead.
    for (std::shared_ptr<PngPicture>& picture : deferred_) {
        // Still wanted: its texture holds it.
        if (picture.use_count() == 1) continue;
        // Done on the calling thread, before the worker exists to touch the picture.
        picture->prepare();
        queue.push_back(std::move(picture));
    }
    deferred_.clear();
    // The thread owns the queue, so a picture stays alive while it is being decoded even if its
    // texture dies meanwhile.
    worker_ = std::thread([this, queue = std::move(queue)] {
        for (const std::shared_ptr<PngPicture>& picture : queue) {
            if (stopping_) break;
            picture->decodeIfUnclaimed();
        }
    });
}

std::shared_ptr<Texture> TextureCache::placeholder() {
    if (placeholder_) return placeholder_;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSide, kPlaceholderSide, 32, Canvas::pixelFormat());
    if (!surface) {
        // Even without a surface the placeholder is an object with a size, so load() has something
        // to return for a bad file.
        placeholder_ = std::make_shared<Texture>(nullptr, kPlaceholderSide, kPlaceholderSide, "placeholder");
    } else {
        SDL_LockSurface(surface);
        paintPlaceholderChecks(surface->pixels, surface->pitch, kPlaceholderSide, kPlaceholderSide);
        SDL_UnlockSurface(surface);
        placeholder_ = fromSurface(renderer_, surface, "placeholder");
        SDL_FreeSurface(surface);
    }
    placeholder_->markPlaceholder();
    return placeholder_;
}

// The outcome is stored whatever it was: a missing or broken file maps to the placeholder and is
// not tried again while its entry remains.
std::shared_ptr<Texture> TextureCache::load(const std::string& file) {
    if (auto known = textures_.find(file); known != textures_.end()) return known->second;

    std::shared_ptr<Texture> texture;
    auto path = locator_.find(file);
    // Only the declared size is needed here, so an oversized PNG is turned away before its pixels
    // are decoded. Files with no declared PNG size, or a zero side, go on to IMG_Load.
    const std::optional<DeclaredSize> declared = path ? declaredPngSize(*path) : std::nullopt;
    if (!path) {
        // The locator has already given its reason for a refused name.
        if (ResourceLocator::isSafeName(file)) logOnce("missing image \"" + file + "\"");
    } else if (declared && (declared->width > kLargestImageSide || declared->height > kLargestImageSide)) {
        logOnce("image \"" + file + "\" declares " + std::to_string(declared->width) + " x " +
                std::to_string(declared->height) + " pixels, more than " + std::to_string(kLargestImageSide) + " x " +
                std::to_string(kLargestImageSide) + ": not loaded");
    } else if (declared && declared->width > 0 && declared->height > 0) {
        const int width = static_cast<int>(declared->width);
        const int height = static_cast<int>(declared->height);
        auto picture = std::make_shared<PngPicture>(renderer_, *path, width, height, file);
        // Starts with no SDL texture but with its final size, so layout and frames can use it
        // before the pixels arrive.
        texture = std::make_shared<Texture>(nullptr, width, height, file);
        if (deferring_) {
            // The callback captures the picture but not the texture, which comes in as an
            // argument; a shared pointer to the texture stored inside itself would keep it alive
            // for ever.
            texture->setPending([picture](Texture& done, bool needed) {
                if (!needed) {
                    picture->abandon();
                    return;
                }
                picture->decodeNow();
                picture->finish(done);
            });
            deferred_.push_back(picture);
        } else if (picture->decodeNow()) {
            picture->finish(*texture);
        } else {
            logOnce("cannot decode image \"" + file + "\": " + picture->error());
            picture->abandon();
            // Dropping the texture lets the check below put the placeholder in its place.
            texture = nullptr;
        }
    } else if (SDL_Surface* surface = IMG_Load(path->c_str())) {
        texture = fromSurface(renderer_, surface, file);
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
    // Taken before the texture is moved into the frame. Asking for the size does not settle a
    // deferred picture, so making a frame triggers no decoding.
    Rect whole{{0, 0}, texture->size()};
    return SpriteFrame{std::move(texture), whole, file};
}

// Only the cache's references go: textures still held elsewhere live on, and loading such a name
// again makes a second texture.
void TextureCache::clear() {
    textures_.clear();
}

int TextureCache::releaseUnused() {
    // A count of one means only the cache holds the texture. Placeholder entries are never dropped
    // here, since the cache's own placeholder pointer is a second reference.
    return static_cast<int>(std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

}  // namespace engine
