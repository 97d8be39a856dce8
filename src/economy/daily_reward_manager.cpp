/*
 * Keeps one timed mission going for the loaded galaxy and replaces it when it is claimed or runs
 * out. Loading either resumes the saved mission or draws one; created monkeys then raise its
 * counts, claims mark its requirements, and ReclaimReward pays the final prize and draws the next.
 * Progress and remaining time are written straight into the MissionsData record owned by the
 * galaxy's path data, which OnFinishLoadingData must set first. The flag canReclaimReward is
 * derived from the claims and has to be recomputed before the window is refreshed.
 */
#include "economy/daily_reward_manager.hpp"

#include <algorithm>

#include "economy/daily_reward_ui.hpp"
#include "effects/effect_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/missions_data.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save_manager.hpp"
#include "foundation/time_counter_manager.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/game_manager.hpp"
#include "world/monkey_manager.hpp"

ENGINE_METHODS(DailyRewardManager, ENGINE_M(OnFinishLoadingData), ENGINE_M(OnResumeGame),
               ENGINE_M(OnStartGalaxyChange), ENGINE_M(ReclaimReward),
               ENGINE_M(CountDownTimeCoroutine))

using Misc::NotificationCenter;
using Save::NotificationKeys;

void DailyRewardManager::Awake() {
    instance = this;
    auto& center = NotificationCenter::Instance();
    center.AddObserver(this, NotificationKeys::OnStartGalaxyChange);
    center.AddObserver(this, NotificationKeys::OnFinishLoadingData);
    center.AddObserver(this, NotificationKeys::OnResumeGame);
}

float DailyRewardManager::RemainingTime() const {
    return MissionsData ? MissionsData->MissionsRemainingTime : 0.f;
}

DailyRewardStructure* DailyRewardManager::CurrentDailyReward() const {
    return MissionsData ? MissionsData->CurrentMission.get() : nullptr;
}

// The pointer belongs to the current mission and must not be used after ResetReward drops it. If
// two requirements share an order, the first one is returned.
Save::MonkeyForDailyMission* DailyRewardManager::Requirement(int monkeyOrder) const {
    const DailyRewardStructure* mission = CurrentDailyReward();
    if (!mission) return nullptr;
    for (const auto& m : mission->requiredMonkeys)
        if (m && m->monkeyOrder == monkeyOrder) return m.get();
    return nullptr;
}

void DailyRewardManager::StartCountDown() {
    // Stopping first keeps a single countdown alive; two at once would take two seconds off for
    // each second passed.
    StopCoroutine("CountDownTimeCoroutine");
    StartCoroutine("CountDownTimeCoroutine");
}

void DailyRewardManager::StopCountDown() {
    StopCoroutine("CountDownTimeCoroutine");
}

void DailyRewardManager::BuildRows() {
    if (DailyRewardUI* ui = rewardUI.get()) ui->SetMonkeyRequirementsObjects();
}

void DailyRewardManager::ClearRows() {
    if (DailyRewardUI* ui = rewardUI.get()) ui->ResetElements();
}

void DailyRewardManager::OnFinishLoadingData() {
    engine::Log::Info("On Finish LOADING DATA, SET MISSION DATA");
    GameDataManager& hub = GameDataManager::Instance();
    MissionsData = &hub.PathData()->MissionsData();
    offlineTime =
        TimeCounterManager::instance ? TimeCounterManager::instance->GetSecondsOffline() : 0.f;
    // With 3600 seconds left, 4000 offline gives -400 and a new mission is drawn, while 600
    // offline lets the saved one go on with 3000.
    if (MissionsData->MissionsRemainingTime - offlineTime <= 0 || !MissionsData->CurrentMission) {
        ResetReward();
    } else {
        // Until the first-mission flag is saved the time stands still, matching the wait at the
        // start of CountDownTimeCoroutine.
        if (Misc::SaveManager::Instance().LoadHasDoneFirstMission())
            MissionsData->MissionsRemainingTime -= offlineTime;
        // Rows are appended, so the list must be empty here; OnStartGalaxyChange empties it when a
        // galaxy is left. CheckAllMissions comes before InitUI because the claim button follows
        // canReclaimReward.
        BuildRows();
        CheckAllMissions();
        if (DailyRewardUI* ui = rewardUI.get()) ui->InitUI();
        StartCountDown();
    }
    // Subscribed after the rooms re-created the saved monkeys: those do not count.
    monkeyCreated_ = MonkeyManager::Instance().MonkeyCreated.Subscribe(
        *this, [this](int order) { CheckForMonkeyMission(order); });
}

