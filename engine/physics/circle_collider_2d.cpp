/*
 * Builds a circle collider's world shape, turning a zero, negative or NaN radius into an empty
 * circle.
 */
#include "engine/physics/circle_collider_2d.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Shape2D CircleCollider2D::MakeShape(Vector2 center, Vector2 scale) const {
    if (!(radius_ > 0)) return Shape2D::Circle(center, 0);
    return Shape2D::Circle(center, radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace engine
