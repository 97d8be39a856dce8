/*
 * Scales the box's size into its shape; a zero, negative or NaN size gives {0, 0}.
 */
#include "engine/physics/box_collider_2d.hpp"

namespace engine {

Shape2D BoxCollider2D::MakeShape(Vector2 center, Vector2 scale) const {
    if (!(size_.x > 0 && size_.y > 0)) return Shape2D::Box(center, {0, 0});
    return Shape2D::Box(center, {size_.x * scale.x, size_.y * scale.y});
}

}  // namespace engine
