#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "foundation/save/save_power_up_item.hpp"

class ModifierEffect;

// The scene's power-up effects and the queries other features ask of them, by power-up name.
class ModifiersControl : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ModifiersControl, engine::Behaviour)
public:
    static inline engine::Ref<ModifiersControl> instance;

    static constexpr std::string_view TheSafeName = "The Safe";
    static constexpr std::string_view MiracleOfLifeName = "Miracle Of Life";
    static constexpr std::string_view HappyMonkeyName = "Happy Monkey";
    static constexpr std::string_view Speedster = "Speedster";
    static constexpr int kTheSafeId = 1;

    std::vector<engine::Ref<ModifierEffect>> modifiersList;

    // The shortest spawn interval the incubator runs with: a missing or zero entry would
    // otherwise place a container every frame.
    static constexpr float kMinMiracleOfLifeSpawnTime = 3;

    bool IsHappyMonkeyActive() const { return IsActive(HappyMonkeyName); }
    bool IsTheMiracleOfLifeActive() const { return IsActive(MiracleOfLifeName); }
    bool IsTheSafeActive() const { return IsActive(TheSafeName); }
    bool IsSpeedsterActive() const { return IsActive(Speedster); }
    int GetHappyMonkeyRemainingTime() const { return RemainingTime(HappyMonkeyName); }
    int GetSpeedsterRemainingTime() const { return RemainingTime(Speedster); }
    // The happy bar's length: the last "Happy Monkey" duration times the bonus's uses.
    float GetHappyMonkeyMaxTime() const;
    // The entry's spawn interval, never below kMinMiracleOfLifeSpawnTime.
    float GetMiracleOfLifeSpawnTime() const;
    int GetMiracleOfLifeLevel() const {
        return GetPowerUpItemByName(MiracleOfLifeName).currentLevel;
    }
    bool HasActivatedTheSafe() const { return GetPowerUpItemByName(TheSafeName).currentLevel > 0; }

    // Whole seconds of the time away that "The Safe" covers.
    int GetSecondsTheSafeWasActive() const;
    // Whole seconds of the time away during which the effect ran; the time away comes off its
    // stored time left. For "Happy Monkey" it comes off once per absence, whoever asks first
    // (the shop's loading step or the offline payout): later askers for the same absence get
    // the same answer and change nothing.
    int GetSecondsHappyMonkeyWasActive() { return SecondsWasActive(HappyMonkeyName); }
    int GetSecondsMiracleOfLifeWasActive() { return SecondsWasActive(MiracleOfLifeName); }
    int GetSecondsSpeedsterWasActive() { return SecondsWasActive(Speedster); }
    // The stored "Happy Monkey" time left as it was before this absence's time away came off
    // (and the first call for an absence records it); the entry's value outside an absence.
    float HappyMonkeyRemainingBeforeAbsence(const Save::PowerUpItem& entry);

    void ActivateEffect(int powerUpId, float duration);
    void ReactivateTheSafePowerUp();
    void CheckForSpawnDecrease(int powerUpId);
    void OnGalaxyChange();
    void OnResumeGame();
    void CheckActiveModifiers();

    // The first effect of that name (or id), or null.
    ModifierEffect* Find(std::string_view name) const;
    ModifierEffect* FindById(int powerUpId) const;
    // The current galaxy's entry of that power-up; a fresh empty entry when there is none.
    Save::PowerUpItem GetPowerUpItemByName(std::string_view name) const;

    void Awake() override { instance = this; }

private:
    bool IsActive(std::string_view name) const;
    int RemainingTime(std::string_view name) const;
    int SecondsWasActive(std::string_view name);
    static float SecondsAway();
    // Which absence the time away belongs to: the galaxy and its exit stamp.
    using Absence = std::pair<int, std::int64_t>;
    static std::optional<Absence> AbsenceId();

    std::optional<Absence> happyMonkeyAbsence_;
    float happyMonkeyBefore_ = 0;
};
