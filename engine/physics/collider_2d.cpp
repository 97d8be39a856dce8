/*
 * Turns a collider's transform and offset into a world shape, and registers the collider with the
 * physics system while it is enabled.
 */
#include "engine/physics/collider_2d.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_2d_system.hpp"

namespace engine {

bool Collider2D::participating() const {
    return alive() && isActiveAndEnabled() && gameObject().activeInHierarchy();
}

Shape2D Collider2D::worldShape() const {
    // A box without size counts as empty, so it contains no point.
    if (!participating()) return Shape2D::Box(transform().position(), {0, 0});
    return ShapeNow();
}

Shape2D Collider2D::ShapeNow() const {
    const Transform& t = transform();
    const Vector3 p = t.position();
    const Vector3 s = t.lossyScale();
    // With position x 10, offset x 2 and scale x -3 the centre lands at 4.
    const Vector2 center{p.x + offset_.x * s.x, p.y + offset_.y * s.y};
    return MakeShape(center, {s.x, s.y});
}

void Collider2D::OnEnable() {
    World::Current().RequireSubsystem<Physics2DSystem>().Register(*this);
}

void Collider2D::OnDisable() {
    if (auto* physics = World::Current().GetSubsystem<Physics2DSystem>())
        physics->Unregister(*this);
}

}  // namespace engine
