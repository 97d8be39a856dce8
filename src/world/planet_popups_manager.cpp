/*
 * Opens, closes and queries the two planet popups through static calls that look up the scene's
 * manager themselves. A missing manager or popup gives a warning when opening, and false or no
 * action elsewhere. Callers choose the popup by the planet's state; OpenCurrentPlanetPopUp goes
 * through the rooms manager instead.
 */
#include "world/planet_popups_manager.hpp"

#include "engine/core/log.hpp"
#include "world/locked_planet_pop_up.hpp"
#include "world/planet_behaviour.hpp"
#include "world/room.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(PlanetPopupsManager)

void PlanetPopupsManager::OpenLockedPlanetPopUp(PlanetBehaviour& planet) {
    PlanetPopupsManager* self = Instance.get();
    LockedPlanetPopUp* popup = self ? self->lockedPlanetPopUp.get() : nullptr;
    if (!popup) {
        engine::Log::Warning("Locked planet popup of " + planet.structure.name +
                             " is not available");
        return;
    }
    // Only the unlocked-planet popup is ever stored here, so this does not disable a locked popup
    // that is already showing.
    if (PopUpBehaviour* open = self->currentOpenPopUp.get()) open->Disable();
    popup->InitPopUp(planet);
}

void PlanetPopupsManager::OpenUnlockedPlanetPopUp(PlanetStructure& structure) {
    PlanetPopupsManager* self = Instance.get();
    UnlockedPlanetPopUp* popup = self ? self->unlockedPlanetPopUp.get() : nullptr;
    if (!popup) {
        engine::Log::Warning("Unlocked planet popup of " + structure.name + " is not available");
        return;
    }
    if (PopUpBehaviour* open = self->currentOpenPopUp.get()) open->Disable();
    // Remembered so that the next opening of either popup can disable it first.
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

bool PlanetPopupsManager::OpenCurrentPlanetPopUp() {
    if (!RoomsManager::HasInstance()) return false;
    RoomsManager& rooms = RoomsManager::Instance();
    Room* room = rooms.currentRoom.get();
    PlanetBehaviour* planet = room ? room->referencedPlanet.get() : nullptr;
    if (!planet || !room->isUnlocked() || IsLockedPlanetPopUpActive()) return false;
    // Must come before the popup opens, since a planet still marked locked would lead ShowPopUp to
    // the locked one.
    if (!planet->isUnlocked) planet->Unlock();
    rooms.OpenPlanetPopUp();
    return true;
}
