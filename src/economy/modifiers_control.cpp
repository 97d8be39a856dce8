/*
 * Answers questions about the power-up effects and passes galaxy and resume events on to them.
 * Questions about running effects read their live countdown, while levels, durations and spawn
 * intervals come from the loaded galaxy's saved entry. The offline queries work out how much of
 * the time away an effect covered. SecondsWasActive also writes the reduced time back, so apart
 * from "Happy Monkey" a second call for the same absence subtracts again.
 */
#include "economy/modifiers_control.hpp"

#include <algorithm>
#include <cmath>

#include "economy/bonus_coins_manager.hpp"
#include "economy/modifier_effect.hpp"
#include "engine/core/math.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/time_counter_manager.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(ModifiersControl)

namespace {
// The negated test sends NaN, zero and negative values to 0. Large values stop at the biggest int,
// since converting a double outside int's range is undefined; 59.9 becomes 59.
int WholeSeconds(double s) {
    if (!(s > 0)) return 0;
    return s >= 2147483647.0 ? 2147483647 : static_cast<int>(s);
}
}  // namespace

float ModifiersControl::SecondsAway() {
    return TimeCounterManager::instance ? TimeCounterManager::instance->GetSecondsOffline() : 0.f;
}

// Empty while no galaxy is loaded; HappyMonkeyRemainingBeforeAbsence then returns the entry's own
// value and records nothing.
std::optional<ModifiersControl::Absence> ModifiersControl::AbsenceId() {
    if (!GameDataManager::HasInstance()) return std::nullopt;
    GameDataManager& hub = GameDataManager::Instance();
    if (!hub.LoadedPathData) return std::nullopt;
    return Absence{hub.CurrentPathIndex, hub.PathData()->ExitPathTime.Ticks()};
}

ModifierEffect* ModifiersControl::Find(std::string_view name) const {
    for (const auto& e : modifiersList)
        if (e && e->Is(name)) return e.get();
    return nullptr;
}

ModifierEffect* ModifiersControl::FindById(int powerUpId) const {
    for (const auto& e : modifiersList)
        if (e && e->referencedPowerUp && e->powerUpId() == powerUpId) return e.get();
    return nullptr;
}

Save::PowerUpItem ModifiersControl::GetPowerUpItemByName(std::string_view name) const {
    if (const ModifierEffect* e = Find(name))
        if (const Save::PowerUpItem* entry = e->Entry()) return *entry;
    return {};
}

bool ModifiersControl::IsActive(std::string_view name) const {
    const ModifierEffect* e = Find(name);
    // Tests whole seconds, in keeping with RemainingTime.
    return e && engine::Mathf::SaturatingCast<std::int64_t>(e->timeRemaining) > 0;
}

int ModifiersControl::RemainingTime(std::string_view name) const {
    const ModifierEffect* e = Find(name);
    return e ? WholeSeconds(e->timeRemaining) : 0;
}

float ModifiersControl::GetHappyMonkeyMaxTime() const {
    const ModifierEffect* e = Find(HappyMonkeyName);
    // A result of 0 means the effect, its asset or its durations are missing, so a caller must not
    // divide by it unchecked. Otherwise a last duration of 3600 and 8 uses would give 28800.
    if (!e || !e->referencedPowerUp || e->referencedPowerUp->itemDurations.empty()) return 0;
    return static_cast<float>(e->referencedPowerUp->itemDurations.back()) *
           static_cast<float>(BonusCoinsManager::MaxHappyMonkeyUses());
}

float ModifiersControl::GetMiracleOfLifeSpawnTime() const {
    const float ratio = GetPowerUpItemByName(MiracleOfLifeName).currentSpawnRatio;
    // The negated test also turns a NaN into the floor.
    return !(ratio >= kMinMiracleOfLifeSpawnTime) ? kMinMiracleOfLifeSpawnTime : ratio;
}

int ModifiersControl::GetSecondsTheSafeWasActive() const {
    const ModifierEffect* e = Find(TheSafeName);
    if (!e) return 0;
    const double away = SecondsAway();
    const double d = GetPowerUpItemByName(TheSafeName).currentDuration;
    // Compares with the full saved duration, not the time left, and changes nothing: a duration of
    // 600 s gives 200 for 200 s away and 600 for 900 s away.
    return WholeSeconds(d - away > 0 ? away : d);
}

float ModifiersControl::HappyMonkeyRemainingBeforeAbsence(const Save::PowerUpItem& entry) {
    const auto absence = AbsenceId();
    if (!absence) return entry.currentRemainingTime;
    // An empty optional differs from a filled one, so the first call records too. A later galaxy
    // or exit stamp replaces the record, which is why this has to run before the entry is reduced.
    if (happyMonkeyAbsence_ != absence) {
        happyMonkeyAbsence_ = absence;
        happyMonkeyBefore_ = entry.currentRemainingTime;
    }
    return happyMonkeyBefore_;
}

int ModifiersControl::SecondsWasActive(std::string_view name) {
    ModifierEffect* e = Find(name);
    Save::PowerUpItem* entry = e ? e->Entry() : nullptr;
    if (!entry) return 0;
    const double away = SecondsAway();
    // Must be read before the entry is overwritten below. With 500 s left and 200 s away, 300 is
    // stored and 200 returned; with 900 s away, 0 is stored and 500 returned. For "Happy Monkey" a
    // repeat starts from the same recorded 500 and so stores 300 again.
    const double r = name == HappyMonkeyName ? HappyMonkeyRemainingBeforeAbsence(*entry)
                                             : entry->currentRemainingTime;
    entry->currentRemainingTime = static_cast<float>(std::max(r - away, 0.0));
    return WholeSeconds(r - away > 0 ? away : r);
}

void ModifiersControl::ActivateEffect(int powerUpId, float duration) {
    if (ModifierEffect* e = FindById(powerUpId)) e->ActivateEffect(duration);
}

// Adds one full saved duration to "The Safe", found by its fixed id; without an effect or entry
// nothing happens.
void ModifiersControl::ReactivateTheSafePowerUp() {
    ModifierEffect* e = FindById(kTheSafeId);
    const Save::PowerUpItem* entry = e ? e->Entry() : nullptr;
    if (entry) e->ActivateEffect(static_cast<float>(entry->currentDuration));
}

// Does nothing for power-ups other than "Miracle Of Life". The interval is read from the saved
// entry, so a purchase has to update that entry before calling this.
void ModifiersControl::CheckForSpawnDecrease(int powerUpId) {
    const ModifierEffect* e = FindById(powerUpId);
    if (e && e->Is(MiracleOfLifeName) && RoomsManager::HasInstance())
        RoomsManager::Instance().UpdateRoomsSpawnRatio(GetMiracleOfLifeSpawnTime());
}

void ModifiersControl::OnGalaxyChange() {
    for (const auto& e : modifiersList)
        if (e) e->OnGalaxyChange();
}

void ModifiersControl::OnResumeGame() {
    for (const auto& e : modifiersList)
        if (e) e->OnResumeGame();
}

void ModifiersControl::CheckActiveModifiers() {
    for (const auto& e : modifiersList)
        if (e) e->CheckActiveModifiers();
}
