#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "world/rooms_manager.hpp"

namespace CameraBehaviour {

// Moves the main camera from room to room. So far only the change announcement and the distance
// between rooms exist.
class RoomMovement : public engine::Behaviour {
public:
    static inline engine::Event<int> RoomChanged;  // the new room's index

    // A fixed logical width, not the camera's: saved floor positions stay on their room whatever
    // the window's shape.
    static float RoomSeparation() { return RoomsManager::kRoomSeparation; }
};

}  // namespace CameraBehaviour
