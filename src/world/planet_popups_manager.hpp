#pragma once

class PlanetBehaviour;
struct PlanetStructure;

// Opens and closes the planet popups. Until they exist nothing opens: a request is logged and
// nothing shows.
class PlanetPopupsManager {
public:
    static void OpenLockedPlanetPopUp(PlanetBehaviour& planet);
    static void OpenUnlockedPlanetPopUp(PlanetStructure& structure);
    static bool IsLockedPlanetPopUpActive();
    static void CloseLockedPlanetPopUp() {}
};
