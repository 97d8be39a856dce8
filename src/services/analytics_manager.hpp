#pragma once
#include <functional>
#include <map>
#include <string>

// Named analytics events with their parameters. Events go to the sink when one is set, and
// nowhere otherwise.
class AnalyticsManager {
public:
    using Parameters = std::map<std::string, std::string>;
    using Sink = std::function<void(const std::string& name, const Parameters& parameters)>;

    static void SetSink(Sink sink);
    static bool HasSink();

    static void StartGameHour();
    // "Unlock_Monkey_" and the order with at least two digits.
    static void NewMonkeyUnlockedEvent(int ID);
    static void PiggyBankData(int timesUsed, int timesDuplicated);
    static void FlyingMonkeyData(int timesAppear, int timesSeenAd);
    static void RouletteData(int timesAppear, int timesSeenAd);
    // "Final_Room_Data": the roulette unlocked a collectible; the galaxy's count after it.
    static void FinalRoomUnlockedObjects(const std::string& galaxyName, int objectsUnlocked);
    // "Lootbox_Data": a treasure chest's reward was taken, doubled by a video or not.
    static void LootboxClaimedReward(const std::string& lootboxType, bool sawAd);
    static void DailyRewardClaimed(int dayRewardClaimed);

    // The cross-promotion's events, each with the game's name where it has one.
    static void ShowCrossPromo(const std::string& gameName);
    static void ClickCrossPromo(const std::string& gameName);
    static void ShowBannersPromo();
    static void ClickBannerPromo(const std::string& gameName);

private:
    static void Send(const std::string& name, const Parameters& parameters);
};
