#pragma once
#include <limits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Collider2D;
class Transform;

// What a 2D ray cast found. Reads false when nothing was hit.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;       // where the ray met the collider (the origin for a ray starting inside)
    Vector2 normal;      // the surface normal there; facing back along the ray from inside
    float distance = 0;  // along the ray, in world units
    float fraction = 0;  // distance / the cast's length (0 for an unbounded or zero-length cast)
    explicit operator bool() const { return collider.get() != nullptr; }
    Transform* transform() const;
};

// Queries over the colliders of the current world: every collider that takes part (enabled, on
// an active object, with an area), triggers included, whose object's layer is in the mask.
//
// Pick order when several colliders qualify, used by every query and by mouse events: nearer
// along the ray first; at the same distance (always, for a point), the collider drawn on top:
//   1. the higher sorting layer, then the larger sorting order, of the object's ISortingSource
//      (its own, else the first one among its active children; none counts as layer and order 0);
//   2. then the smaller world z (nearer the camera, which looks along +z);
//   3. then the collider created later.
struct Physics2D {
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The first collider along the ray. A zero (or non-finite) direction, or a zero distance,
    // casts at the origin point only; a negative or non-finite distance counts as zero, an
    // infinite one is allowed.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers);
    // Every collider along the ray, in pick order.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers);
    // The topmost collider containing the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
    // Every collider containing the point, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                    int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
