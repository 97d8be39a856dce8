/*
 * Adds a drag step to the object's world position, skipping non-finite steps that would otherwise
 * spoil the position for good.
 */
#include "engine/gesture/transformer.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"

namespace engine {

void Transformer::Follow(Vector2 worldDelta) {
    if (!std::isfinite(worldDelta.x) || !std::isfinite(worldDelta.y)) return;
    Transform& t = transform();
    const Vector3 p = t.position();
    t.SetPosition({p.x + worldDelta.x, p.y + worldDelta.y, p.z});
}

}  // namespace engine
