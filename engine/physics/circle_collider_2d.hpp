#pragma once
#include "engine/physics/collider_2d.hpp"

namespace engine {

// A circle collision area; its radius is scaled by the larger of the lossy scale's x and y.
class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    // A zero or negative radius is kept as set; the circle then takes no part.
    void SetRadius(float radius) { radius_ = radius; }

protected:
    Shape2D MakeShape(Vector2 center, Vector2 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