// The old rows go before SelectReward builds new ones, otherwise both missions would be listed and
// the new rows would start further down.
void DailyRewardManager::ResetReward() {
    if (MissionsData) MissionsData->CurrentMission.reset();
    StopCountDown();
    ClearRows();
    SelectReward();
}

void DailyRewardManager::SelectReward() {
    engine::Log::Info("CALL SELECT REWARD");
    if (!MissionsData) return;
    const int count = static_cast<int>(availableRewards.size());
    // The upper bound is exclusive, so a draw from 4 templates gives 0 to 3; -1 marks an empty
    // pool.
    const int drawn = count > 0 ? engine::Random::Range(0, count) : -1;
    Template chosen;
    // Before the tutorial is finished the first mission is used without saving the flag, so its
    // countdown waits until ReclaimReward saves it. Afterwards the flag is saved here and the time
    // runs at once.
    if (TutorialManager::Instance().finishedTutorialIndex() < 0) {
        chosen = firstDailyMission;
    } else {
        Misc::SaveManager::Instance().SaveHasDoneFirstMission();
        // An empty pool falls back on the first mission rather than reading past the list.
        chosen = drawn >= 0 ? availableRewards[static_cast<std::size_t>(drawn)] : firstDailyMission;
    }
    if (!chosen) {
        engine::Log::Error("No mission template to draw from");
        return;
    }
    // Templates are shared and constant, so the mission gets its own copies of the requirements to
    // count and mark.
    auto mission = std::make_shared<DailyRewardStructure>();
    mission->id = chosen->id;
    mission->diamondsReward = chosen->diamondsReward;
    mission->timeToComplete = chosen->timeToComplete;
    const auto& galaxy = GameDataManager::Instance().CurrentGalaxyData;
    // Templates number monkeys as if the galaxy began at order 1. If the galaxy's lowest order is
    // 11, the offset is 10 and a template's order 3 becomes 13.
    const int offset = (galaxy ? galaxy->minMonkeyOrder : 1) - 1;
    for (const Save::MonkeyForDailyMission& m : chosen->requiredMonkeys) {
        auto copy = std::make_shared<Save::MonkeyForDailyMission>(m);
        copy->monkeyOrder = m.monkeyOrder + offset;
        mission->requiredMonkeys.push_back(std::move(copy));
    }
    MissionsData->CurrentMission = mission;
    MissionsData->MissionsRemainingTime = mission->timeToComplete;
    CheckAllMissions();
    BuildRows();
    if (DailyRewardUI* ui = rewardUI.get()) ui->InitUI();
    StartCountDown();
}

// Claims decide, not counts: with two of three requirements claimed the final prize stays locked,
// even if the third is already complete.
void DailyRewardManager::CheckAllMissions() {
    const DailyRewardStructure* mission = CurrentDailyReward();
    canReclaimReward = true;
    if (!mission) return;
    for (const auto& m : mission->requiredMonkeys)
        if (m && !m->hasClaimedReward) canReclaimReward = false;
}

bool DailyRewardManager::HasAnActiveMission() const {
    const DailyRewardStructure* mission = CurrentDailyReward();
    if (!mission) return false;
    return std::any_of(mission->requiredMonkeys.begin(), mission->requiredMonkeys.end(),
                       [](const auto& m) { return m && m->IsComplete() && !m->hasClaimedReward; });
}

int DailyRewardManager::SubMissionsCompleted() const {
    const DailyRewardStructure* mission = CurrentDailyReward();
    if (!mission) return 0;
    return static_cast<int>(std::count_if(mission->requiredMonkeys.begin(),
                                          mission->requiredMonkeys.end(),
                                          [](const auto& m) { return m && m->hasClaimedReward; }));
}

