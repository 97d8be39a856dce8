#pragma once
#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "foundation/data_assets/daily_reward_so.hpp"

class DailyRewardStructure;
class DailyRewardUI;
class MissionsData;
namespace Save {
class MonkeyForDailyMission;
}

// The loaded galaxy's timed mission: counting created monkeys, the claims of its requirements
// (coins) and of its final prize (diamonds), its countdown, and its replacement by a new mission
// drawn from the templates.
class DailyRewardManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DailyRewardManager, engine::Behaviour)
public:
    using Template = std::shared_ptr<const DailyRewardSO>;
    static inline engine::Ref<DailyRewardManager> instance;

    engine::Ref<DailyRewardUI> rewardUI;
    Template firstDailyMission;
    std::vector<Template> availableRewards;
    bool canReclaimReward = false;
    float offlineTime = 0;
    ::MissionsData* MissionsData = nullptr;  // the loaded galaxy's record

    float RemainingTime() const;
    bool CanReclaimReward() const { return canReclaimReward; }
    DailyRewardStructure* CurrentDailyReward() const;

    void ResetReward();
    void SelectReward();
    void CheckAllMissions();
    // Some requirement is complete and unclaimed.
    bool HasAnActiveMission() const;
    int SubMissionsCompleted() const;
    // Whether it paid (an already claimed or unknown requirement pays nothing).
    bool ClaimMonkeyReward(int monkeyOrder);
    void ReclaimReward();
    void CheckForMonkeyMission(int monkeyOrder);
    Save::MonkeyForDailyMission* Requirement(int monkeyOrder) const;

    void OnFinishLoadingData();
    void OnResumeGame();
    void OnStartGalaxyChange();
    void Awake() override;

private:
    engine::Task CountDownTimeCoroutine();
    void StartCountDown();
    void StopCountDown();
    void BuildRows();
    void ClearRows();
    engine::Connection monkeyCreated_;
};
