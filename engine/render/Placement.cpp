// The canvas's y runs downwards, design space's upwards: every destination
// is flipped here. Bounds take a pixel of margin wherever an edge does not
// fall on a whole pixel (SDL truncates) and two around turned pictures
// (SDL's rotation rounds its box outwards); covers only count edges on whole
// pixels, where SDL draws exactly what the numbers say.
#include "engine/render/Placement.h"

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
// Scales within this of 1 and angles within this of a right angle draw
// pixel for pixel, without smoothing.
constexpr float kExactTolerance = 1e-4f;
// An edge this close to a whole pixel is on it.
constexpr float kWholePixelTolerance = 1e-3f;
constexpr std::uint8_t kFullOpacity = 255;
constexpr int kTurnedMargin = 2;

bool isWholeRightAngle(float degrees) {
    const float quarter = degrees / 90.0f;
    return std::fabs(quarter - std::round(quarter)) < kExactTolerance;
}

bool near(float a, float b) { return std::fabs(a - b) < kExactTolerance; }

bool onWholePixel(float v) { return std::fabs(v - std::round(v)) < kWholePixelTolerance; }

// The pixels a box of floats may touch, `margin` pixels wider where an edge
// falls between pixels.
PixelRect touched(float left, float top, float right, float bottom, int margin) {
    auto low = [margin](float v) {
        return onWholePixel(v) ? static_cast<int>(std::lround(v)) - margin : static_cast<int>(std::floor(v)) - margin - 1;
    };
    auto high = [margin](float v) {
        return onWholePixel(v) ? static_cast<int>(std::lround(v)) + margin : static_cast<int>(std::ceil(v)) + margin + 1;
    };
    return {low(left), low(top), high(right), high(bottom)};
}

// The pixels an upright box covers for sure: only when every edge is on a whole pixel.
PixelRect coveredBy(float x, float y, float width, float height) {
    if (!onWholePixel(x) || !onWholePixel(y) || !onWholePixel(width) || !onWholePixel(height)) return {};
    const int left = static_cast<int>(std::lround(x));
    const int top = static_cast<int>(std::lround(y));
    return {left, top, left + static_cast<int>(std::lround(width)), top + static_cast<int>(std::lround(height))};
}

PixelRect boxOf(const Point* corners, int count, int margin) {
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, corners[i].x);
        right = std::max(right, corners[i].x);
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
    }
    return touched(left, top, right, bottom, margin);
}

// SDL's software renderer makes whole pixels of a destination by dropping fractions.
int sdlWhole(float value) { return static_cast<int>(value); }

PixelRect sdlPlace(float x, float y, int width, int height) {
    const int left = sdlWhole(x);
    const int top = sdlWhole(y);
    return {left, top, left + width, top + height};
}

}  // namespace

FramePlacement placeFrame(const SpriteFrame& frame, const Transform& transform, Size size, bool flipX,
                          float canvasHeight) {
    FramePlacement p;
    if (!frame.texture || size.width <= 0 || size.height <= 0) return p;
    // Where the local x and y axes land on the canvas (design space, y up).
    const float scaleX = std::hypot(transform.a, transform.b);
    const float scaleY = std::hypot(transform.c, transform.d);
    if (scaleX <= 0 || scaleY <= 0) return p;
    const bool mirrored = transform.a * transform.d - transform.b * transform.c < 0;
    // SDL's y runs downwards, so the clockwise angle on screen is that of (a, -b).
    p.angle = std::atan2(-transform.b, transform.a) * kRadiansToDegrees;
    const Point centre = transform.apply({size.width / 2, size.height / 2});
    p.width = size.width * scaleX;
    p.height = size.height * scaleY;
    p.x = centre.x - p.width / 2;
    p.y = (canvasHeight - centre.y) - p.height / 2;

    // A placeholder stands in for a picture of any size: show all of it.
    if (frame.texture->isPlaceholder()) {
        p.sourceWidth = frame.texture->width();
        p.sourceHeight = frame.texture->height();
    } else {
        p.sourceX = static_cast<int>(frame.rect.origin.x);
        p.sourceY = static_cast<int>(frame.rect.origin.y);
        p.sourceWidth = static_cast<int>(frame.rect.size.width);
        p.sourceHeight = static_cast<int>(frame.rect.size.height);
    }
    p.flipHorizontal = flipX;
    p.flipVertical = mirrored;
    p.exact = near(p.width, static_cast<float>(p.sourceWidth)) && near(p.height, static_cast<float>(p.sourceHeight)) &&
              isWholeRightAngle(p.angle);
    p.upright = near(p.angle, 0) || near(std::fabs(p.angle), 180);
    p.straight = p.exact && near(p.angle, 0) && !flipX && !mirrored;
    p.insideTexture = p.sourceX >= 0 && p.sourceY >= 0 && p.sourceX + p.sourceWidth <= frame.texture->width() &&
                      p.sourceY + p.sourceHeight <= frame.texture->height();
    p.drawable = true;
    return p;
}

