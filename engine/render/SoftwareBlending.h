// Blends tinted or faded pictures and translucent colours into a canvas of
// 32-bit ARGB pixels in memory, giving exactly the pixels SDL's software
// renderer gives for the same drawing. SDL sends those drawings down its
// generic one-pixel-at-a-time path (dividing by 255 for every channel of
// every pixel); these loops do the same arithmetic on whole rows, which the
// compiler vectorises, and skip the pixels a faded picture leaves alone.
// Untinted pictures at full strength SDL blends another way, which depends
// on the processor: its x86 way is matched here and used only once SDL is
// seen to blend that way on this machine.
#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>

namespace engine::software_blending {

// `width` × `height` pixels of `source` (ARGB, `sourcePitch` bytes a row)
// tinted by `tint`, faded by `opacity` and blended over `target` (ARGB,
// `targetPitch` bytes a row), as SDL blends a texture with colour or alpha
// modulation.
void blendPicture(const std::uint32_t* source, int sourcePitch, std::uint32_t* target, int targetPitch, int width,
                  int height, Color3 tint, std::uint8_t opacity);

// An untinted picture at full strength blended over `target` as SDL's x86
// blitter does (each channel c·a/256 + under·(255 − a)/256, the alpha
// channel taking 255 for c; see-through pixels kept, opaque ones copied).
void blendPlainPicture(const std::uint32_t* source, int sourcePitch, std::uint32_t* target, int targetPitch, int width,
                       int height);

// SDL on this machine blends untinted pictures as blendPlainPicture does
// (found out once, by blending every alpha over every value with both).
bool sdlBlendsPlainPicturesAlike();

// `color` blended over `width` × `height` pixels of `target`, as SDL blends
// a translucent rectangle fill.
void blendColour(std::uint32_t* target, int targetPitch, int width, int height, Color4 color);

}  // namespace engine::software_blending
