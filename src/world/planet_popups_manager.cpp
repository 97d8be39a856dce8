#include "world/planet_popups_manager.hpp"

#include "engine/core/log.hpp"
#include "world/locked_planet_pop_up.hpp"
#include "world/planet_behaviour.hpp"

void PlanetPopupsManager::OpenLockedPlanetPopUp(PlanetBehaviour& planet) {
    engine::Log::Info("Locked planet popup of " + planet.structure.name + " is not available");
}

void PlanetPopupsManager::OpenUnlockedPlanetPopUp(PlanetStructure& structure) {
    engine::Log::Info("Unlocked planet popup of " + structure.name + " is not available");
}

bool PlanetPopupsManager::IsLockedPlanetPopUpActive() {
    return LockedPlanetPopUp::Showing();
}
