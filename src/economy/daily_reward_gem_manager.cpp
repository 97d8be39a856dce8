/*
 * Pays a daily diamond reward when a save finishes loading, provided enough time has passed since
 * the stored check-in. The load event leads to the claim test, then to filling and opening the
 * window, and one second later to the window's OnTap. The window's OnExchanged event comes back as
 * SlotUsed, which stores the next day index and refills the window. The check-in time and the day
 * index live in the save record behind GameDataManager, so both are read and written through
 * accessors that cope with a missing record. The timer label is redrawn on each Update and has no
 * part in the claim.
 */
#include "economy/daily_reward_gem_manager.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/localize_text.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/tutorial/tutorial_manager.hpp"

ENGINE_METHODS(DailyRewardGemManager, ENGINE_M(GiveReward))

void DailyRewardGemManager::Awake() {
    instance = this;
    loaded_ = GameDataManager::OnFinishLoadingDataEvent.Subscribe(
        *this, [this] { OnFinishLoadingData(); });
}

void DailyRewardGemManager::Start() {
    // The window is wired after creation: hear its grants from the first frame on.
    if (DailyRewardGemUI* window = slot.get())
        exchanged_ =
            window->OnExchanged.Subscribe(*this, [this](DailyRewardGemUI& w) { SlotUsed(w); });
}

// Without a record the last check-in reads as now, so about 0 hours have passed and CanClaimReward
// neither pays nor resets.
engine::DateTime DailyRewardGemManager::LastCheckInTime() const {
    const auto& data = GameDataManager::Instance().DailyRewardExtraData;
    return data ? data->LastCheckInTime : engine::DateTime::Now();
}

void DailyRewardGemManager::SetLastCheckInTime(engine::DateTime time) {
    if (const auto& data = GameDataManager::Instance().DailyRewardExtraData)
        data->LastCheckInTime = time;
}

int DailyRewardGemManager::CurrentSaleID() const {
    const auto& data = GameDataManager::Instance().DailyRewardExtraData;
    const int stored = data ? data->CurrentDayOfReward : 0;
    // A damaged or foreign file may hold any number: never index the table with it.
    return stored >= 0 && stored < static_cast<int>(SaleProducts.size()) ? stored : 0;
}

void DailyRewardGemManager::SetCurrentSaleID(int value) {
    if (value < 0 || value >= static_cast<int>(SaleProducts.size())) value = 0;
    if (const auto& data = GameDataManager::Instance().DailyRewardExtraData)
        data->CurrentDayOfReward = value;
}

bool DailyRewardGemManager::CanNotify() const {
    const auto& data = GameDataManager::Instance().DailyRewardData;
    return data && data->CanShowDailyRewardNotification;
}

// The pointer leads into SaleProducts, so it must not be kept across a change of that list. An
// empty table gives null even for day 0, the index CurrentSaleID falls back on.
const DailyCost* DailyRewardGemManager::Cost(int day) const {
    if (day < 0 || day >= static_cast<int>(SaleProducts.size())) return nullptr;
    return &SaleProducts[static_cast<std::size_t>(day)];
}

std::string DailyRewardGemManager::FormatTimeLeft(engine::TimeSpan left) {
    auto part = [](int v) {
        char buf[16];
        // The sign is written apart from the number because "%02d" counts a minus as one of its
        // two places: -5 would print as "-5", not "-05".
        std::snprintf(buf, sizeof buf, v < 0 ? "-%02d" : "%02d", std::abs(v));
        return std::string(buf);
    };
    return part(left.Hours()) + ":" + part(left.Minutes()) + ":" + part(left.Seconds());
}

std::string DailyRewardGemManager::TimeLeft() const {
    return FormatTimeLeft(engine::TimeSpan::FromHours(kDayHours) -
                          (engine::DateTime::Now() - LastCheckInTime()));
}

void DailyRewardGemManager::OnFinishLoadingData() {
    if (CanClaimReward()) ShowPopUpAndGiveReward();
}

// This is more than a test: it raises the day counters or restarts the streak, so call it once per
// load. At 30 hours it counts a day and returns true; at 50 hours it zeroes the streak, returns to
// day 0, restarts the clock and pays nothing on this load.
bool DailyRewardGemManager::CanClaimReward() {
    GameDataManager& hub = GameDataManager::Instance();
    if (hub.DailyRewardData) hub.DailyRewardData->CanClaimReward = false;
    const engine::DateTime last = LastCheckInTime();
    const double hours = (engine::DateTime::Now() - last).TotalHours();
    engine::Log::Info("LastCheckin: " + last.ToString());
    engine::Log::Info("Total hours passed: " + std::to_string(hours));
    const bool tutorialDone = TutorialManager::Instance().finishedTutorialIndex() >= 0;
    auto& stats = hub.achievementsExtraData;
    // The reference makes this assignment store the new record in the hub, so the counts below are
    // kept there.
    if (!stats) stats = std::make_shared<AchievementsExtraData>();
    if (hours > kDayHours && hours < kBreakHours && tutorialDone) {
        if (hub.DailyRewardData) hub.DailyRewardData->CanClaimReward = true;
        ++stats->totalDaysPlayed;
        ++stats->totalDaysPlayeInARow;
        return true;
    }
    if (hours > kBreakHours && tutorialDone) {
        stats->totalDaysPlayeInARow = 0;
        ResetSales();
    }
    return false;
}

void DailyRewardGemManager::ResetSales() {
    SetCurrentSaleID(0);
    SetLastCheckInTime(engine::DateTime::Now());
    engine::Log::Info(gameObject().name() + " - ResetSales");
}

void DailyRewardGemManager::SetDailyRewardFutureData() {
    SetLastCheckInTime(engine::DateTime::Now());
}

void DailyRewardGemManager::SetStore() {
    DailyRewardGemUI* window = slot.get();
    if (!window) return;
    const int day = CurrentSaleID();
    const DailyCost* cost = Cost(day);
    const auto& data = GameDataManager::Instance().DailyRewardData;
    window->SetData(day, cost ? *cost : DailyCost{}, data && data->CanClaimReward);
    window->SetDailyReward(day);
}

void DailyRewardGemManager::ShowPopUpAndGiveReward() {
    // The window gets its day and cost before it is drawn and toggled open; the grant follows a
    // second later.
    SetStore();
    if (DailyRewardGemUI* window = slot.get()) window->DrawData();
    if (GenericPopUpHandler* handler = dailyRewardPopUp.get()) handler->Toggle();
    Invoke("GiveReward", 1);
}

void DailyRewardGemManager::GiveReward() {
    if (DailyRewardGemUI* window = slot.get()) window->OnTap();
    // The next 24 hours run from the grant, not from the load that found the reward due.
    SetLastCheckInTime(engine::DateTime::Now());
}

void DailyRewardGemManager::SlotUsed(DailyRewardGemUI& window) {
    // The window's day is the number of the day just granted, or 0 once a week was completed.
    SetCurrentSaleID(window.DailyDay);
    // SetStore reads the day back from the record, so it has to follow the write. A DailyDay of 3
    // is stored as 3 and selects the fourth entry of the zero-based table.
    SetStore();
}

void DailyRewardGemManager::DrawTimer() {
    if (engine::Text* label = TimeLeftLabel.get())
        label->SetText(Localization::LocalizeText::GetTextOnRow(
                           Localization::GameRowId::DOUBLECOINS_TOOLTIP_02) +
                       " " + TimeLeft());
}

void DailyRewardGemManager::Update() {
    DrawTimer();
}
