#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"

namespace CameraBehaviour {

// Moves the main camera from room to room. So far only the change announcement exists.
class RoomMovement : public engine::Behaviour {
public:
    static inline engine::Event<int> RoomChanged;  // the new room's index
};

}  // namespace CameraBehaviour