FillPlacement placeFill(const Transform& transform, Size size, float canvasHeight) {
    FillPlacement fill;
    const Point corners[4] = {transform.apply({0, 0}), transform.apply({size.width, 0}),
                              transform.apply({size.width, size.height}), transform.apply({0, size.height})};
    for (int i = 0; i < 4; ++i) fill.corners[i] = {corners[i].x, canvasHeight - corners[i].y};
    if (transform.b == 0 && transform.c == 0) {
        const float left = std::min(corners[0].x, corners[2].x);
        const float right = std::max(corners[0].x, corners[2].x);
        const float bottom = std::min(corners[0].y, corners[2].y);
        const float top = std::max(corners[0].y, corners[2].y);
        fill.upright = true;
        fill.x = left;
        fill.y = canvasHeight - top;
        fill.width = right - left;
        fill.height = top - bottom;
    }
    return fill;
}

bool drawsAlike(const DrawCommand& a, const Footprint& aFootprint, const DrawCommand& b, const Footprint& bFootprint) {
    if (a == b) return true;
    return aFootprint.placedWhole && bFootprint.placedWhole && aFootprint.place == bFootprint.place &&
           aFootprint.mirrored == bFootprint.mirrored && aFootprint.exact == bFootprint.exact && a.kind == b.kind &&
           a.frame.texture == b.frame.texture && a.frame.rect == b.frame.rect && a.tint == b.tint &&
           a.color == b.color && a.opacity == b.opacity && a.flipX == b.flipX;
}

bool copiesWithoutBlending(const SpriteFrame& frame, std::uint8_t opacity) {
    return opacity == kFullOpacity && frame.texture && frame.texture->isOpaqueIn(frame.rect);
}

Footprint footprintOf(const DrawCommand& command, Size canvasSize, bool plainWay) {
    Footprint footprint;
    const PixelRect canvas{0, 0, static_cast<int>(std::lround(canvasSize.width)),
                           static_cast<int>(std::lround(canvasSize.height))};
    switch (command.kind) {
        case DrawCommand::Kind::clear:
            footprint.bounds = canvas;
            footprint.cover = canvas;
            footprint.clipExact = true;
            break;
        case DrawCommand::Kind::fill: {
            if (command.size.width <= 0 || command.size.height <= 0 || command.color.a == 0) break;
            const FillPlacement fill = placeFill(command.transform, command.size, canvasSize.height);
            footprint.blended = plainWay || command.color.a != kFullOpacity;
            if (fill.upright) {
                footprint.bounds = touched(fill.x, fill.y, fill.x + fill.width, fill.y + fill.height, 0);
                footprint.clipExact = true;
                footprint.placedWhole = true;
                // SDL fills at least one pixel across and down.
                footprint.place = sdlPlace(fill.x, fill.y, std::max(sdlWhole(fill.width), 1),
                                           std::max(sdlWhole(fill.height), 1));
                if (!footprint.blended) footprint.cover = coveredBy(fill.x, fill.y, fill.width, fill.height);
            } else {
                footprint.bounds = boxOf(fill.corners, 4, kTurnedMargin);
            }
            break;
        }
        case DrawCommand::Kind::frame: {
            if (command.opacity == 0 || !command.frame.texture) break;
            const FramePlacement p =
                placeFrame(command.frame, command.transform, command.size, command.flipX, canvasSize.height);
            if (!p.drawable) break;
            const bool copies = !plainWay && p.upright && copiesWithoutBlending(command.frame, command.opacity);
            footprint.blended = !copies;
            if (p.upright && p.angle == 0) {
                footprint.placedWhole = true;
                footprint.place = sdlPlace(p.x, p.y, sdlWhole(p.width), sdlWhole(p.height));
                footprint.mirrored = p.flipVertical;
                footprint.exact = p.exact;
            }
            if (p.straight) {
                footprint.bounds = touched(p.x, p.y, p.x + p.width, p.y + p.height, 0);
                footprint.clipExact = true;
                if (copies && p.insideTexture) footprint.cover = coveredBy(p.x, p.y, p.width, p.height);
            } else {
                // The destination's corners turned about its centre.
                const float cx = p.x + p.width / 2;
                const float cy = p.y + p.height / 2;
                const float radians = p.angle / kRadiansToDegrees;
                const float c = std::cos(radians);
                const float s = std::sin(radians);
                Point corners[4];
                const float hw = p.width / 2;
                const float hh = p.height / 2;
                const float dx[4] = {-hw, hw, hw, -hw};
                const float dy[4] = {-hh, -hh, hh, hh};
                for (int i = 0; i < 4; ++i) corners[i] = {cx + dx[i] * c - dy[i] * s, cy + dx[i] * s + dy[i] * c};
                footprint.bounds = boxOf(corners, 4, p.upright ? 1 : kTurnedMargin);
            }
            break;
        }
    }
    footprint.bounds = footprint.bounds.intersection(canvas);
    footprint.cover = footprint.cover.intersection(canvas);
    if (footprint.bounds.empty()) footprint.bounds = {};
    if (footprint.cover.empty()) footprint.cover = {};
    return footprint;
}

}  // namespace engine
