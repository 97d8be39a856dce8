#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/sys/time_span.hpp"
#include "engine/ui/text.hpp"
#include "ui/daily_reward_gem_ui.hpp"

class GenericPopUpHandler;

// The seven-day check-in: at each galaxy load, a player back between 24 and 48 hours after the
// last check-in gets the current day's diamonds; later than 48 hours the streak starts over.
class DailyRewardGemManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DailyRewardGemManager, engine::Behaviour)
public:
    static constexpr double kDayHours = 24;
    static constexpr double kBreakHours = 48;
    static inline engine::Ref<DailyRewardGemManager> instance;

    engine::Ref<DailyRewardGemUI> slot;
    std::vector<DailyCost> SaleProducts;
    engine::Ref<GenericPopUpHandler> dailyRewardPopUp;
    engine::Ref<engine::Text> TimeLeftLabel;
    engine::Ref<engine::GameObject> dailyNotification;       // not used by the code
    engine::Ref<engine::GameObject> dailyRewardShorcutIcon;  // not used by the code

    engine::DateTime LastCheckInTime() const;
    void SetLastCheckInTime(engine::DateTime time);
    // The saved day index; one outside the table reads as 0 (and is stored so when written).
    int CurrentSaleID() const;
    void SetCurrentSaleID(int value);
    bool CanNotify() const;
    // 24 hours minus the time since the last check-in, as "hh:mm:ss" (negative parts keep
    // their sign).
    std::string TimeLeft() const;
    static std::string FormatTimeLeft(engine::TimeSpan left);

    bool CanClaimReward();
    void ShowPopUpAndGiveReward();
    void GiveReward();
    void ResetSales();
    void SetStore();
    void SetDailyRewardFutureData();
    void SlotUsed(DailyRewardGemUI& window);
    void DrawTimer();
    const DailyCost* Cost(int day) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnFinishLoadingData();
    engine::Connection loaded_;
    engine::Connection exchanged_;
};
