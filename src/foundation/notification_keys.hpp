#pragma once
#include <string_view>

namespace Save {

// The names of the notification center's messages; a handler method has exactly the member's
// name (the spellings are the messages' own).
enum class NotificationKeys : int {
    AchievementStatusUpdate = 0,
    AchieveentUpdateUI = 1,
    NewMonkeyUnlocked = 2,
    SpecialMonkeyFusion = 3,
    RocketArrived = 4,
    OnPlanetUnlocked = 5,
    BabyMonkeyMakerPurchased = 6,
    PlayFXEvent = 7,
    OnNextTutorialEvent = 8,
    OnMonkeyProvided = 9,
    UnlockedPlanetPopupInit = 10,
    FullPlanetEvent = 11,
    OnMonkeyTap = 12,
    RocketFinishQueue = 13,
    GoldUpdated = 14,
    OnFinishLoadingData = 15,
    OnStartGalaxyChange = 16,
    ShowRoulette = 17,
    OnResumeGame = 18,
    MissionReclaimed = 19,
    MissionFinished = 20,
    BabyMonkeyCreated = 21,
    TrophyMonkeyContainerCreated = 22,
    LanguageChanged = 23,
    MonkeyPurchased = 24,
    DotcomFinishedTutorial = 25,
    OnUpgrade = 26,
    ClearedMonkeyStoreNotifications = 27,
    UpdateUpgradeNotification = 28,
    RoomChanged = 29,
};

inline constexpr int kNotificationKeysCount = 30;

// The member's name, the text every poster and observer uses; empty for a value out of range.
std::string_view ToString(NotificationKeys key);

}  // namespace Save
