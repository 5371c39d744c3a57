// A texture owns its SDL_Texture and frees it with the last sprite using it.
#include "engine/render/Texture.h"

#include <SDL.h>

namespace engine {

Texture::Texture(SDL_Texture* texture, int width, int height, std::string name)
    : texture_(texture), width_(width), height_(height), name_(std::move(name)) {}

Texture::~Texture() {
    if (texture_) SDL_DestroyTexture(texture_);
}

}  // namespace engine
