#include "world/room_movement.hpp"

#include "effects/effect_controller.hpp"
#include "foundation/notification_center.hpp"

namespace CameraBehaviour {

ENGINE_METHODS(RoomMovement, ENGINE_M(OnFinishLoadingData))

void RoomMovement::Awake() {
    Instance = this;
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnFinishLoadingData);
}

void RoomMovement::SetCameraPosition(int roomIndex) {
    float x = RoomSeparation() * static_cast<float>(roomIndex);
    if (RoomsManager::HasInstance() && roomIndex == RoomsManager::Instance().finalRoomIndex)
        x += kFinalRoomCameraOffset;
    transform().SetPosition({x, 0, -10});
}

void RoomMovement::ChangeRoom(int newRoomIndex) {
    SetCameraPosition(newRoomIndex);
    activeRoom = newRoomIndex;
    RoomChanged.Raise(newRoomIndex);
    RoomsManager::Instance().UpdateCurrentRoom(newRoomIndex);
    EffectController::Instance().PlaySwipeRoomFX();
    // A locked room would open the locked-planet popup of the planet before it; no planet has its
    // planet data yet, so there is nothing to open.
}

void RoomMovement::OnFinishLoadingData() {
    RoomsManager& rooms = RoomsManager::Instance();
    int index = rooms.RoomsData ? rooms.RoomsData->RoomIndex : 0;
    const Room* room = rooms.GetRoomByIndex(index);
    if (!room || !room->isUnlocked()) index = rooms.MaxUnlockedRoomIndex();
    ChangeRoom(index);
}

}  // namespace CameraBehaviour
