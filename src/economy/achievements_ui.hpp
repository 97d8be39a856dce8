#pragma once
#include <string>

#include "economy/achievement_manager.hpp"
#include "effects/particle_manager.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/sys/decimal.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/simple_object_pooler.hpp"
#include "localization/game.hpp"
#include "ui/generic_pop_up.hpp"

// One achievement's card: its title, the progress to the tier's goal, the prize and the claim.
class AchievementCard_UI : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AchievementCard_UI, engine::Behaviour)
public:
    static constexpr int kMaxParticles = 10;
    static constexpr float kParticleInterval = 0.2f;

    engine::Ref<engine::Image> claimButtonImage;
    engine::Ref<engine::Text> coinRewardText;
    engine::Ref<engine::Text> requiredMonkeysText;
    engine::Ref<engine::Image> slideImage;
    engine::Ref<engine::Image> coinImage;
    engine::Ref<engine::GameObject> notificationImage;
    engine::Ref<engine::Button> reclaimButton;
    engine::Ref<engine::GameObject> completeMissionObject;
    engine::Ref<engine::GameObject> numberText;
    std::string canClaimButtonSprite;
    std::string normalButtonSprite;
    std::string diamond = "hud/diamond";
    std::string grayCoinSprite;
    engine::Ref<engine::Text> monkeyName;  // the title
    engine::Ref<engine::RectTransform> spawnCoinPosition;

    AchievementSpecifications shownTier;
    engine::Decimal coinPrice;
    bool hasTier = false;

    void SetRewardAssets(const AchievementSpecifications& tier);
    void ClaimReward();
    void SetReclaimed();
    // The progress fill: full for a goal of nothing.
    static float Progress(const engine::Decimal& value, int goal);
    // Particles for a prize: one per started unit, at most kMaxParticles.
    static int ParticleCount(float prize);
    static engine::Decimal CoinPrize(float hoursOfCoins, const engine::Decimal& coinsPerSecond);
    static Localization::GameRowId TitleRow(AchievementKeys key);

private:
    void SpawnParticles(int amount, InGame::ParticleType type);
};

// The achievements window: one pooled card per listed achievement.
class Achievements_UI : public GenericPopUp {
    ENGINE_BEHAVIOUR(Achievements_UI, GenericPopUp)
public:
    engine::Ref<engine::Transform> requirementContainer;
    engine::Ref<Misc::Poolers::SimpleObjectPooler> PoolAchievementCard;
    float cardSpacing = 130;  // the cards stand this far apart, in list order from the top

    void UpdateCardsToShow();
    void AchieveentUpdateUI() { UpdateCardsToShow(); }
    void Awake() override;

private:
    engine::Connection languageChanged_;
};

// The badge of the achievements button: shown while some listed tier can be claimed.
class AchievementNotificationController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AchievementNotificationController, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> notificationImage;

    void AchievementStatusUpdate();
    void Awake() override;
};
