#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace engine {

// The drag follower: while it is enabled, every step of a drag of its object's TransformGesture
// moves the object by the step's world delta (x and y; z stays what the game set). Switching it
// off makes the object ignore drags; the gesture still runs and raises its events.
class Transformer final : public Behaviour {
public:
    // Moves the object by a world delta, keeping its z.
    void Follow(Vector2 worldDelta);
};

}  // namespace engine
