#include "world/planet_popups_manager.hpp"

#include "engine/core/log.hpp"
#include "world/locked_planet_pop_up.hpp"
#include "world/planet_behaviour.hpp"

ENGINE_METHODS(PlanetPopupsManager)

void PlanetPopupsManager::OpenLockedPlanetPopUp(PlanetBehaviour& planet) {
    PlanetPopupsManager* self = Instance.get();
    LockedPlanetPopUp* popup = self ? self->lockedPlanetPopUp.get() : nullptr;
    if (!popup) {
        engine::Log::Warning("No locked planet popup to show " + planet.structure.name);
        return;
    }
    if (PopUpBehaviour* open = self->currentOpenPopUp.get()) open->Disable();
    popup->InitPopUp(planet);
}

void PlanetPopupsManager::OpenUnlockedPlanetPopUp(PlanetStructure& structure) {
    PlanetPopupsManager* self = Instance.get();
    UnlockedPlanetPopUp* popup = self ? self->unlockedPlanetPopUp.get() : nullptr;
    if (!popup) {
        engine::Log::Warning("No unlocked planet popup to show " + structure.name);
        return;
    }
    if (PopUpBehaviour* open = self->currentOpenPopUp.get()) open->Disable();
    self->currentOpenPopUp = popup;
    popup->InitPopUp(structure);
}

bool PlanetPopupsManager::IsLockedPlanetPopUpActive() {
    const PlanetPopupsManager* self = Instance.get();
    const LockedPlanetPopUp* popup = self ? self->lockedPlanetPopUp.get() : nullptr;
    return popup && popup->IsPopUpActive();
}

void PlanetPopupsManager::CloseLockedPlanetPopUp() {
    PlanetPopupsManager* self = Instance.get();
    if (LockedPlanetPopUp* popup = self ? self->lockedPlanetPopUp.get() : nullptr)
        popup->ClosePopUp();
}
