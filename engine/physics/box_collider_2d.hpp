#pragma once
#include "engine/physics/collider_2d.hpp"

namespace engine {

// A box collision area; its size is scaled by the transform's lossy scale.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }
    // Zero or negative sizes are kept as set; the box then takes no part until it has an area.
    void SetSize(Vector2 size) { size_ = size; }

protected:
    Shape2D MakeShape(Vector2 center, Vector2 scale) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
