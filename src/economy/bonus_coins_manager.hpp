#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"

class AdsController;

// The happy-monkey bonus's free uses per galaxy and their refill timer.
class BonusCoinsManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BonusCoinsManager, engine::Behaviour)
public:
    static constexpr int kDefaultMaxHappyMonkeyUses = 3;

    static inline engine::Ref<BonusCoinsManager> instance;

    float timeForBonus = 600;                             // seconds of the refill timer
    int maxHappyMonkeyUses = kDefaultMaxHappyMonkeyUses;  // uses after a refill
    int currentRemainingUses = 0;
    std::string currentGalaxyName = "Milky Way";
    float offlineTime = 0;
    engine::Ref<AdsController> adsController;
    // Raised when the uses are refilled.
    engine::Event<> HappyMonkeyActivated;

    // The editor value of the live manager, or the class default before one exists.
    static int MaxHappyMonkeyUses() {
        return instance ? instance->maxHappyMonkeyUses : kDefaultMaxHappyMonkeyUses;
    }

    int CurrentRemainingUses() const { return currentRemainingUses; }
    bool CanReclaimBonus() const { return currentRemainingUses > 0; }
    // The galaxy's refill timer in seconds; 0 before a galaxy has loaded.
    float RemainingTime() const;
    // The refill timer's share of timeForBonus, 0..1 (0 when timeForBonus is 0).
    float RemainingShare() const;
    void ReclaimBonusCoinsByTime();
    void ResetBonusTimer();

    void OnResumeGame();
    void OnStartGalaxyChange();
    void OnFinishLoadingData();

    void Awake() override;

private:
    void ApplyTimeAway(float seconds);
    engine::Task CountDownTimeCoroutine();
};
