#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sys/decimal.hpp"
#include "foundation/data_assets/achievement_so.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/singleton.hpp"

class AchievementData;

// Keeps the current tier of each of the twelve achievements, re-evaluates them against their
// counters every frame once the first load is done, and marks tiers claimed.
class AchievementManager : public Misc::Singletons::Singleton<AchievementManager> {
    ENGINE_BEHAVIOUR(AchievementManager, Misc::Singletons::Singleton<AchievementManager>)
public:
    using Asset = std::shared_ptr<const AchievementSO>;

    // Counter values by key, refreshed every frame.
    std::array<engine::Decimal, kAchievementKeysCount> playerNumbers{};
    // The current tier of each listed achievement, in key order.
    std::vector<AchievementSpecifications> achievementToShow;
    // The ladders by key (the asset fields of the editor); a missing one lists nothing.
    std::array<Asset, kAchievementKeysCount> achievements{};
    bool firstLoad = false;

    Asset& Achievement(AchievementKeys key) { return achievements[static_cast<std::size_t>(key)]; }

    // The key's text: its name, followed by "_" and the galaxy's path index when per galaxy.
    static std::string AchievementKeyToString(AchievementKeys key, int pathIndex);
    std::string AchievementKeyToString(AchievementKeys key) const;

    void LoadAchievements();
    engine::Decimal ReturnPlayerValue(AchievementKeys key) const;
    // Tier `index` of the key's ladder, fresh as authored; none past the last tier.
    std::optional<AchievementSpecifications> ReturnAchievement(AchievementKeys key,
                                                               int index) const;
    // Whether it marked the tier claimed (only an unlocked tier is).
    bool TakeAchievement(const AchievementSpecifications& tier);
    void UpdateUI();
    // Any listed tier unlocked: what the badges show.
    bool AnyUnlocked() const;
    // The one per-frame step: counters, unlock flags, the status message.
    void Evaluate();

    void OnFinishLoadingData();
    void Awake() override;
    void Update() override;

private:
    // The posted record, built once so the per-frame message allocates nothing.
    std::optional<Misc::NotificationCenter::Notification> statusUpdate_;
    std::array<std::string, kAchievementKeysCount> keyStrings_{};
};
