#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "foundation/data_assets/planet_so.hpp"
#include "foundation/save/save_planet.hpp"

// What rockets, popups and the rooms manager read and change of a planet at run time.
struct PlanetStructure {
    std::vector<Save::Monkey> monkeysRequiredForUnlock;  // the definition's request list
    int phase = 0;                                       // set by the unlocked-planet popup
    std::string name;
    int maxRequieredMonkeyAmount = 0;
    int currentRequieredMonkeyAmount = 0;  // monkeys delivered from this planet, capped
    // The planet's record. A fresh one, with nothing queued, until the planet is bound to a
    // galaxy, so no reader needs to test for it.
    std::shared_ptr<Save::Planet> saveReference = std::make_shared<Save::Planet>();

    // The record's list itself: what was given towards the unlock, one entry per order.
    std::vector<Save::Monkey>& monkeysProvidedForUnlock() {
        return saveReference->lockedMonkeysProvided;
    }
    void UpdateMonkeysProvided(int order);
    bool IsMonkeyRequestFulfilled(int order) const;
    // One more monkey delivered from this planet, up to the cap; the record keeps a copy.
    void CountDeliveredMonkey();
};

// The planet of a room: its definition, its record and whether it is open.
class PlanetBehaviour : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlanetBehaviour, engine::Behaviour)
public:
    PlanetStructure structure;
    bool isUnlocked = false;
    // Null for a planet object without a definition: such a room opens no locked-planet popup.
    std::shared_ptr<const PlanetSO> assignedPlanet;

    // Binds the definition and the record (null: the structure keeps its fresh record).
    void Init(std::shared_ptr<const PlanetSO> definition, std::shared_ptr<Save::Planet> record);
    void ShowPopUp();
    void Unlock();
};
