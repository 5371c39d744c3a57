// Where a drawing lands on the canvas, worked out once for the renderer
// that draws it and for the bookkeeping that decides what a frame changed:
// the destination rectangle (SDL's way up), its clockwise turn and
// mirroring, the part of the texture shown, and what follows for the
// pixels it touches.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/PixelRect.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Transform.h"

namespace engine {

struct DrawCommand;

struct FramePlacement {
    bool drawable = false;  // false: no texture, no size or no scale; nothing is drawn
    float x = 0;            // the destination before turning, SDL's way up
    float y = 0;
    float width = 0;
    float height = 0;
    float angle = 0;  // clockwise degrees about the destination's centre
    bool flipHorizontal = false;
    bool flipVertical = false;
    int sourceX = 0;  // the part of the texture shown, in texture pixels
    int sourceY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    bool exact = false;          // pixel for pixel at a right angle: drawn without smoothing
    bool upright = false;        // turned by 0° or 180°
    bool insideTexture = false;  // the source lies within the texture
    // A plain copy of its source: not turned, not mirrored, pixel for pixel.
    bool straight = false;
};

FramePlacement placeFrame(const SpriteFrame& frame, const Transform& transform, Size size, bool flipX,
                          float canvasHeight);

// An upright fill as a rectangle SDL's way up; nothing when it is turned or sheared.
struct FillPlacement {
    bool upright = false;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    Point corners[4];  // SDL's way up, in drawing order
};

FillPlacement placeFill(const Transform& transform, Size size, float canvasHeight);

// What one drawing does to the canvas's pixels.
struct Footprint {
    // Every pixel it may change (a pixel of margin around smoothing and
    // rounding), within the canvas; empty when it draws nothing.
    PixelRect bounds;
    // The pixels it sets whatever was under them (an opaque picture copied
    // pixel for pixel, an opaque upright fill); empty when none.
    PixelRect cover;
    // Drawn with the canvas clipped to any rectangle, the pixels inside are
    // exactly those of the unclipped drawing (plain copies and rectangle
    // fills; SDL resamples a clipped scaled or turned picture differently).
    bool clipExact = false;
    // Blended over what is under it: the work grows with its area.
    bool blended = false;
    // Its pixels follow from `place` alone, given the rest of the drawing:
    // SDL drops the fractions of an unturned picture's or an upright fill's
    // place and size before drawing, so two such drawings that differ only
    // within those fractions (a food drifting by a tenth of a pixel) give
    // the very same pixels.
    bool placedWhole = false;
    PixelRect place;        // the whole pixels SDL draws at, before any clipping
    bool mirrored = false;  // a picture upside down
    bool exact = false;     // a picture drawn without smoothing
};

// `a` and `b` draw the very same pixels: equal, or alike but for the
// fractions their footprints show SDL drops.
bool drawsAlike(const DrawCommand& a, const Footprint& aFootprint, const DrawCommand& b, const Footprint& bFootprint);

// With `plainWay` nothing counts as a cover and everything as blended, as
// the reference drawing draws.
Footprint footprintOf(const DrawCommand& command, Size canvasSize, bool plainWay);

// Opaque pictures at full strength are copied instead of blended.
bool copiesWithoutBlending(const SpriteFrame& frame, std::uint8_t opacity);

}  // namespace engine
