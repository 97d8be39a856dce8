#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

class PlanetBehaviour;
struct PlanetStructure;

// The locked-planet popup: what opening the next planet asks for, and the launch that unlocks
// it. Until the popup exists it never shows.
class LockedPlanetPopUp : public engine::Behaviour {
public:
    static inline engine::Ref<LockedPlanetPopUp> Instance;
    bool IsPopUpActive() const { return false; }
    void Awake() override { Instance = this; }
};

// Opens and closes the planet popups. Until they exist nothing opens: a request is logged and
// nothing shows.
class PlanetPopupsManager {
public:
    static void OpenLockedPlanetPopUp(PlanetBehaviour& planet);
    static void OpenUnlockedPlanetPopUp(PlanetStructure& structure);
    static bool IsLockedPlanetPopUpActive() { return false; }
    static void CloseLockedPlanetPopUp() {}
};
