/*
 * Builds axis-aligned boxes and circles and answers bounds, point, overlap and ray questions about
 * them. The tests turn away empty shapes first, so a zero or non-finite size gives false. A point
 * on the edge is inside, but shapes that only touch do not overlap.
 */
#include "engine/physics/shape_2d.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool Positive(float v) {
    return std::isfinite(v) && v > 0;
}

// The box must not be empty: std::clamp needs its low bound no greater than its high one.
Vector2 ClosestPointOnBox(const Shape2D& box, Vector2 p) {
    return {std::clamp(p.x, box.center.x - box.halfSize.x, box.center.x + box.halfSize.x),
            std::clamp(p.y, box.center.y - box.halfSize.y, box.center.y + box.halfSize.y)};
}

bool BoxCircle(const Shape2D& box, const Shape2D& circle) {
    const Vector2 q = ClosestPointOnBox(box, circle.center);
    // For a box ending at x 1 and a circle of radius 2 centred at x 3 on the same height, 4 < 4
    // fails: they only touch.
    return (q - circle.center).sqrMagnitude() < circle.radius * circle.radius ||
           box.Contains(circle.center);
}

}  // namespace

Shape2D Shape2D::Box(Vector2 center, Vector2 size) {
    Shape2D s;
    s.type = Type::Box;
    s.center = center;
    // A negative size from a mirrored scale is folded back: -4 gives a half size of 2.
    s.halfSize = {std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    return s;
}

Shape2D Shape2D::Circle(Vector2 center, float radius) {
    Shape2D s;
    s.type = Type::Circle;
    s.center = center;
    // Stored as given; empty() is what rejects a negative or non-finite radius.
    s.radius = radius;
    return s;
}

bool Shape2D::empty() const {
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) return true;
    return type == Type::Box ? !(Positive(halfSize.x) && Positive(halfSize.y)) : !Positive(radius);
}

Rect Shape2D::Bounds() const {
    if (empty()) return {center.x, center.y, 0, 0};
    if (type == Type::Box)
        return {center.x - halfSize.x, center.y - halfSize.y, halfSize.x * 2, halfSize.y * 2};
    return {center.x - radius, center.y - radius, radius * 2, radius * 2};
}

bool Shape2D::Contains(Vector2 p) const {
    if (empty()) return false;
    if (type == Type::Box)
        return std::fabs(p.x - center.x) <= halfSize.x && std::fabs(p.y - center.y) <= halfSize.y;
    return (p - center).sqrMagnitude() <= radius * radius;
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
    if (a.empty() || b.empty()) return false;
    if (a.type == Type::Box && b.type == Type::Box) {
        return std::fabs(a.center.x - b.center.x) < a.halfSize.x + b.halfSize.x &&
               std::fabs(a.center.y - b.center.y) < a.halfSize.y + b.halfSize.y;
    }
    if (a.type == Type::Circle && b.type == Type::Circle) {
        const float r = a.radius + b.radius;
        return (a.center - b.center).sqrMagnitude() < r * r;
    }
    return a.type == Type::Box ? BoxCircle(a, b) : BoxCircle(b, a);
}

// The direction must have unit length, or be zero for a start inside; the outputs are set only on
// a hit.
bool Shape2D::Raycast(Vector2 o, Vector2 d, float maxDistance, float& distance,
                      Vector2& normal) const {
    if (empty() || !(maxDistance >= 0)) return false;
    if (Contains(o)) {
        distance = 0;
        normal = -d;
        return true;
    }
    if (type == Type::Box) {
        // Slabs: the entry is the latest of the two axes' entries.
        float tNear = -std::numeric_limits<float>::infinity();
        float tFar = std::numeric_limits<float>::infinity();
        Vector2 n;
        const float origin[2] = {o.x, o.y};
        const float dir[2] = {d.x, d.y};
        const float lo[2] = {center.x - halfSize.x, center.y - halfSize.y};
        const float hi[2] = {center.x + halfSize.x, center.y + halfSize.y};
        for (int axis = 0; axis < 2; ++axis) {
            // A ray parallel to this axis never crosses its faces, so it must start between them;
            // dividing by zero could give NaN.
            if (dir[axis] == 0) {
                if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
                continue;
            }
            float t1 = (lo[axis] - origin[axis]) / dir[axis];
            float t2 = (hi[axis] - origin[axis]) / dir[axis];
            // Moving up the axis enters through the low face, whose normal is -1; swapped times
            // mean moving down, into the high face.
            float sign = -1;
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1;
            }
            if (t1 > tNear) {
                tNear = t1;
                n = axis == 0 ? Vector2{sign, 0} : Vector2{0, sign};
            }
            tFar = std::min(tFar, t2);
        }
        // The ray misses if it leaves one slab before entering the other, if the box lies behind,
        // or if it is out of reach.
        if (tNear > tFar || tNear < 0 || tNear > maxDistance) return false;
        distance = tNear;
        normal = n;
        return true;
    }
    // Solves t*t + 2bt + c = 0 for the nearer root. From (0, 0) along (1, 0) to a circle at (5, 0)
    // with radius 2, b is -5, c is 21 and disc is 4, so t is 3.
    const Vector2 m = o - center;
    const float b = m.x * d.x + m.y * d.y;
    const float c = m.sqrMagnitude() - radius * radius;
    if (b > 0) return false;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    const Vector2 p = o + d * t;
    const float len = (p - center).magnitude();
    normal = len > 0 ? (p - center) / len : -d;
    return true;
}

}  // namespace engine
