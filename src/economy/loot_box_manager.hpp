#pragma once
#include <memory>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "foundation/data_assets/lootbox_so.hpp"

class AdsController;
class PathData;

// The galaxy's cycle of three treasure chests: each one's timer, its claim by video or for
// diamonds, and the daily restart of the cycle.
class LootBoxManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LootBoxManager, engine::Behaviour)
public:
    static constexpr int kDiamondsPrice = 3;
    static inline engine::Ref<LootBoxManager> instance;

    engine::Ref<AdsController> adsController;
    LootboxReward loot;
    std::shared_ptr<const LootboxSO> lootboxChestSO;
    bool canReclaimLootBox = false;
    float offlineTime = 0;
    int currentLootboxChestIndex = 0;
    std::string currentGalaxyName;
    std::string currentLootboxType = "Diamonds";
    bool sawLootboxAd = false;
    engine::Event<> LootboxChestClaimed;
    engine::Event<> LootboxChestTimeFinished;

    bool CanReclaimLootBox() const { return canReclaimLootBox; }
    int CurrentLootboxChestIndex() const { return currentLootboxChestIndex; }
    float RemainingTime() const;
    const std::string& CurrentLootboxType() const { return currentLootboxType; }
    bool SawLootboxAd() const { return sawLootboxAd; }
    void SetSawLootboxAd(bool saw) { sawLootboxAd = saw; }
    // The chest at an index of the list, clamped to it; null without chests.
    const LootboxReward* Chest(int index) const;
    // The remaining time's share of the current chest's wait, 0..1 (0 for a wait of 0).
    float RemainingShare() const;

    void ReclaimLootBoxByTime();
    void ReclaimLootBoxWithDiamonds();
    // Right after a chest's reward was drawn: the next chest and its timer.
    void UpdateLootboxChestIndex();

    void OnFinishLoadingData();
    void OnResumeGame();
    void OnStartGalaxyChange();

    void Awake() override;

private:
    PathData* Path() const;
    void CheckDates();
    void ResetLootboxChests();
    engine::Task CountDownTimeCoroutine();
};
