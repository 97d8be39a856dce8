#include "world/planet_bar_selector_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "foundation/game_data_manager.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(PlanetBarSelectorManager)

void PlanetBarSelectorManager::OnClickPlanet(int index) {
    if (isMovingCamera) return;
    const Room* room = RoomsManager::Instance().GetRoomByIndex(index);
    if (!room) return;
    if (!room->isUnlocked()) {
        if (index <= 0) {
            engine::Log::Error("The first room must never be locked");
            return;
        }
        const auto path = GameDataManager::Instance().PathData();
        if (!path || !path->RocketsData().IsSendingRocketFromPlanet(index - 1)) return;
    }
    if (CameraBehaviour::RoomMovement* mover = CameraBehaviour::RoomMovement::Instance.get())
        mover->ChangeRoom(index);
}

void PlanetBarSelectorManager::SwipeToNextRoom() {
    const auto* mover = CameraBehaviour::RoomMovement::Instance.get();
    if (mover && mover->activeRoom <= kLastPlanetRoom) OnClickPlanet(mover->activeRoom + 1);
}

void PlanetBarSelectorManager::SwipeToPreviousRoom() {
    const auto* mover = CameraBehaviour::RoomMovement::Instance.get();
    if (!mover) return;
    const int previous = mover->activeRoom - 1;
    OnClickPlanet(previous > 0 ? previous : 0);
}

void PlanetBarSelectorManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) SwipeToNextRoom();
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) SwipeToPreviousRoom();
}
