#pragma once
#include <memory>

#include "engine/core/behaviour.hpp"
#include "foundation/save/save_planet.hpp"

// What rockets, popups and the rooms manager read and change of a planet at run time.
struct PlanetStructure {
    // The planet's record: a fresh one, with nothing queued, until planets are bound to a galaxy.
    std::shared_ptr<Save::Planet> saveReference = std::make_shared<Save::Planet>();
};

// The planet of a room. Its popups come with the planet popups; until then there is none to show.
class PlanetBehaviour : public engine::Behaviour {
public:
    PlanetStructure structure;
    bool isUnlocked = false;

    void ShowPopUp() {}
};
