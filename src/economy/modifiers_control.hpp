#pragma once
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

// The power-up effects and the queries other features ask of them. "The Safe", "Happy Monkey"
// and "Miracle Of Life" are held so far, each with the values of its saved entry and of its
// running effect; an effect that does not exist answers zero and false everywhere.
class ModifiersControl : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ModifiersControl, engine::Behaviour)
public:
    static inline engine::Ref<ModifiersControl> instance;

    struct Effect {
        bool exists = false;
        int currentLevel = 0;
        float currentDuration = 0;       // the entry's duration at its level, seconds
        float currentRemainingTime = 0;  // the entry's stored time left, seconds
        float timeRemaining = 0;         // the running effect's time left, seconds
        float currentSpawnRatio = 0;     // the entry's spawn interval ("Miracle Of Life")
    };
    Effect theSafe;
    Effect happyMonkey;
    Effect miracleOfLife;

    // The shortest spawn interval the incubator runs with: a missing or zero entry would
    // otherwise place a container every frame.
    static constexpr float kMinMiracleOfLifeSpawnTime = 3;

    bool IsHappyMonkeyActive() const { return IsRunning(happyMonkey); }
    bool IsTheSafeActive() const { return IsRunning(theSafe); }
    bool HasActivatedTheSafe() const { return theSafe.exists && theSafe.currentLevel > 0; }
    int GetMiracleOfLifeLevel() const {
        return miracleOfLife.exists ? miracleOfLife.currentLevel : 0;
    }
    // The entry's spawn interval, never below kMinMiracleOfLifeSpawnTime.
    float GetMiracleOfLifeSpawnTime() const;

    // Whole seconds of the time away that "The Safe" covers.
    int GetSecondsTheSafeWasActive();
    // Whole seconds of the time away during which "Happy Monkey" ran. The time away is taken
    // off the stored remaining time once per absence: every later caller for the same absence
    // (the shop's reload step, a second payout) gets the same seconds and changes nothing.
    int GetSecondsHappyMonkeyWasActive();
    void ReactivateTheSafePowerUp();
    void ActivateEffect(int powerUpId, float duration);

    void Awake() override { instance = this; }

private:
    static bool IsRunning(const Effect& e) {
        return e.exists && engine::Mathf::SaturatingCast<std::int64_t>(e.timeRemaining) > 0;
    }
    static float SecondsAway();
    // Which absence the time away belongs to: the galaxy and its exit stamp.
    using Absence = std::pair<int, std::int64_t>;
    static std::optional<Absence> AbsenceId();

    std::optional<Absence> happyMonkeyAbsence_;
    int happyMonkeySeconds_ = 0;
};
