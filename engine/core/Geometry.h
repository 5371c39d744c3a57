// Plain value types for positions, sizes, rectangles and colours in design units.
// The design canvas has its origin at the bottom left; y grows upwards.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Point a, Point b) = default;
};

struct Size {
    float width = 0;
    float height = 0;

    friend bool operator==(Size a, Size b) = default;
};

// How many output pixels one design unit covers, across and up.
struct ViewScale {
    float x = 1;
    float y = 1;

    friend bool operator==(ViewScale a, ViewScale b) = default;
};

struct Rect {
    Point origin;  // bottom-left corner
    Size size;

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    Point center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    // Edges count as inside: a touch exactly on the border hits.
    bool contains(Point p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }

    // The smallest upright rectangle holding every point (a turned box's corners).
    static Rect around(std::initializer_list<Point> points) {
        if (points.size() == 0) return {};
        float minX = points.begin()->x, maxX = minX, minY = points.begin()->y, maxY = minY;
        for (const Point& p : points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        return {{minX, minY}, {maxX - minX, maxY - minY}};
    }

    friend bool operator==(const Rect& a, const Rect& b) = default;
};

struct Color3 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    friend bool operator==(Color3 a, Color3 b) = default;
};

struct Color4 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend bool operator==(Color4 a, Color4 b) = default;
};

}  // namespace engine
