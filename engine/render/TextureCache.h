// Loads image files once and hands out shared textures. A file that cannot be
// found or decoded yields a checkered placeholder and one log line.
#pragma once

#include "engine/render/SpriteFrame.h"

#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace engine {

class ResourceLocator;
class Texture;

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, const ResourceLocator& locator);
    ~TextureCache();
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

private:
    SDL_Renderer* renderer_;
    const ResourceLocator& locator_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::shared_ptr<Texture> placeholder_;
};

}  // namespace engine
