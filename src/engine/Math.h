// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Provides the value types that 2-D layout and drawing are computed with: vectors, rectangles,
// colours and affine maps. Vec2 carries both points and offsets, and Affine turns one coordinate
// space into another: maps are built by its static functions, chained with operator*, used through
// Apply() and undone with Inverse(). A default Affine is the identity, which is also what
// Inverse() falls back to.
struct Vec2 {
    float x = 0, y = 0;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    // Component-wise product (scales, anchors).
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    Vec2& operator-=(Vec2 b) { return *this = *this - b; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;

    float Length() const { return std::sqrt(x * x + y * y); }
};

// t is not clamped: from 10 to 20, t = 1.5 gives 25.
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// In screen space (x, y) is the top-left corner and y grows downwards.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    // Strict comparisons, so rects that only share an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    // Left and top edges count as inside, right and bottom do not, so a point on the border of two
    // adjoining rects hits just one.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color WHITE{255, 255, 255, 255};
inline constexpr Color BLACK{0, 0, 0, 255};
inline constexpr Color CLEAR{0, 0, 0, 0};

// A 2-D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies n first, then m: Translate({10, 0}) * Scale({2, 2}) sends (1, 0) to (12, 0), while
    // the swapped product gives (22, 0).
    friend Affine operator*(const Affine& m, const Affine& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    // Identity when the map is singular (a zero scale), so callers never divide by zero.
    Affine Inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1 / det;
        // The translation is undone in the inverted axes: for scale 2 and tx = 10, det is 4 and
        // the new tx is -20 / 4 = -5, so 12 maps back to 6 - 5 = 1.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // Same cutoff as Inverse(), so callers can tell a real inverse from the fallback.
    bool IsInvertible() const { return std::fabs(a * d - b * c) >= 1e-12f; }
    friend constexpr bool operator==(const Affine&, const Affine&) = default;

    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise in a y-up space.
    static Affine Rotate(float degrees) {
        float r = degrees * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

}  // namespace engine