engine::Task DailyRewardManager::CountDownTimeCoroutine() {
    auto& save = Misc::SaveManager::Instance();
    while (!save.LoadHasDoneFirstMission()) co_await engine::WaitForNextFrame{};
    // The time may hold a fraction: 2.5 goes to 1.5, 0.5 and -0.5, so the mission ends after three
    // waits. The record is tested again after each wait because it can change while the coroutine
    // sleeps.
    while (MissionsData && MissionsData->MissionsRemainingTime > 0) {
        co_await engine::WaitForSeconds{1};
        if (MissionsData) MissionsData->MissionsRemainingTime -= 1;
    }
    // This must stay the last step: ResetReward stops this coroutine by name and, once a mission
    // is drawn, starts a fresh one for it.
    ResetReward();
}

void DailyRewardManager::OnResumeGame() {
    StopCountDown();
    if (!TimeCounterManager::instance || !MissionsData) return;
    const float away = TimeCounterManager::instance->GetSecondsOffline();
    // Exactly 0 left is let through here; once the first-mission flag is saved, the restarted
    // countdown finds nothing to wait for and resets the mission itself.
    if (MissionsData->MissionsRemainingTime - away < 0) {
        ResetReward();
        return;
    }
    if (Misc::SaveManager::Instance().LoadHasDoneFirstMission())
        MissionsData->MissionsRemainingTime -= away;
    StartCountDown();
}

void DailyRewardManager::OnStartGalaxyChange() {
    // Monkeys created during the change must not count for the mission being left;
    // OnFinishLoadingData subscribes again.
    monkeyCreated_.Disconnect();
    StopCountDown();
    ClearRows();
}

void DailyRewardManager::CheckForMonkeyMission(int monkeyOrder) {
    Save::MonkeyForDailyMission* m = Requirement(monkeyOrder);
    // Counting stops at the required amount, so extra monkeys change nothing and post nothing.
    if (!m || m->IsComplete()) return;
    ++m->currentMonkeys;
    CheckAllMissions();
    if (DailyRewardUI* ui = rewardUI.get()) ui->UpdateRewardRequirements(*m);
    // Posted for each counted monkey, not only for the one that completes the requirement; the
    // badge works out for itself whether to show.
    NotificationCenter::Instance().PostNotification(this, NotificationKeys::MissionFinished);
}

bool DailyRewardManager::ClaimMonkeyReward(int monkeyOrder) {
    Save::MonkeyForDailyMission* m = Requirement(monkeyOrder);
    if (!m || m->hasClaimedReward) return false;
    // Marking comes before paying, so a second tap is turned away above. CheckAllMissions then has
    // to run before SetStars, which also shows or hides the final claim button.
    m->hasClaimedReward = true;
    CheckAllMissions();
    GameManager::Instance().UpdateCoins(engine::Decimal(m->diamondReward), false);
    if (DailyRewardUI* ui = rewardUI.get()) ui->SetStars();
    NotificationCenter::Instance().PostNotification(this, NotificationKeys::MissionReclaimed);
    return true;
}

void DailyRewardManager::ReclaimReward() {
    const DailyRewardStructure* mission = CurrentDailyReward();
    // The window shows its button only while every requirement is claimed; the same holds here.
    if (!mission || !canReclaimReward) return;
    auto& save = Misc::SaveManager::Instance();
    if (!save.LoadHasDoneFirstMission()) save.SaveHasDoneFirstMission();
    // Cleared before the notification so that the badge, which reads this flag, does not count the
    // prize as still waiting.
    canReclaimReward = false;
    NotificationCenter::Instance().PostNotification(this, NotificationKeys::MissionReclaimed);
    // The prize is read before ResetReward, which releases the mission and would leave this
    // pointer dangling.
    GameManager::Instance().UpdateDiamonds(mission->diamondsReward);
    EffectController::Instance().ClaimMissionGreatPrize();
    ResetReward();
}
