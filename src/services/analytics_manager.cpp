#include "services/analytics_manager.hpp"

#include <string>

#include "engine/sys/date_time.hpp"

namespace {
AnalyticsManager::Sink& CurrentSink() {
    static AnalyticsManager::Sink sink;
    return sink;
}
}  // namespace

void AnalyticsManager::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

bool AnalyticsManager::HasSink() {
    return static_cast<bool>(CurrentSink());
}

void AnalyticsManager::Send(const std::string& name, const Parameters& parameters) {
    if (auto& sink = CurrentSink()) sink(name, parameters);
}

void AnalyticsManager::StartGameHour() {
    if (!HasSink()) return;
    Send("StartGameHour", {{"hour", std::to_string(engine::DateTime::Now().Hour())}});
}

void AnalyticsManager::PiggyBankData(int timesUsed, int timesDuplicated) {
    Send("PiggyBankData", {{"timesUsed", std::to_string(timesUsed)},
                           {"timesDuplicated", std::to_string(timesDuplicated)}});
}

void AnalyticsManager::FlyingMonkeyData(int timesAppear, int timesSeenAd) {
    Send("FlyingMonkeyData", {{"timesAppear", std::to_string(timesAppear)},
                              {"timesSeenAd", std::to_string(timesSeenAd)}});
}

void AnalyticsManager::RouletteData(int timesAppear, int timesSeenAd) {
    Send("RouletteData", {{"timesAppear", std::to_string(timesAppear)},
                          {"timesSeenAd", std::to_string(timesSeenAd)}});
}

void AnalyticsManager::FinalRoomUnlockedObjects(const std::string& galaxyName,
                                                int objectsUnlocked) {
    Send("Final_Room_Data",
         {{"galaxy_name", galaxyName}, {"objects_unlocked", std::to_string(objectsUnlocked)}});
}

void AnalyticsManager::NewMonkeyUnlockedEvent(int ID) {
    const std::string digits = std::to_string(ID);
    Send("Unlock_Monkey_" + (ID >= 0 && ID < 10 ? "0" + digits : digits), {});
}

void AnalyticsManager::DailyRewardClaimed(int dayRewardClaimed) {
    Send("Daily_Reward_Claimed", {{"day_claimed", std::to_string(dayRewardClaimed)}});
}

void AnalyticsManager::LootboxClaimedReward(const std::string& lootboxType, bool sawAd) {
    Send("Lootbox_Data", {{"lootbox_type", lootboxType}, {"sawAd", sawAd ? "true" : "false"}});
}

void AnalyticsManager::ShowCrossPromo(const std::string& gameName) {
    Send("Cross Promo Show", {{"Game Name", gameName}});
}

void AnalyticsManager::ClickCrossPromo(const std::string& gameName) {
    Send("Cross Promo Click", {{"Game Name", gameName}});
}

void AnalyticsManager::ShowBannersPromo() {
    Send("Banners Promo Show", {});
}

void AnalyticsManager::ClickBannerPromo(const std::string& gameName) {
    Send("Banner Promo Click", {{"Game Name", gameName}});
}
