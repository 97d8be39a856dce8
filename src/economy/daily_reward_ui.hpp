#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/simple_object_pooler.hpp"
#include "ui/generic_pop_up.hpp"

namespace Save {
class MonkeyForDailyMission;
}

// One requirement of the mission window: the monkey asked for, the count, the coin prize and
// its claim button.
class DailyRewardRequirement : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DailyRewardRequirement, engine::Behaviour)
public:
    engine::Ref<engine::Image> claimButtonImage;
    engine::Ref<engine::Text> coinRewardText;
    engine::Ref<engine::Text> requiredMonkeysText;
    engine::Ref<engine::Image> slideImage;  // progress fill
    engine::Ref<engine::Image> coinImage;
    engine::Ref<engine::Image> monkeyImage;
    engine::Ref<engine::GameObject> notificationImage;
    engine::Ref<engine::Text> monkeyAmount;
    engine::Ref<engine::Button> reclaimButton;
    engine::Ref<engine::GameObject> completeMissionObject;
    engine::Ref<engine::GameObject> numberText;
    std::string canClaimButtonSprite;
    std::string normalButtonSprite;
    std::string unknownMonkeySprite;
    std::string grayCoinSprite;
    engine::Ref<engine::Text> monkeyName;
    engine::Ref<engine::RectTransform> spawnCoinPosition;

    int ID() const { return id; }
    int MonkeyOrder() const { return monkeyOrder; }

    void SetRewardAssets(int id, int reward, int monkeyOrder, int required, int current,
                         bool isComplete, bool hasClaimedReward);
    void UpdateAssets(const Save::MonkeyForDailyMission& requirement);
    void SetReclaimed();
    void SetMonkeyName();
    void SetMonkeyNameCalledbyEvent() { SetMonkeyName(); }
    void DeactivateCompleteObject();
    void ClaimReward();
    // The fill for `current` of `required`: full for a requirement of nothing.
    static float Progress(int current, int required);

    void Awake() override;
    void OnDestroy() override;

private:
    void SetCountAndFill(int current, int required);
    void SetClaimable();
    int id = 0;
    int monkeyOrder = 0;
    int required_ = 0;
    engine::Connection languageChanged_;
};

// The mission window: the time left, the final prize with its claim, the stars of claimed
// requirements and the pooled rows.
class DailyRewardUI : public GenericPopUp {
    ENGINE_BEHAVIOUR(DailyRewardUI, GenericPopUp)
public:
    engine::Ref<engine::Text> remainingTimeText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::GameObject> claimRewardButton;
    engine::Ref<engine::Transform> requirementContainer;
    engine::Ref<engine::GameObject> rewardAnimationButton;
    engine::Ref<engine::Text> animationTextReward;
    engine::Ref<Misc::Poolers::SimpleObjectPooler> PoolRequirementMission;
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::vector<engine::Ref<DailyRewardRequirement>> rewardsRequirimentList;
    std::array<float, 3> lastShowedTime{-1, -1, -1};
    std::array<float, 3> currentTimespan{0, 0, 0};
    float rowSpacing = 160;  // the rows stand this far apart, the first at the container

    void InitUI();
    void SetMonkeyRequirementsObjects();
    void ResetElements();
    void UpdateRewardRequirements(const Save::MonkeyForDailyMission& requirement);
    void SetStars();
    void EnableButtonAnimation();
    // "{hh}:{mm}:{ss}" of the seconds left, whole days left out.
    static std::string FormatTime(float seconds);

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void DelayedInit() { InitUI(); }
    void HideAnimationButton();
    void RefreshLayout();
    void ShowClaimButton();
    engine::Connection popupStart_;
};

// The badge of the mission button: shown while a requirement or the final prize can be claimed.
class DailyRewardNotificationController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DailyRewardNotificationController, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> notificationImage;

    void Refresh();
    void OnFinishLoadingData();
    void MissionReclaimed() { Refresh(); }
    void MissionFinished() { Refresh(); }
    void Awake() override;
    void Start() override { Refresh(); }
};
