/*
 * Holds the state and the wired parts of the daily check-in window and of its day slots. SetData
 * brings in the day, DrawData shows it, and OnTap claims it and moves the slots on through
 * SetDailyReward. DailyDay is the shared index behind the title, the amount and the slots.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/daily_check_in_so.hpp"
#include "ui/generic_pop_up.hpp"

class IPopupBehavior;

// One day slot of the check-in window.
class DailyRewardDay : public engine::Behaviour {
public:
    engine::Ref<engine::Image> mainSprite;
    engine::Ref<engine::GameObject> Indicator;  // marks the next day

    void SetUsed(bool value, const std::string& spriteToDraw, bool showIndicator);
};

// The seven-day check-in window: today's reward, the week's slots, the grant's particles.
class DailyRewardGemUI : public GenericPopUp {
    ENGINE_BEHAVIOUR(DailyRewardGemUI, GenericPopUp)
public:
    // Set in Awake; IsWindowActive reads a missing instance or window as closed.
    static inline engine::Ref<DailyRewardGemUI> instance;

    // What shows while the window is open (its content).
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::Image> productImage;
    engine::Ref<engine::Text> TodayTitleText;
    engine::Ref<engine::Text> DiamondAmount;
    engine::Ref<engine::Button> ClaimButtonGameobject;
    // Indexed by day from 0; SetDailyReward skips empty entries.
    std::vector<engine::Ref<DailyRewardDay>> allDailyRewards;
    // The plain names are for the week's slots, the today ones for productImage.
    std::string singleGem = "hud/gems_1";
    std::string twoGems = "hud/gems_2";
    std::string threeGems = "hud/gems_3";
    std::string checkMark = "hud/check_mark";
    std::string todaySingleGem = "hud/today_gems_1";
    std::string todayTwoGems = "hud/today_gems_2";
    std::string todayThreeGems = "hud/today_gems_3";
    engine::Ref<engine::GameObject> newGalaxyObject;
    engine::Ref<engine::Image> button;
    engine::Color DisabledBgColor{0.5f, 0.5f, 0.5f, 1};
    // Gems for DailyDay, refreshed by each DrawData; OnTap grants this amount.
    int productValue = 0;
    // Counts from 0 and goes up by one at a claim; SetDailyReward puts it back to 0 once it passes
    // 6.
    int DailyDay = -1;
    int minMonkeyOrder = 12;
    int steps = 5;
    // Raised last in OnTap, after the slots are redrawn and the diamonds updated.
    engine::Event<DailyRewardGemUI&> OnExchanged;

    bool isDailyStreakCompleted() const { return DailyDay > 6; }
    static bool IsWindowActive() {
        const DailyRewardGemUI* ui = instance.get();
        const engine::GameObject* w = ui ? ui->window.get() : nullptr;
        return w && w->activeInHierarchy();
    }

    void SetData(int dailyDay, const DailyCost& saleProduct, bool canClaimReward);
    void DrawData();
    void OnTap();
    // The value is the first day not yet claimed: slots below it are drawn as used.
    void SetDailyReward(int value);
    void CallReward();
    int GetRewardQuantity(int day) const;
    const std::string& GetTodayRewardSprite(int day) const;
    const std::string& GetDailyRewardSprite(int day) const;
    void CheckForNewGalaxy();
    void SetInteractable(bool interactable);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SendDiamondsParticles(int amount);
    void ShowPopup(IPopupBehavior& popup, bool shown);
    engine::Connection languageChanged_;
    engine::Connection popupStart_;
};
