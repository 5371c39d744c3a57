// A texture owns its SDL_Texture and frees it with the last sprite using it;
// a picture never used is never decoded.
#include "engine/render/Texture.h"

#include <SDL.h>

#include <atomic>
#include <cmath>

namespace engine {

namespace {

// Counting starts at 1, so 0 is never handed out, and the atomic increment keeps two textures made
// on different threads from sharing a number.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

Texture::Texture(SDL_Texture* texture, int width, int height, std::string name)
    : texture_(texture), width_(width), height_(height), name_(std::move(name)), serial_(nextSerial()) {}

Texture::~Texture() {
    // Runs before the SDL texture goes, while every member is still alive, because the callback
    // receives this object.
    settle(false);
    if (texture_) SDL_DestroyTexture(texture_);
}

void Texture::settle(bool needed) const {
    if (!pending_) return;
    // The callback is moved out and the member emptied before the call, so when it comes back
    // through native() or another settling method it finds nothing pending instead of recursing.
    auto finish = std::move(pending_);
    pending_ = nullptr;
    finish(const_cast<Texture&>(*this), needed);
}

SDL_Texture* Texture::native() const {
    settle();
    return texture_;
}

Texture::PixelsInMemory Texture::pixelsInMemory() const {
    // Settling comes first: adopting new pixels resets the remembered answer read on the next
    // line.
    settle();
    if (pixels_) return *pixels_;
    PixelsInMemory found;
    Uint32 format = 0;
    int access = 0;
    if (texture_ && SDL_QueryTexture(texture_, &format, &access, nullptr, nullptr) == 0 &&
        access == SDL_TEXTUREACCESS_STREAMING && format == SDL_PIXELFORMAT_ARGB8888) {
        // A software renderer hands out the texture's own memory, which
        // stays where it is for the texture's life.
        void* pixels = nullptr;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &found.pitch) == 0) {
            found.pixels = static_cast<const std::uint32_t*>(pixels);
            SDL_UnlockTexture(texture_);
        }
    }
    // A failed query or lock is remembered too, as null pixels, until adopt() clears it.
    pixels_ = found;
    return found;
}

bool Texture::isOpaque() const {
    settle();
    return opacity_.wholeOpaque();
}

bool Texture::isOpaqueIn(const Rect& part) const {
    settle();
    if (opacity_.wholeOpaque()) {
        return part.minX() >= 0 && part.minY() >= 0 && part.maxX() <= static_cast<float>(width_) &&
               part.maxY() <= static_cast<float>(height_);
    }
    // The rounded rectangle is the cache key, as x, y, width, height, while the map takes edges: a
    // 16 x 16 part at (32, 0) has key {32, 0, 16, 16} and asks about {32, 0, 48, 16}.
    const std::array<int, 4> key{static_cast<int>(std::lround(part.origin.x)), static_cast<int>(std::lround(part.origin.y)),
                                 static_cast<int>(std::lround(part.size.width)),
                                 static_cast<int>(std::lround(part.size.height))};
    if (auto known = opaqueParts_.find(key); known != opaqueParts_.end()) return known->second;
    const bool opaque = opacity_.opaqueIn({key[0], key[1], key[0] + key[2], key[1] + key[3]});
    opaqueParts_.emplace(key, opaque);
    return opaque;
}

void Texture::markOpaque() {
    opacity_ = OpacityMap::wholly(width_, height_);
    opaqueParts_.clear();
}

void Texture::setOpacity(OpacityMap opacity) {
    opacity_ = std::move(opacity);
    opaqueParts_.clear();
}

void Texture::adopt(SDL_Texture* texture) {
    // Adopting the texture already held must not destroy it.
    if (texture_ && texture_ != texture) SDL_DestroyTexture(texture_);
    texture_ = texture;
    serial_ = nextSerial();
    pixels_.reset();
}

void Texture::setPending(std::function<void(Texture&, bool)> finish) { pending_ = std::move(finish); }

}  // namespace engine
