#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/platform/analytics.hpp"

// The game's analytics events, one operation per event. Each goes to the platform's analytics
// service (fire and forget). The tutorial funnel keeps its progress in four key-value flags of
// the device, so wiping the save file does not restart it.
class AnalyticsManager {
public:
    // Every event with its parameter values as text, for tests that watch one feature's events.
    using Parameters = std::map<std::string, std::string>;
    using Sink = std::function<void(const std::string& name, const Parameters& parameters)>;
    static void SetSink(Sink sink);

    // The tutorial has just moved to this step (0 when a tutorial part has ended).
    static void TutorialGameEvent(int TutorialID);
    // "Unlock_Monkey_" and the order with at least two digits.
    static void NewMonkeyUnlockedEvent(int ID);
    static void PiggyBankData(int timesUsed, int timesDuplicated);
    static void FlyingMonkeyData(int timesAppear, int timesAdSeen);
    static void RouletteData(int timesAppear, int timesAdSeen);
    // "Final_Room_Data": the roulette unlocked a collectible; the galaxy's count after it.
    static void FinalRoomUnlockedObjects(const std::string& galaxyName, int objectsUnlocked);
    static void PurchasedGalaxies(const std::string& galaxyName);
    // The hour of the local clock.
    static void StartGameHour();
    static void DailyRewardClaimed(int dayRewardClaimed);
    // "Lootbox_Data": a treasure chest's reward was taken, doubled by a video or not.
    static void LootboxClaimedReward(const std::string& lootboxType, bool sawAd);

    // Kept for the service's session reports; the game sends none of them.
    static void CloseGame(double sessionPlaytime, double totalPlaytime,
                          const std::string& lastUnlockedMonkey, int lastUnlockedMonkeyCounter);
    static void InitializeGame(double inactiveTime, double totalPlaytime,
                               const std::string& lastUnlockedMonkey,
                               int lastUnlockedMonkeyCounter);
    static void ResumeGame(double inactiveTime, double totalPlaytime,
                           const std::string& lastUnlockedMonkey, int lastUnlockedMonkeyCounter);
    static void UseLootBox(double timeSeparation);
    static void DoubleCoinsData(int rewardIndex);
    static void SendEvent(const std::string& name);

    // The funnel's tables: tutorial step -> event suffix, per phase.
    static const std::map<int, std::string> FirstTutorialPairs;
    static const std::map<int, std::string> SecondTutorialPairs;
    static const std::map<int, std::string> ThirdTutorialPairs;

private:
    static void Send(const std::string& name, const engine::AnalyticsParameters& parameters);
};

// The cross-promotion's events.
struct CustomAnaliticsEvents {
    static void ShowCrossPromo(const std::string& gameName);
    static void ClickCrossPromo(const std::string& gameName);
    static void ShowBannersPromo();
    static void ClickBannerPromo(const std::string& gameName);
};
