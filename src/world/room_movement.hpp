#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "world/rooms_manager.hpp"

namespace CameraBehaviour {

// Sits on the main camera and moves it from room to room: places the camera on a room (a jump,
// never an animated move), announces the change, opens the locked-planet popup on arriving at a
// locked room, and at every loading-finished returns to the saved room, or to the last open one
// when the saved room is locked.
class RoomMovement : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RoomMovement, engine::Behaviour)
public:
    static inline engine::Ref<RoomMovement> Instance;
    static inline engine::Event<int> RoomChanged;  // the new room's index

    // The final room's camera stands this much further right, on the room's left part.
    static constexpr float kFinalRoomCameraOffset = 14;

    int activeRoom = 0;
    float cameraWorldWidth = 0;
    float cameraWorldHeight = 0;
    // Written by the final-room camera, read by the planet bar's swipe.
    bool isClampedLeft = false;
    bool isClampedRight = false;

    // A fixed logical width, not the camera's: saved floor positions stay on their room whatever
    // the window's shape.
    static float RoomSeparation() { return RoomsManager::kRoomSeparation; }
    engine::Vector2 CameraWorldSize() const { return {cameraWorldWidth, cameraWorldHeight}; }

    void UpdateCameraWorldSize();
    // A room that does not exist (a negative or too large index) counts as locked.
    void ChangeRoom(int newRoomIndex);
    void SetCameraPosition(int roomIndex);
    static engine::Vector3 CameraPositionOf(int roomIndex);

    // Message.
    void OnFinishLoadingData();

    void Awake() override;
};

}  // namespace CameraBehaviour
