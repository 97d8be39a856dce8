#include "economy/modifiers_control.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/game_data_manager.hpp"
#include "foundation/time_counter_manager.hpp"

ENGINE_METHODS(ModifiersControl)

namespace {
constexpr int kTheSafeId = 1;

int WholeSeconds(double s) {
    if (!(s > 0)) return 0;
    return s >= 2147483647.0 ? 2147483647 : static_cast<int>(s);
}
}  // namespace

float ModifiersControl::SecondsAway() {
    return TimeCounterManager::instance ? TimeCounterManager::instance->GetSecondsOffline() : 0.f;
}

std::optional<ModifiersControl::Absence> ModifiersControl::AbsenceId() {
    if (!GameDataManager::HasInstance()) return std::nullopt;
    GameDataManager& hub = GameDataManager::Instance();
    if (!hub.LoadedPathData) return std::nullopt;
    return Absence{hub.CurrentPathIndex, hub.PathData()->ExitPathTime.Ticks()};
}

int ModifiersControl::GetSecondsTheSafeWasActive() {
    if (!theSafe.exists) return 0;
    const double away = SecondsAway();
    const double d = theSafe.currentDuration;
    return WholeSeconds(d - away > 0 ? away : d);
}

int ModifiersControl::GetSecondsHappyMonkeyWasActive() {
    if (!happyMonkey.exists) return 0;
    const auto absence = AbsenceId();
    if (absence && happyMonkeyAbsence_ == absence) return happyMonkeySeconds_;
    const double away = SecondsAway();
    const double r = happyMonkey.currentRemainingTime;
    happyMonkey.currentRemainingTime = static_cast<float>(std::max(r - away, 0.0));
    happyMonkeySeconds_ = WholeSeconds(r - away > 0 ? away : r);
    happyMonkeyAbsence_ = absence;
    return happyMonkeySeconds_;
}

float ModifiersControl::GetMiracleOfLifeSpawnTime() const {
    const float ratio = miracleOfLife.exists ? miracleOfLife.currentSpawnRatio : 0.f;
    // The negated test also turns a NaN into the floor.
    return !(ratio >= kMinMiracleOfLifeSpawnTime) ? kMinMiracleOfLifeSpawnTime : ratio;
}

void ModifiersControl::ActivateEffect(int powerUpId, float duration) {
    if (powerUpId == kTheSafeId && theSafe.exists) theSafe.timeRemaining = duration;
}

void ModifiersControl::ReactivateTheSafePowerUp() {
    ActivateEffect(kTheSafeId, theSafe.currentDuration);
}
