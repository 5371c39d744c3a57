// Loads image files once and hands out shared textures, decoded straight
// into the canvas's pixel format. A file that cannot be found or decoded
// yields a checkered placeholder and one log line.
//
// While decoding is deferred (from start-up until the first frame is
// shown), a PNG is not decoded when it is loaded: a picture the first frame
// draws is decoded when drawn, and decodeDeferred() then hands the others to
// a worker thread, so the first frame waits only for its own pictures.
#pragma once

#include "engine/render/SpriteFrame.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class PngPicture;
class ResourceLocator;
class Texture;

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, const ResourceLocator& locator);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    std::shared_ptr<Texture> load(const std::string& file);
    // The whole image as a frame.
    SpriteFrame frameOfFile(const std::string& file);
    SDL_Renderer* renderer() const { return renderer_; }
    const ResourceLocator& locator() const { return locator_; }
    // The shared checkered picture shown in place of anything missing.
    std::shared_ptr<Texture> placeholder();
    void clear();
    // Lets go of every picture nothing else holds any more (say the
    // background of a form left behind); it is loaded again if asked for.
    // The number of pictures let go.
    int releaseUnused();
    // How many pictures the cache holds.
    std::size_t size() const { return textures_.size(); }

    // PNGs loaded from now on are decoded only when first used (or by
    // decodeDeferred).
    void deferDecoding() { deferring_ = true; }
    // Ends the deferring: the pictures loaded meanwhile and not used yet are
    // decoded on a worker thread, in the order they were loaded.
    void decodeDeferred();

    // A texture in the canvas's format made from `surface` (any format),
    // its opaque pixels noted; without a renderer it has a size but no
    // SDL texture.
    static std::shared_ptr<Texture> fromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& name);
    // The same from `width` × `height` pixels in the canvas's format, row by row.
    static std::shared_ptr<Texture> fromPixels(SDL_Renderer* renderer, int width, int height,
                                               const std::uint32_t* pixels, const std::string& name);

private:
    SDL_Renderer* renderer_;
    const ResourceLocator& locator_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::shared_ptr<Texture> placeholder_;
    bool deferring_ = false;
    std::vector<std::shared_ptr<PngPicture>> deferred_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace engine
