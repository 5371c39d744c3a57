// Image files are decoded once per name; a missing or broken picture is
// replaced by one shared checkered magenta square so it is plain to see.
//
// A PNG is decoded by libpng straight into the texture's own pixels (SDL's
// software renderer lets a streaming texture be written in place), so the
// picture is never converted or copied on the way; other renderers get the
// pixels uploaded once. A background load does the same on a thread of its
// own: the texture exists at once, its first use waits for the pixels.
#include "engine/render/TextureCache.h"

#include "engine/content/ResourceLocator.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/PngDecoding.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace engine {

namespace {

constexpr int kPlaceholderSide = 64;
constexpr int kPlaceholderSquare = 8;
constexpr std::uint32_t kAlphaMask = 0xFF000000u;

void paintChecks(void* pixels, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width; ++x) {
            const bool light = ((x / kPlaceholderSquare) + (y / kPlaceholderSquare)) % 2 == 0;
            row[x] = light ? 0xFFFF00FFu : 0xFF400040u;  // magenta and dark magenta, opaque
        }
    }
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Where a picture's pixels are decoded to: the texture itself when the
// renderer allows writing it in place, else a buffer uploaded at the end.
class PixelDestination {
public:
    PixelDestination(SDL_Renderer* renderer, int width, int height) : width_(width), height_(height) {
        if (!renderer) {
            staging_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            return;
        }
        if (isSoftware(renderer)) {
            texture_ = SDL_CreateTexture(renderer, Canvas::pixelFormat(), SDL_TEXTUREACCESS_STREAMING, width, height);
            if (texture_ && SDL_LockTexture(texture_, nullptr, &pixels_, &pitch_) == 0) return;
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = nullptr;
        }
        texture_ = SDL_CreateTexture(renderer, Canvas::pixelFormat(), SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture_) staging_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
    PixelDestination(const PixelDestination&) = delete;
    PixelDestination& operator=(const PixelDestination&) = delete;
    ~PixelDestination() {
        if (texture_) SDL_DestroyTexture(release());
    }

    bool ready() const { return pixels_ != nullptr || !staging_.empty(); }
    void* pixels() { return pixels_ ? pixels_ : staging_.data(); }
    int pitch() const { return pixels_ ? pitch_ : width_ * 4; }

    // Hands the finished pixels to SDL; the texture (null without a renderer).
    SDL_Texture* release() {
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
    int height_;
    SDL_Texture* texture_ = nullptr;
    void* pixels_ = nullptr;
    int pitch_ = 0;
    std::vector<std::uint32_t> staging_;
};

// One PNG being decoded, in place or on a thread of its own.
struct PngJob {
    PngJob(SDL_Renderer* renderer, std::filesystem::path path, int pixelsWide, int pixelsHigh)
        : file(std::move(path)), width(pixelsWide), height(pixelsHigh), destination(renderer, pixelsWide, pixelsHigh) {
        if (!destination.ready()) error = SDL_GetError();
    }

    void decode() {
        decoded = destination.ready() &&
                  decodePngInto(file, width, height, destination.pixels(), destination.pitch(), opacity, error);
    }

    // Gives `texture` its pixels, or the checkered pattern and one log line
    // when the file turned out broken.
    void finish(Texture& texture, const std::string& name) {
        if (!decoded) {
            logOnce("cannot decode image \"" + name + "\": " + error);
            if (destination.ready()) paintChecks(destination.pixels(), destination.pitch(), width, height);
            opacity = OpacityMap::wholly(width, height);
            texture.markPlaceholder();
        }
        texture.adopt(destination.release());
        texture.setOpacity(std::move(opacity));
    }

    std::filesystem::path file;
    int width;
    int height;
    PixelDestination destination;
    OpacityMap opacity;
    std::string error;
    bool decoded = false;
};

}  // namespace

std::shared_ptr<Texture> TextureCache::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& name) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, Canvas::pixelFormat(), 0);
    SDL_Surface* source = converted ? converted : surface;
    OpacityMap opacity(source->w, source->h);
    const bool keyed = SDL_HasColorKey(surface);
    if (converted && !keyed) {
        for (int y = 0; y < source->h; ++y) {
            opacity.addRow(y, reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source->pixels) + y * source->pitch),
                           kAlphaMask);
        }
    }
    opacity.finish();
    SDL_Texture* native = renderer ? SDL_CreateTextureFromSurface(renderer, source) : nullptr;
    if (native) SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    if (converted) SDL_FreeSurface(converted);
    auto texture = std::make_shared<Texture>(native, surface->w, surface->h, name);
    texture->setOpacity(std::move(opacity));
    return texture;
}

std::shared_ptr<Texture> TextureCache::fromPixels(SDL_Renderer* renderer, int width, int height,
                                                  const std::uint32_t* pixels, const std::string& name) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                              width * 4, Canvas::pixelFormat());
    if (!surface) return std::make_shared<Texture>(nullptr, width, height, name);
    auto texture = fromSurface(renderer, surface, name);
    SDL_FreeSurface(surface);
    return texture;
}

TextureCache::TextureCache(SDL_Renderer* renderer, const ResourceLocator& locator)
    : renderer_(renderer), locator_(locator) {}

TextureCache::~TextureCache() = default;

std::shared_ptr<Texture> TextureCache::placeholder() {
    if (placeholder_) return placeholder_;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSide, kPlaceholderSide, 32, Canvas::pixelFormat());
    if (!surface) {
        placeholder_ = std::make_shared<Texture>(nullptr, kPlaceholderSide, kPlaceholderSide, "placeholder");
    } else {
        SDL_LockSurface(surface);
        paintChecks(surface->pixels, surface->pitch, kPlaceholderSide, kPlaceholderSide);
        SDL_UnlockSurface(surface);
        placeholder_ = fromSurface(renderer_, surface, "placeholder");
        SDL_FreeSurface(surface);
    }
    placeholder_->markPlaceholder();
    return placeholder_;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& file) { return loadFile(file, false); }

std::shared_ptr<Texture> TextureCache::loadInBackground(const std::string& file) { return loadFile(file, true); }

std::shared_ptr<Texture> TextureCache::loadFile(const std::string& file, bool inBackground) {
    if (auto known = textures_.find(file); known != textures_.end()) return known->second;

    std::shared_ptr<Texture> texture;
    auto path = locator_.find(file);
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
        auto job = std::make_shared<PngJob>(renderer_, *path, width, height);
        texture = std::make_shared<Texture>(nullptr, width, height, file);
        if (inBackground) {
            auto worker = std::make_shared<std::thread>([job] { job->decode(); });
            texture->setPending([job, worker, file](Texture& done) {
                worker->join();
                job->finish(done, file);
            });
        } else {
            job->decode();
            if (job->decoded) {
                job->finish(*texture, file);
            } else {
                logOnce("cannot decode image \"" + file + "\": " + job->error);
                texture = nullptr;
            }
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
