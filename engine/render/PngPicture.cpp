// The texture's memory is made and handed over on the drawing thread (SDL
// wants its renderer used there); only the decoding into it runs elsewhere.
#include "engine/render/PngPicture.h"

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasTextures.h"
#include "engine/render/PngDecoding.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <vector>

namespace engine {

// Where a picture's pixels are decoded to: the texture itself when the
// renderer allows writing it in place, else a buffer uploaded at the end.
class PixelDestination {
public:
    // Ends in one of three states: a locked streaming texture, a static texture with a staging
    // buffer, or, without a renderer, the buffer alone. If no texture can be made, both stay empty
    // and ready() is false.
    PixelDestination(SDL_Renderer* renderer, int width, int height) : width_(width) {
        if (!renderer) {
            staging_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            return;
        }
        if (isSoftwareRenderer(renderer)) {
            texture_ = SDL_CreateTexture(renderer, Canvas::pixelFormat(), SDL_TEXTUREACCESS_STREAMING, width, height);
            // The texture stays locked from here until release(). A non-null `pixels_` is what
            // marks this way of working for the other methods.
            if (texture_ && SDL_LockTexture(texture_, nullptr, &pixels_, &pitch_) == 0) return;
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = nullptr;
            pixels_ = nullptr;
        }
        texture_ = SDL_CreateTexture(renderer, Canvas::pixelFormat(), SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture_) staging_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
    PixelDestination(const PixelDestination&) = delete;
    PixelDestination& operator=(const PixelDestination&) = delete;
    // A destination dropped before it was handed over still owns its texture, so it goes through
    // release() to be unlocked and is then destroyed. After an earlier release() `texture_` is
    // null and nothing happens here.
    ~PixelDestination() {
        if (SDL_Texture* texture = release()) SDL_DestroyTexture(texture);
    }

    bool ready() const { return pixels_ != nullptr || !staging_.empty(); }
    void* pixels() { return pixels_ ? pixels_ : staging_.data(); }
    // A locked texture's rows may be padded, so SDL's own pitch counts there; the staging rows are
    // packed at 4 bytes a pixel.
    int pitch() const { return pixels_ ? pitch_ : width_ * 4; }

    // Hands the finished pixels to SDL; the texture (null without a renderer).
    SDL_Texture* release() {
        // Ownership passes to the caller: the member is cleared first, so a second call returns
        // null. Call it once the pixels are complete, since it unlocks or uploads them as they
        // are.
        SDL_Texture* texture = texture_;
        texture_ = nullptr;
        if (!texture) return nullptr;
        if (pixels_) {
            SDL_UnlockTexture(texture);
            pixels_ = nullptr;
        } else {
            SDL_UpdateTexture(texture, nullptr, staging_.data(), width_ * 4);
        }
        staging_.clear();
        staging_.shrink_to_fit();
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }

private:
    int width_;
    SDL_Texture* texture_ = nullptr;
    void* pixels_ = nullptr;
    int pitch_ = 0;
    std::vector<std::uint32_t> staging_;
};

PngPicture::PngPicture(SDL_Renderer* renderer, std::filesystem::path file, int width, int height, std::string name)
    : renderer_(renderer), file_(std::move(file)), width_(width), height_(height), name_(std::move(name)) {}

PngPicture::~PngPicture() = default;

// The mutex guards the state, not `destination_`. That is why the destination has to be in place
// before a worker can claim the picture.
void PngPicture::prepare() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::waiting) return;
    }
    makeDestination();
}

void PngPicture::makeDestination() {
    // decodeNow() comes through here too, and keeps the texture prepare() already made.
    if (destination_) return;
    destination_ = std::make_unique<PixelDestination>(renderer_, width_, height_);
    if (!destination_->ready()) error_ = SDL_GetError();
}

// A missing or unready destination counts as a failed decoding, so finish() takes its placeholder
// way.
void PngPicture::decode() {
    decoded_ = destination_ && destination_->ready() &&
               decodePngInto(file_, width_, height_, destination_->pixels(), destination_->pitch(), opacity_, error_);
}

bool PngPicture::decodeIfUnclaimed() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::waiting) return false;
        // Moving from waiting to decoding under the lock is the claim: whoever comes later sees
        // another state and leaves the picture alone. The lock is not held during the decoding
        // itself.
        state_ = State::decoding;
    }
    decode();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Setting the state under the mutex also publishes `decoded_`, `error_` and `opacity_` to
        // the thread that then sees `done`.
        state_ = State::done;
    }
    changed_.notify_all();
    return true;
}

bool PngPicture::decodeNow() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (state_ == State::waiting) {
        state_ = State::decoding;
        lock.unlock();
        makeDestination();
        decode();
            lock.lock();
        state_ = State::done;
    }
    // Returns at once when this thread has just decoded the picture or it was done before;
    // otherwise sleeps until the worker's notify_all().
    changed_.wait(lock, [this] { return state_ == State::done; });
    return decoded_;
}

// Reads the results without the lock, so the picture must be done first, as it is after
// decodeNow() has returned.
void PngPicture::finish(Texture& texture) {
    if (!decoded_) {
        logOnce("cannot decode image \"" + name_ + "\": " + error_);
        texture.markPlaceholder();
    }
    if (!decoded_ && destination_ && destination_->ready()) {
        paintPlaceholderChecks(destination_->pixels(), destination_->pitch(), width_, height_);
        // The checks are painted with full alpha, so the whole picture counts as opaque, replacing
        // whatever the failed decoding left.
        opacity_ = OpacityMap::wholly(width_, height_);
    }
    // release() has to come before the reset below, or the destination would destroy the texture
    // with itself. Without a destination the texture adopts null.
    texture.adopt(destination_ ? destination_->release() : nullptr);
    texture.setOpacity(std::move(opacity_));
    destination_.reset();
}

void PngPicture::abandon() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Marking it done makes a worker that arrives later turn away in decodeIfUnclaimed(), so the
    // destination can go without anyone writing into it.
    if (state_ == State::waiting) state_ = State::done;  // never decoded now
    changed_.wait(lock, [this] { return state_ == State::done; });
    lock.unlock();
    destination_.reset();
}

}  // namespace engine
