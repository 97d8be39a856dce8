/*
 * Turns a notification key into its message text by using the enum's integer value as an index
 * into a fixed table of names.
 */
#include "foundation/notification_keys.hpp"

#include <array>

namespace Save {

std::string_view ToString(NotificationKeys key) {
    // Entry i must be the name of the member with value i, so a new key needs its name at the same
    // position and a higher count. A forgotten last name would still compile and give an empty
    // text.
    static constexpr std::array<std::string_view, kNotificationKeysCount> kNames = {
        "AchievementStatusUpdate",
        "AchieveentUpdateUI",
        "NewMonkeyUnlocked",
        "SpecialMonkeyFusion",
        "RocketArrived",
        "OnPlanetUnlocked",
        "BabyMonkeyMakerPurchased",
        "PlayFXEvent",
        "OnNextTutorialEvent",
        "OnMonkeyProvided",
        "UnlockedPlanetPopupInit",
        "FullPlanetEvent",
        "OnMonkeyTap",
        "RocketFinishQueue",
        "GoldUpdated",
        "OnFinishLoadingData",
        "OnStartGalaxyChange",
        "ShowRoulette",
        "OnResumeGame",
        "MissionReclaimed",
        "MissionFinished",
        "BabyMonkeyCreated",
        "TrophyMonkeyContainerCreated",
        "LanguageChanged",
        "MonkeyPurchased",
        "DotcomFinishedTutorial",
        "OnUpgrade",
        "ClearedMonkeyStoreNotifications",
        "UpdateUpgradeNotification",
        "RoomChanged",
    };
    const int i = static_cast<int>(key);
    // Checked before the cast to an unsigned index, where -1 would become a huge number.
    if (i < 0 || i >= kNotificationKeysCount) return {};
    return kNames[static_cast<std::size_t>(i)];
}

}  // namespace Save
