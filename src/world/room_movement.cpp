/*
 * Moves the camera between rooms and passes the change on. After a load, OnFinishLoadingData picks
 * a room and hands it to ChangeRoom, which places the camera, raises RoomChanged, updates
 * RoomsManager and then opens or closes the locked-planet popup.
 */
#include "world/room_movement.hpp"

#include "effects/effect_controller.hpp"
#include "engine/render/camera.hpp"
#include "foundation/notification_center.hpp"
#include "world/planet_behaviour.hpp"
#include "world/planet_popups_manager.hpp"

namespace CameraBehaviour {

ENGINE_METHODS(RoomMovement, ENGINE_M(OnFinishLoadingData))

void RoomMovement::Awake() {
    Instance = this;
    UpdateCameraWorldSize();
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnFinishLoadingData);
}

void RoomMovement::UpdateCameraWorldSize() {
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Vector3 low = camera->ViewportToWorldPoint({0, 0, 1});
    const engine::Vector3 high = camera->ViewportToWorldPoint({1, 1, 1});
    cameraWorldWidth = high.x - low.x;
    cameraWorldHeight = high.y - low.y;
}

engine::Vector3 RoomMovement::CameraPositionOf(int roomIndex) {
    // RoomsManager places the rooms by the same product of separation and index, so the two must
    // change together.
    float x = RoomSeparation() * static_cast<float>(roomIndex);
    if (RoomsManager::HasInstance() && roomIndex == RoomsManager::Instance().finalRoomIndex)
        x += kFinalRoomCameraOffset;
    return {x, 0, -10};
}

void RoomMovement::SetCameraPosition(int roomIndex) {
    transform().SetPosition(CameraPositionOf(roomIndex));
}

void RoomMovement::ChangeRoom(int newRoomIndex) {
    SetCameraPosition(newRoomIndex);
    activeRoom = newRoomIndex;
    // Handlers run before RoomsManager is told of the change, so they should use the index they
    // are given and not its currentRoom.
    RoomChanged.Raise(newRoomIndex);
    RoomsManager& rooms = RoomsManager::Instance();
    // An index with no room leaves the current room unchanged, although the camera has already
    // moved.
    rooms.UpdateCurrentRoom(newRoomIndex);
    EffectController::Instance().PlaySwipeRoomFX();

    const Room* room = rooms.GetRoomByIndex(newRoomIndex);
    if (!room || !room->isUnlocked()) {
        const int r = newRoomIndex < 0 ? 0 : newRoomIndex;
        const Room* target = rooms.GetRoomByIndex(r);
        const PlanetBehaviour* planet = target ? target->referencedPlanet.get() : nullptr;
        if (!planet || !planet->assignedPlanet) return;
        const Room* previous = rooms.GetRoomByIndex(r - 1 < 0 ? 0 : r - 1);
        // The popup opens on the planet before the locked one: arriving at locked room 3 uses room
        // 2's planet. This needs room 3 to have an assigned planet. Index 0 and below use room 0
        // for both.
        if (PlanetBehaviour* from = previous ? previous->referencedPlanet.get() : nullptr)
            PlanetPopupsManager::OpenLockedPlanetPopUp(*from);
        return;
    }
    if (PlanetPopupsManager::IsLockedPlanetPopUpActive())
        PlanetPopupsManager::CloseLockedPlanetPopUp();
}

void RoomMovement::OnFinishLoadingData() {
    RoomsManager& rooms = RoomsManager::Instance();
    int index = rooms.RoomsData ? rooms.RoomsData->RoomIndex : 0;
    const Room* room = rooms.GetRoomByIndex(index);
    if (!room || !room->isUnlocked()) index = rooms.MaxUnlockedRoomIndex();
    ChangeRoom(index);
}

}  // namespace CameraBehaviour
