/*
 * Turns calls from the game into named events for the engine's analytics service. Both classes end
 * in Deliver, which also hands a text copy of the event to the sink when one is set. The sink is
 * the only state held in memory. The tutorial funnel differs from the other events: it reads and
 * writes device flags, so what a step sends depends on the phases closed before it.
 */
#include "services/analytics_manager.hpp"

#include <array>
#include <string>

#include "engine/core/prefs.hpp"
#include "engine/sys/date_time.hpp"

namespace {

// Built on the first call, so code that runs during static initialization can already use it. It
// starts empty, which means no one is listening.
AnalyticsManager::Sink& CurrentSink() {
    static AnalyticsManager::Sink sink;
    return sink;
}

// The platform call comes first and does not depend on the sink. The text copy is built only when
// a sink is set, so normal play does not pay for the conversion.
void Deliver(const std::string& name, const engine::AnalyticsParameters& parameters) {
    if (parameters.empty())
        engine::Analytics::CustomEvent(name);
    else
        engine::Analytics::CustomEvent(name, parameters);
    if (auto& sink = CurrentSink()) {
        AnalyticsManager::Parameters text;
        for (const auto& [key, value] : parameters) text[key] = engine::AnalyticsValueText(value);
        sink(name, text);
    }
}

// One stage of the tutorial funnel. The phase counts as closed once its flag key exists, whatever
// value it holds, and closingStep is the step that creates it.
struct FunnelPhase {
    const char* flag;
    const std::map<int, std::string>* pairs;
    int closingStep;
};

// Has no table: this phase is a single event, sent once.
constexpr const char* kFourthPhase = "TutorialBrask_FourthPhase";

}  // namespace

// The suffixes run from 01 to 25 across the three tables, while step numbers repeat between them:
// step 2 is "01", "17" or "22" depending on the open phase. A step's meaning therefore comes from
// the phase, not from its number alone.
const std::map<int, std::string> AnalyticsManager::FirstTutorialPairs = {
    {2, "01"},  {3, "02"},  {9, "03"},  {10, "04"}, {11, "05"}, {12, "06"}, {13, "07"}, {14, "08"},
    {15, "09"}, {16, "10"}, {17, "11"}, {0, "12"},  {18, "13"}, {19, "14"}, {20, "15"}, {21, "16"}};
const std::map<int, std::string> AnalyticsManager::SecondTutorialPairs = {
    {2, "17"}, {3, "18"}, {4, "19"}, {0, "20"}};
const std::map<int, std::string> AnalyticsManager::ThirdTutorialPairs = {
    {0, "21"}, {2, "22"}, {3, "23"}, {4, "24"}, {5, "25"}};

// Replaces the previous sink; an empty function turns the copying off.
void AnalyticsManager::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

void AnalyticsManager::Send(const std::string& name,
                            const engine::AnalyticsParameters& parameters) {
    Deliver(name, parameters);
}

// Finds the first phase whose flag is missing and handles the step there alone. For example, step
// 21 sends "TutorialEvent_16" and closes phase one; a following 0 sends 20 and closes phase two;
// another 0 sends 21 in phase three. The order of the array is thus the order of the funnel.
void AnalyticsManager::TutorialGameEvent(int TutorialID) {
    const std::array<FunnelPhase, 3> phases = {{
        {"TutorialBrask_FirstPhase", &FirstTutorialPairs, 21},
        {"TutorialBrask_SecondPhase", &SecondTutorialPairs, 0},
        {"TutorialBrask_ThirdPhase", &ThirdTutorialPairs, 5},
    }};
    for (const FunnelPhase& phase : phases) {
        if (engine::Prefs::HasKey(phase.flag)) continue;
        // A step missing from the table, such as 4 in phase one, sends nothing. A step repeated
        // while its phase is open is sent again.
        if (const auto it = phase.pairs->find(TutorialID); it != phase.pairs->end())
            Send("TutorialEvent_" + it->second, {});
        if (TutorialID == phase.closingStep) engine::Prefs::SetInt(phase.flag, 1);
        // Stops here even when the phase has just closed, so one call never counts in two phases.
        return;
    }
    // Reached once the three earlier flags exist. The next call sends event 26 whatever its step,
    // and later calls send nothing.
    if (engine::Prefs::HasKey(kFourthPhase)) return;
    Send("TutorialEvent_26", {});
    engine::Prefs::SetInt(kFourthPhase, 1);
}

