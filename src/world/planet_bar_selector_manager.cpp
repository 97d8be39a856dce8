#include "world/planet_bar_selector_manager.hpp"

#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

void PlanetBarSelectorManager::OnClickPlanet(int index) {
    Room* room = RoomsManager::Instance().GetRoomByIndex(index);
    if (!room || !room->isUnlocked()) return;
    if (CameraBehaviour::RoomMovement* mover = CameraBehaviour::RoomMovement::Instance.get())
        mover->ChangeRoom(index);
}
