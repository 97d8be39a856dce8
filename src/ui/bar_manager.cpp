/*
 * Tells where rockets leave and arrive, updates the badges of waiting rockets and slides the bar
 * into place. The planet number selects both the stations and the badge entries: an unknown one
 * falls back to a default station but changes no badge. Sliding the bar also depends on the
 * current room.
 */
#include "ui/bar_manager.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "world/room.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(BarManager, ENGINE_M(MovePlanetBar), ENGINE_M(OpenPlumvalePage),
               ENGINE_M(CheckIfBarIsAvailable), ENGINE_M(ShowCantFuseMonkeysBar))

namespace {
constexpr const char* kPlumvalePage = "http://plumvale.example/";

// Gives null both for an index outside the list and for an empty reference, so callers need a
// single test.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(i)].get();
}
}  // namespace

engine::Transform* BarManager::InitialRocketStation(int currentPlanet) const {
    switch (currentPlanet) {
        case 1:
            return moonRocketStation.get();
        case 2:
            return robotRocketStation.get();
        case 3:
            return finalRocketStation.get();
        default:
            return earthRocketStation.get();
    }
}

// Each end is the start of the next planet: planet 1 goes from the moon station to the robot
// station. Planet 3 starts and ends at the final one.
engine::Transform* BarManager::EndRocketStation(int currentPlanet) const {
    switch (currentPlanet) {
        case 0:
            return moonRocketStation.get();
        case 1:
            return robotRocketStation.get();
        default:
            return finalRocketStation.get();
    }
}

void BarManager::UpdateBarQueue(int planetIndex, int countQueueRockets) {
    // Text and background are looked up separately, so one still updates when the other is
    // missing. A count of 0 writes "0" and hides the background.
    if (engine::Text* text = At(queuedRocketsTexts, planetIndex))
        text->SetText(std::to_string(countQueueRockets));
    if (engine::GameObject* background = At(queuedRocketsBackgrounds, planetIndex))
        background->SetActive(countQueueRockets > 0);
}

void BarManager::MovePlanetBar() {
    if (isBeingShown) return;
    RoomsManager* rooms = RoomsManager::HasInstance() ? &RoomsManager::Instance() : nullptr;
    Room* room = rooms ? rooms->currentRoom.get() : nullptr;
    // Without a current room, its highest monkey or the bar itself, the bar stays where it is.
    if (!room || !room->unlockedMaxMonkeyOrder() || !planetBar) return;
    engine::Tween::AnchorPosY(*planetBar, normalYPosition, 1);
    engine::Log::Info("MOVE TO: " + std::to_string(normalYPosition));
}

void BarManager::OpenPlumvalePage() {
    engine::Log::Info(std::string("BarManager: no link opener on this platform yet, ") +
                      kPlumvalePage + " was not opened");
}
