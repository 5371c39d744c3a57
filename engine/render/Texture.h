// A picture loaded into the renderer, with its pixel size. Shared by every
// sprite that shows it; freed when the last one lets go.
#pragma once

#include "engine/core/Geometry.h"

#include <memory>
#include <string>

struct SDL_Texture;

namespace engine {

class Texture {
public:
    Texture(SDL_Texture* texture, int width, int height, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& name() const { return name_; }
    SDL_Texture* native() const { return texture_; }
    bool isPlaceholder() const { return placeholder_; }
    void markPlaceholder() { placeholder_ = true; }
    // Every pixel fully opaque: drawn at full opacity it needs no blending,
    // a plain copy gives the same pixels for far less work.
    bool isOpaque() const { return opaque_; }
    void markOpaque() { opaque_ = true; }

private:
    SDL_Texture* texture_;
    int width_;
    int height_;
    std::string name_;
    bool placeholder_ = false;
    bool opaque_ = false;
};

}  // namespace engine
