#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/sys/decimal.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/lootbox_so.hpp"

// The loot reward popup of the chests and the flying monkey: draws the reward, lets a video
// double it, and pays it when its animation reaches the exit.
class FlyingMonkeyPopUp : public engine::Behaviour {
    ENGINE_BEHAVIOUR(FlyingMonkeyPopUp, engine::Behaviour)
public:
    struct RewardStruct {
        RewardType type = RewardType::Diamond;
        engine::Decimal value;
        int rewardId = 0;
        bool OnlyAfterSixFlyingMonkeys = false;
    };

    static inline engine::Ref<FlyingMonkeyPopUp> Instance;

    engine::Ref<engine::Image> chestImage;
    engine::Ref<engine::Image> openChestImage;
    engine::Ref<engine::GameObject> animationParent;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardText;
    std::string diamonSprite = "hud/diamond";
    std::string firstLootboxChest = "hud/chest_1", secondLootboxChest = "hud/chest_2",
                thirdLootboxChest = "hud/chest_3";
    std::string openFirstLootboxChest = "hud/chest_1_open",
                openSecondLootboxChest = "hud/chest_2_open",
                openThirdLootboxChest = "hud/chest_3_open";
    int currentFlyingMonkeysCatched = 0;
    int currentLootboxesOpened = 0;
    RewardStruct currentReward;
    bool waitingAdResult = false;
    // The animation's parameters.
    bool canFinish = false;
    bool doubleOrNothing = false;
    // Seconds from the exit to the end of the reward animation.
    float exitSeconds = 0.6f;

    bool Showing() const;
    void ShowLootBoxReward();
    void OnClickButtonDuplicate();
    void DuplicateReward();
    void StopWaitingAdResult() { waitingAdResult = false; }
    // The collect button: plays the exit, which pays, then the end.
    void Collect();
    void OnStartExitAnimation();
    void OnFinishAnimation();
    void CallGenericEvent() {}

    void Awake() override { Instance = this; }
    void Start() override;

private:
    void SelectRewardForLootBox();
    void SetRewardsAssets();
    void GiveReward();
    engine::Task FinishAfterExit();
    engine::Task DiamondsAnimationCoroutine(int amount);
    bool paid_ = false;
};
