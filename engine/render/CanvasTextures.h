// Textures for the canvas's renderer made from pictures already in the
// canvas format. On a software renderer they are streaming textures, whose
// pixels the canvas can read straight from memory (Texture::pixelsInMemory)
// to blend tinted and faded pictures itself; elsewhere SDL's usual textures.
#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

bool isSoftwareRenderer(SDL_Renderer* renderer);

// A texture holding `surface`'s pixels (any format SDL converts); null
// (SDL's error set) on failure.
SDL_Texture* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace engine
