// A 2D affine transform (x' = a*x + c*y + tx, y' = b*x + d*y + ty) in design
// units, origin bottom left. Nodes compose these from position, anchor,
// scale and rotation.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform identity() { return {}; }
    static Transform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Transform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Transform rotationDegrees(float clockwiseDegrees);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ other: apply `other` first, then this.
    Transform operator*(const Transform& other) const;
    Transform inverse() const;
    // Clockwise rotation in degrees and the scale factors, for renderers that
    // draw rotated, scaled rectangles.
    float rotationDegreesClockwise() const;
    float scaleXMagnitude() const;
    float scaleYMagnitude() const;
};

}  // namespace engine