// 7 gives "Unlock_Monkey_07" and 12 gives "Unlock_Monkey_12"; a negative number is written as it
// is, without padding.
void AnalyticsManager::NewMonkeyUnlockedEvent(int ID) {
    const std::string digits = std::to_string(ID);
    Send("Unlock_Monkey_" + (ID >= 0 && ID < 10 ? "0" + digits : digits), {});
}

void AnalyticsManager::PiggyBankData(int timesUsed, int timesDuplicated) {
    Send("Piggy_Bank_Data", {{"times_used", timesUsed}, {"times_duplicated", timesDuplicated}});
}

void AnalyticsManager::FlyingMonkeyData(int timesAppear, int timesAdSeen) {
    Send("Flying_Monkey_Data", {{"times_appear", timesAppear}, {"times_seen_ad", timesAdSeen}});
}

void AnalyticsManager::RouletteData(int timesAppear, int timesAdSeen) {
    Send("Roulette_Data", {{"times_appear", timesAppear}, {"times_seen_ad", timesAdSeen}});
}

void AnalyticsManager::FinalRoomUnlockedObjects(const std::string& galaxyName,
                                                int objectsUnlocked) {
    Send("Final_Room_Data", {{"galaxy_name", galaxyName}, {"objects_unlocked", objectsUnlocked}});
}

void AnalyticsManager::PurchasedGalaxies(const std::string& galaxyName) {
    Send("Purchased_Galaxies", {{"galaxy_name", galaxyName}});
}

void AnalyticsManager::StartGameHour() {
    Send("Start_Game_Hour", {{"start_game_hour", engine::DateTime::Now().Hour()}});
}

void AnalyticsManager::DailyRewardClaimed(int dayRewardClaimed) {
    Send("Daily_Reward_Claimed", {{"day_claimed", dayRewardClaimed}});
}

void AnalyticsManager::LootboxClaimedReward(const std::string& lootboxType, bool sawAd) {
    Send("Lootbox_Data", {{"lootbox_type", lootboxType}, {"sawAd", sawAd}});
}

void AnalyticsManager::CloseGame(double sessionPlaytime, double totalPlaytime,
                                 const std::string& lastUnlockedMonkey,
                                 int lastUnlockedMonkeyCounter) {
    Send("Close Game", {{"sesion_playtime", sessionPlaytime},
                        {"total_playtime", totalPlaytime},
                        {"last_unlocked_monkey", lastUnlockedMonkey},
                        {"last_unlocked_monkey_counter", lastUnlockedMonkeyCounter}});
}

void AnalyticsManager::InitializeGame(double inactiveTime, double totalPlaytime,
                                      const std::string& lastUnlockedMonkey,
                                      int lastUnlockedMonkeyCounter) {
    Send("Initialize Game", {{"inactive_time", inactiveTime},
                             {"total_playtime", totalPlaytime},
                             {"last_unlocked_monkey", lastUnlockedMonkey},
                             {"last_unlocked_monakey_counter", lastUnlockedMonkeyCounter}});
}

void AnalyticsManager::ResumeGame(double inactiveTime, double totalPlaytime,
                                  const std::string& lastUnlockedMonkey,
                                  int lastUnlockedMonkeyCounter) {
    Send("Resume Game", {{"inactive_time", inactiveTime},
                         {"total_playtime", totalPlaytime},
                         {"last_unlocked_monkey", lastUnlockedMonkey},
                         {"last_unlocked_monakey_counter", lastUnlockedMonkeyCounter}});
}

void AnalyticsManager::UseLootBox(double timeSeparation) {
    Send("Use LootBox", {{"time_separation", timeSeparation}});
}

void AnalyticsManager::DoubleCoinsData(int rewardIndex) {
    Send("Double_Coins_Data", {{"reward_index", rewardIndex}});
}

// The name goes out unchanged and without parameters.
void AnalyticsManager::SendEvent(const std::string& name) {
    Send(name, {});
}

// This and the three events below call Deliver directly, because Send is private to
// AnalyticsManager; the sink still sees them.
void CustomAnaliticsEvents::ShowCrossPromo(const std::string& gameName) {
    Deliver("Cross Promo Show", {{"Game Name", gameName}});
}

void CustomAnaliticsEvents::ClickCrossPromo(const std::string& gameName) {
    Deliver("Cross Promo Click", {{"Game Name", gameName}});
}

void CustomAnaliticsEvents::ShowBannersPromo() {
    Deliver("Banners Promo Show", {});
}

void CustomAnaliticsEvents::ClickBannerPromo(const std::string& gameName) {
    Deliver("Banner Promo Click", {{"Game Name", gameName}});
}
