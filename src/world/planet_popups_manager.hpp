#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "world/locked_planet_pop_up.hpp"
#include "world/unlocked_planet_pop_up.hpp"

class PlanetBehaviour;
struct PlanetStructure;

// Opens either planet popup; opening one scales the unlocked-planet popup away. Without a
// manager in the scene nothing opens.
class PlanetPopupsManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlanetPopupsManager, engine::Behaviour)
public:
    static inline engine::Ref<PlanetPopupsManager> Instance;

    engine::Ref<LockedPlanetPopUp> lockedPlanetPopUp;
    engine::Ref<UnlockedPlanetPopUp> unlockedPlanetPopUp;
    engine::Ref<PopUpBehaviour> currentOpenPopUp;  // set at the first unlocked-planet opening

    static void OpenLockedPlanetPopUp(PlanetBehaviour& planet);
    static void OpenUnlockedPlanetPopUp(PlanetStructure& structure);
    static bool IsLockedPlanetPopUpActive();
    static void CloseLockedPlanetPopUp();
    // The planet button's action: the current room's planet popup, for an open room only (a
    // locked room's popup is the room mover's). A planet opens together with its room, so an
    // open room's planet not yet marked open is marked first; false when nothing opened.
    static bool OpenCurrentPlanetPopUp();

    void Awake() override { Instance = this; }
};
