/*
 * Runs a power-up's countdown in a one-second coroutine and copies the time left to the saved
 * entry, from which it can be resumed after an absence. Purchases, loading and resuming all go
 * through ActivateEffect, which adds time and restarts the coroutine. Because it adds,
 * OnGalaxyChange has to zero the old countdown before CheckIfItemIsStillActive brings in the next
 * galaxy's stored time.
 */
#include "economy/modifier_effect.hpp"

#include "economy/modifiers_control.hpp"
#include "engine/core/log.hpp"
#include "engine/core/task.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/string_extentions.hpp"
#include "foundation/time_counter_manager.hpp"

ENGINE_METHODS(ModifierEffect, ENGINE_M(ActivateEffectCoroutine))

namespace {
float SecondsAway() {
    return TimeCounterManager::instance ? TimeCounterManager::instance->GetSecondsOffline() : 0.f;
}
}  // namespace

Save::PowerUpItem* ModifierEffect::Entry() const {
    if (!referencedPowerUp || !GameDataManager::HasInstance()) return nullptr;
    GameDataManager& hub = GameDataManager::Instance();
    if (!hub.LoadedPathData) return nullptr;
    return hub.PathData()->ShopData().GetPowerUpItemById(referencedPowerUp->powerUpId);
}

void ModifierEffect::ActivateEffect(float time, float maxTime) {
    // Keeps a single countdown running; two at once would take two seconds off for each one that
    // passes.
    if (isItemActive)
        StopCoroutine("ActivateEffectCoroutine");
    else
        isItemActive = true;
    timeRemaining += time;
    if (Is(ModifiersControl::HappyMonkeyName)) {
        engine::Log::Info("Time For Double Coins Bonus");
        // With 28000 s left, buying 3600 s gives 31600, which is cut to 28800.
        if (timeRemaining > kHappyMonkeyMaxTime) timeRemaining = kHappyMonkeyMaxTime;
    }
    if (Save::PowerUpItem* entry = Entry()) entry->currentRemainingTime = timeRemaining;
    using Utility::StringExtentions::Colors;
    using Utility::StringExtentions::StringExtentions;
    engine::Log::Info(StringExtentions::SetColor(
        "Activate effect: " + (referencedPowerUp ? referencedPowerUp->itemName : std::string()) +
            ", remaining time: " + std::to_string(timeRemaining) +
            ", maxremaining: " + std::to_string(maxTime),
        Colors::blue));
    StartCoroutine("ActivateEffectCoroutine");
}

engine::Task ModifierEffect::ActivateEffectCoroutine() {
    while (timeRemaining > 0) {
        co_await engine::WaitForSeconds{1};
        // Stores the value from before the subtraction: a countdown from 3 writes 3, 2, 1.
        if (Save::PowerUpItem* entry = Entry()) entry->currentRemainingTime = timeRemaining;
        timeRemaining -= 1;
    }
    // Cleared before the reactivation below, so that an ActivateEffect call on this same effect
    // starts a new countdown without stopping the coroutine it is called from.
    isItemActive = false;
    if (reactivateTheSafe && ModifiersControl::instance)
        ModifiersControl::instance->ReactivateTheSafePowerUp();
}

void ModifierEffect::CheckIfItemIsStillActive() {
    Save::PowerUpItem* entry = Entry();
    if (!entry) return;
    // The "Happy Monkey" entry may already have lost this absence's time to an offline query, so
    // the value from before the absence is used; otherwise the time away would come off twice.
    const float r = Is(ModifiersControl::HappyMonkeyName) && ModifiersControl::instance
                        ? ModifiersControl::instance->HappyMonkeyRemainingBeforeAbsence(*entry)
                        : entry->currentRemainingTime;
    if (r <= 0) return;
    // 600 s stored and 200 s away restart the effect with 400 s; 700 s away would clear the entry
    // instead.
    const float left = r - SecondsAway();
    if (left > 0) {
        ActivateEffect(left);
        isItemActive = true;
    } else {
        entry->currentRemainingTime = 0;
    }
}

void ModifierEffect::OnGalaxyChange() {
    StopCoroutine("ActivateEffectCoroutine");
    isItemActive = false;
    timeRemaining = 0;
}

void ModifierEffect::OnResumeGame() {
    if (!countResumed || !(timeRemaining > 0)) return;
    const float left = timeRemaining - SecondsAway();
    if (left > 0) {
        isItemActive = true;
        timeRemaining = left;
        // The reduced time is already in timeRemaining, so zero is added; passing left here would
        // double it. The call is still needed to restart the coroutine and update the entry.
        ActivateEffect(0);
    } else {
        timeRemaining = 0;
    }
}
