// Affine transform arithmetic for the scene graph and the renderers.
#include "engine/render/Transform.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180;
}

Transform Transform::rotationDegrees(float clockwiseDegrees) {
    const float radians = clockwiseDegrees * kDegreesToRadians;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Clockwise on a y-up canvas: the x axis turns towards -y.
    return {cosine, -sine, sine, cosine, 0, 0};
}

Transform Transform::operator*(const Transform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Transform Transform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) {
        // A node scaled to nothing covers no point: map everything to NaN,
        // which no rectangle contains.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {0, 0, 0, 0, nan, nan};
    }
    const float ia = d / det;
    const float ib = -b / det;
    const float ic = -c / det;
    const float id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Transform::rotationDegreesClockwise() const { return std::atan2(-b, a) / kDegreesToRadians; }
float Transform::scaleXMagnitude() const { return std::hypot(a, b); }
float Transform::scaleYMagnitude() const { return std::hypot(c, d); }

}  // namespace engine
