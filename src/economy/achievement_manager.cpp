/*
 * Turns saved tier indexes and game counters into the list of current achievement tiers. The
 * loading-finished notification leads to LoadAchievements, which refills achievementToShow from
 * the stored indexes; from then on Update refreshes the counters, sets the unlocked flags and
 * posts a status message. Claiming moves the stored index up by one, reloads the list and tells
 * the windows to refresh after a delay. Observers read the list directly, so the flags are set
 * before the message is posted.
 */
#include "economy/achievement_manager.hpp"

#include "engine/core/log.hpp"
#include "foundation/game_data_manager.hpp"

ENGINE_METHODS(AchievementManager, ENGINE_M(OnFinishLoadingData), ENGINE_M(UpdateUI))

void AchievementManager::Awake() {
    // Becomes the instance at its first lookup.
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnFinishLoadingData);
}

std::string AchievementManager::AchievementKeyToString(AchievementKeys key, int pathIndex) {
    std::string text(AchievementKeyName(key));
    if (IsPerGalaxy(key)) text += "_" + std::to_string(pathIndex);
    return text;
}

std::string AchievementManager::AchievementKeyToString(AchievementKeys key) const {
    return AchievementKeyToString(key, GameDataManager::Instance().CurrentPathIndex);
}

void AchievementManager::OnFinishLoadingData() {
    LoadAchievements();
}

// Hands out a copy, since the ladder is shared and const while each listed tier needs its own type
// and unlocked flag. The title belongs to the whole ladder and is filled in here. An index equal
// to the tier count gives none, which is how a finished ladder leaves the list.
std::optional<AchievementSpecifications> AchievementManager::ReturnAchievement(AchievementKeys key,
                                                                               int index) const {
    const std::size_t k = static_cast<std::size_t>(key);
    if (k >= achievements.size() || !achievements[k] || index < 0) return std::nullopt;
    const auto& tiers = achievements[k]->AchievementSpecifications;
    if (static_cast<std::size_t>(index) >= tiers.size()) return std::nullopt;
    AchievementSpecifications tier = tiers[static_cast<std::size_t>(index)];
    tier.title_LocalizeID = achievements[k]->title_LocalizeID;
    tier.type = key;
    return tier;
}

void AchievementManager::LoadAchievements() {
    achievementToShow.clear();
    GameDataManager& hub = GameDataManager::Instance();
    ::AchievementData& data = hub.AchievementData();
    for (int i = 0; i < kAchievementKeysCount; ++i) {
        const auto key = static_cast<AchievementKeys>(i);
        std::string text = AchievementKeyToString(key, hub.CurrentPathIndex);
        int index = 0;
        // A key not stored yet starts at tier 0 and is written at once, so the achievement data
        // has an entry for it from then on.
        if (const int* stored = data.indexes.TryGet(text))
            index = *stored;
        else
            data.indexes.Set(text, 0);
        if (auto tier = ReturnAchievement(key, index))
            achievementToShow.push_back(std::move(*tier));
        keyStrings_[static_cast<std::size_t>(i)] = std::move(text);
    }
    // Update waits for this flag, because the counters are read through the loaded galaxy's data.
    firstLoad = true;
}

engine::Decimal AchievementManager::ReturnPlayerValue(AchievementKeys key) const {
    GameDataManager& hub = GameDataManager::Instance();
    switch (key) {
        case AchievementKeys::L_MonkeyEvolutions:
            return static_cast<std::int64_t>(
                hub.PathData()->MonkeysData().UnlockedMonkeys().monkeyReferences.size());
        case AchievementKeys::L_IncubatorMonkeys:
            return hub.MonkeyExtraData().TotalMonkeysBornFromIncubator();
        case AchievementKeys::L_MonkeyMerges:
            return hub.MonkeyExtraData().TotalMonkeysMerged();
        case AchievementKeys::L_StoreMonkeys:
            return hub.MonkeyExtraData().TotalMonkeysBought();
        case AchievementKeys::L_TapsToMonkeys:
            return hub.MonkeyExtraData().TotalMonkeyTaps();
        case AchievementKeys::W_DiscoveredGalaxies:
            return static_cast<std::int64_t>(hub.PathsData().size());
        case AchievementKeys::L_TapsToIncubator:
            return hub.MonkeyExtraData().TotalSpawnerTaps();
        case AchievementKeys::L_SpaceshipsSent:
            return hub.PathData()->RocketsData().SentRockets;
        case AchievementKeys::W_DaysPlayed:
            return hub.achievementsExtraData ? hub.achievementsExtraData->totalDaysPlayed : 0;
        case AchievementKeys::W_DaysPlayedInRow:
            return hub.achievementsExtraData ? hub.achievementsExtraData->totalDaysPlayeInARow : 0;
        case AchievementKeys::L_TreasuresOpended:
            return hub.PathExtraData().totalTreasuresOpened;
        case AchievementKeys::L_FlyingMonkeysTapped:
            return hub.PathExtraData().totalFlyingMonkeyTapped;
    }
    return 0;
}

// With three tiers, claiming index 2 stores 3 and the achievement is no longer listed. The
// argument may refer into achievementToShow, which LoadAchievements clears, so it must not be read
// after that call.
bool AchievementManager::TakeAchievement(const AchievementSpecifications& tier) {
    if (!tier.unlocked) return false;
    ::AchievementData& data = GameDataManager::Instance().AchievementData();
    const std::string text = AchievementKeyToString(tier.type);
    const int* stored = data.indexes.TryGet(text);
    data.indexes.Set(text, (stored ? *stored : 0) + 1);
    LoadAchievements();
    // The list already holds the next tier here; the delay leaves the claimed card on screen for
    // 2.5 seconds before the windows are told to redraw.
    Invoke("UpdateUI", 2.5f);
    return true;
}

void AchievementManager::UpdateUI() {
    Misc::NotificationCenter::Instance().PostNotification(
        this, Save::NotificationKeys::AchieveentUpdateUI);
}

bool AchievementManager::AnyUnlocked() const {
    for (const auto& tier : achievementToShow)
        if (tier.unlocked) return true;
    return false;
}

void AchievementManager::Evaluate() {
    for (int i = 0; i < kAchievementKeysCount; ++i)
        playerNumbers[static_cast<std::size_t>(i)] =
            ReturnPlayerValue(static_cast<AchievementKeys>(i));
    // Needs the counters refreshed above. The goal is inclusive, so a goal of 50 unlocks at
    // exactly 50, and the flag is recomputed both ways: a counter that falls locks the tier again.
    for (auto& tier : achievementToShow)
        tier.unlocked =
            engine::Decimal(tier.number) <= playerNumbers[static_cast<std::size_t>(tier.type)];
    if (!statusUpdate_)
        statusUpdate_.emplace(
            this, std::string(Save::ToString(Save::NotificationKeys::AchievementStatusUpdate)));
    Misc::NotificationCenter::Instance().PostNotification(*statusUpdate_);
}

void AchievementManager::Update() {
    if (firstLoad) Evaluate();
}
