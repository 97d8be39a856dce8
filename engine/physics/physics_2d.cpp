/*
 * Forwards each static query to the current world's physics system. Without a world or a physics
 * system the answer is a false hit, a null pointer or an empty list, so callers need no check of
 * their own.
 */
#include "engine/physics/physics_2d.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d_system.hpp"

namespace engine {

// The hit keeps a handle, so this turns null once the collider is destroyed, even for a cast that
// did hit.
Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.get();
    return c ? &c->transform() : nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    Physics2DSystem* physics = Physics2DSystem::Find();
    return physics ? physics->RaycastFirst(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    std::vector<RaycastHit2D> hits;
    // The system clears and fills the list it is given, already in pick order.
    if (Physics2DSystem* physics = Physics2DSystem::Find())
        physics->Raycast(origin, direction, distance, layerMask, hits);
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Physics2DSystem* physics = Physics2DSystem::Find();
    return physics ? physics->OverlapPoint(point, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    if (Physics2DSystem* physics = Physics2DSystem::Find())
        physics->OverlapPointAll(point, layerMask, out);
    return out;
}

}  // namespace engine
