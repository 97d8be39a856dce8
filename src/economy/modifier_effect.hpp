#pragma once
#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/core/task.hpp"
#include "foundation/data_assets/power_up_item_so.hpp"

namespace Save {
class PowerUpItem;
}

// One power-up's running effect: its countdown, kept in step with the galaxy's saved entry.
class ModifierEffect : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ModifierEffect, engine::Behaviour)
public:
    static constexpr float kHappyMonkeyMaxTime = 28800;  // 8 hours

    std::shared_ptr<const PowerUpItemSO> referencedPowerUp;
    bool isItemActive = false;
    float timeRemaining = 0;  // seconds
    bool reactivateTheSafe = false;
    bool countResumed = false;

    int powerUpId() const { return referencedPowerUp ? referencedPowerUp->powerUpId : 0; }
    bool Is(std::string_view name) const {
        return referencedPowerUp && referencedPowerUp->itemName == name;
    }
    // The current galaxy's entry of this power-up, or null (no galaxy loaded, no entry).
    Save::PowerUpItem* Entry() const;

    // Adds `time` seconds and (re)starts the countdown; `maxTime` is only logged.
    void ActivateEffect(float time, float maxTime = 0);
    // At a galaxy load: picks up the stored time left, less the time away.
    void CheckActiveModifiers() { CheckIfItemIsStillActive(); }
    void CheckIfItemIsStillActive();
    void OnGalaxyChange();
    void OnResumeGame();

private:
    engine::Task ActivateEffectCoroutine();
};

// The four effects carry no behaviour of their own; the names say which is which in a scene.
class HappyMonkeyEffect : public ModifierEffect {};
class MiracleOfLifeEffect : public ModifierEffect {};
class TheSafeEffect : public ModifierEffect {};
