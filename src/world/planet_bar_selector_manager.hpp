#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

// The planet bar's buttons. Until the bar is drawn there is no button to highlight; entering a
// planet already moves the game to that room.
class PlanetBarSelectorManager : public engine::Behaviour {
public:
    static inline engine::Ref<PlanetBarSelectorManager> Instance;

    void UpdatePlanetIcons(int /*newRoomIndex*/) {}
    // Moves to room `index` (camera and current room); a locked room is not entered, since no
    // rocket can be on its way to it yet.
    void OnClickPlanet(int index);

    void Awake() override { Instance = this; }
};
