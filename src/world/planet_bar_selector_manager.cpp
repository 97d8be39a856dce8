#include "world/planet_bar_selector_manager.hpp"

#include "engine/render/camera.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

void PlanetBarSelectorManager::OnClickPlanet(int index) {
    auto& rooms = RoomsManager::Instance();
    Room* room = rooms.GetRoomByIndex(index);
    if (!room || !room->isUnlocked()) return;
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Transform& t = camera->transform();
        const engine::Vector3 at = t.position();
        t.SetPosition({room->transform().position().x, at.y, at.z});
    }
    CameraBehaviour::RoomMovement::RoomChanged.Raise(index);
    rooms.UpdateCurrentRoom(index);
}
