#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/shape_2d.hpp"

namespace engine {

// A 2D collision area on its object: placed at the transform's world position plus the offset,
// both scaled by the transform's lossy scale; rotation is not applied (shapes stay axis-aligned).
// It takes part in contacts and queries while it is enabled on an active object and its shape has
// an area. Trigger contacts are reported between overlapping colliders of different objects
// where at least one is a trigger (see Physics2DSystem).
class Collider2D : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    // The shape in world space now (empty while the collider takes no part).
    Shape2D worldShape() const;
    // World-space bounds of the shape (x, y: the lower-left corner).
    Rect bounds() const { return worldShape().Bounds(); }
    bool OverlapPoint(Vector2 worldPoint) const { return worldShape().Contains(worldPoint); }
    // Enabled, on an active object, alive.
    bool participating() const;

protected:
    Collider2D() = default;
    // The shape for a world centre (position + scaled offset) and the lossy scale.
    virtual Shape2D MakeShape(Vector2 center, Vector2 scale) const = 0;

private:
    friend class Physics2DSystem;
    // The shape of a collider known to take part.
    Shape2D ShapeNow() const;
    void OnEnable() final;
    void OnDisable() final;

    bool isTrigger_ = false;
    Vector2 offset_;
    // The behaviours of its object that trigger callbacks go to, in component order, as they
    // were when its components were last seen (count, and creation order of the last one).
    std::vector<Ref<Behaviour>> receivers_;
    std::size_t receiversCount_ = 0;
    std::uint64_t receiversLast_ = 0;
};

}  // namespace engine
