#pragma once
#include "engine/core/math.hpp"

namespace engine {

// A collider's shape in world space: an axis-aligned box or a circle. A shape without area (a
// zero, negative or non-finite size) is empty: it contains nothing and overlaps nothing.
//
// Boundaries: a point on the outline is inside; two shapes overlap when their insides meet, so
// shapes that only touch do not.
struct Shape2D {
    enum class Type { Box, Circle };
    Type type = Type::Box;
    Vector2 center;
    Vector2 halfSize;  // a box's half extents
    float radius = 0;  // a circle's radius

    static Shape2D Box(Vector2 center, Vector2 size);
    static Shape2D Circle(Vector2 center, float radius);

    bool empty() const;
    // The axis-aligned bounds (x, y: the lower-left corner); a zero rect at the centre when empty.
    Rect Bounds() const;
    bool Contains(Vector2 p) const;
    static bool Overlap(const Shape2D& a, const Shape2D& b);
    // Where a ray from origin along the unit direction first meets the shape, within
    // maxDistance. A ray that starts inside hits at distance 0 with the normal facing back along
    // the ray. False on a miss.
    bool Raycast(Vector2 origin, Vector2 unitDirection, float maxDistance, float& distance,
                 Vector2& normal) const;
};

}  // namespace engine
