#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

// The planet bar's buttons. Until the bar's buttons and its swipe are drawn and read, the left
// and right arrow keys stand in for the swipe: right moves to the next room, left to the one
// before (the final room is left from anywhere, as there is no final-room camera yet).
class PlanetBarSelectorManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlanetBarSelectorManager, engine::Behaviour)
public:
    static inline engine::Ref<PlanetBarSelectorManager> Instance;
    static constexpr int kLastPlanetRoom = 2;  // the rooms a swipe leaves to the right from

    bool isMovingCamera = false;

    void UpdatePlanetIcons(int /*newRoomIndex*/) {}
    // Enters room `index`; a locked room only while a rocket of the planet before it waits or
    // flies.
    void OnClickPlanet(int index);
    void SwipeToNextRoom();
    void SwipeToPreviousRoom();

    void Awake() override { Instance = this; }
    void Update() override;
};
