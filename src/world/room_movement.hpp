#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "world/rooms_manager.hpp"

namespace CameraBehaviour {

// Sits on the main camera and moves it from room to room: places the camera on a room,
// announces the change, and at every loading-finished returns to the saved room, or to the last
// open one when the saved room is locked. Swiping and the locked-planet popup come with their
// own features.
class RoomMovement : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RoomMovement, engine::Behaviour)
public:
    static inline engine::Ref<RoomMovement> Instance;
    static inline engine::Event<int> RoomChanged;  // the new room's index

    // The final room's camera stands this much further right, on the room's left part.
    static constexpr float kFinalRoomCameraOffset = 14;

    int activeRoom = 0;

    // A fixed logical width, not the camera's: saved floor positions stay on their room whatever
    // the window's shape.
    static float RoomSeparation() { return RoomsManager::kRoomSeparation; }

    void ChangeRoom(int newRoomIndex);
    void SetCameraPosition(int roomIndex);

    // Message.
    void OnFinishLoadingData();

    void Awake() override;
};

}  // namespace CameraBehaviour
