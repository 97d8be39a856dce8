/*
 * Gives the value types for positions, colours and boxes, with the number helpers beside them.
 * Vector2 and Vector3 convert into each other implicitly, so flat and deep coordinates can be
 * mixed; the left operand decides the result type of their arithmetic. The interpolations clamp
 * their factor to 0..1 first, so they do not run past either end. Equality on the types compares
 * each component exactly; Mathf::Approximately is the tolerant test, for single floats.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared distance: (3, 4) gives 25 here and 5
    // from magnitude().
    float sqrMagnitude() const { return x * x + y * y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Coming from Vector2 puts z at 0, and the conversion below drops z, so a round trip through
    // Vector2 loses depth: (1, 2, 5) comes back as (1, 2, 0).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit as in game code
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color x, Color y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        // Alpha is blended like the other channels: white() to clear() at 0.5 gives 0.5 in all
        // four.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Half-open: the low edges are inside and the high ones are not, so a point on the edge shared
    // by two adjacent rectangles is in only one of them. With x 0 and width 10, 0 is inside and 10
    // is not; a zero width or height holds no point.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

// An axis-aligned box by centre and size.
struct Bounds {
    Vector3 center;
    Vector3 size;
    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
    constexpr bool operator==(const Bounds&) const = default;
    constexpr Vector3 extents() const { return size * 0.5f; }
    constexpr Vector3 min() const { return center - extents(); }
    constexpr Vector3 max() const { return center + extents(); }
    // Both ends count here, unlike in Rect::Contains, so a box of size 0 on z still holds points
    // lying exactly in its plane.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Clamps each axis on its own, so a point inside comes back unchanged. std::clamp needs lo <=
    // hi, so no component of size may be negative.
    Vector3 ClosestPoint(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y),
                std::clamp(p.z, lo.z, hi.z)};
    }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float Abs(float v) {
    return std::fabs(v);
}
// Cut toward zero like a cast, but a value beyond the type's range gives its nearest end and NaN
// gives 0, where a cast would be undefined (saved values can hold anything).
template <class I>
constexpr I SaturatingCast(double v) {
    static_assert(std::is_integral_v<I>);
    // NaN is the one value unequal to itself. It must go first, since it fails both range tests
    // below and would reach the cast.
    if (!(v == v)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    // The type's max + 1, exactly representable as a power of two.
    constexpr double hiExclusive = static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
    if (v <= lo) return std::numeric_limits<I>::min();
    // For int the bound is (1073741823 + 1) * 2 = 2147483648, so 2147483647.5 passes and is cut to
    // 2147483647, while 3e9 stops here.
    if (v >= hiExclusive) return std::numeric_limits<I>::max();
    return static_cast<I>(v);
}
inline int SaturatingToInt(double v) {
    return SaturatingCast<int>(v);
}
// The tolerance grows with the larger magnitude, about 0.001 around 1000, and has a floor of about
// 9.5e-7 for values near zero, where a relative one would vanish.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
}  // namespace Mathf

}  // namespace engine
