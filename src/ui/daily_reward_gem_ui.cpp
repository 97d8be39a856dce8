/*
 * Runs the daily gem reward: it draws today's amount, marks the week's slots and grants the gems
 * on a tap. SetData stores the day and DrawData shows it, looking the amount up in the reward
 * manager. OnTap advances the day, redraws the slots, sends the particles and updates the
 * diamonds, then raises OnExchanged. Drawing is repeated on a language change, and the new-galaxy
 * object is checked again when the popup starts to open.
 */
#include "ui/daily_reward_gem_ui.hpp"

#include "economy/daily_reward_gem_manager.hpp"
#include "effects/particle_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "services/analytics_manager.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "world/game_manager.hpp"

ENGINE_METHODS(DailyRewardGemUI, ENGINE_M(DrawData), ENGINE_M(OnTap), ENGINE_M(CallReward),
               ENGINE_M(CheckForNewGalaxy))

namespace {
constexpr float kParticleInterval = 0.2f;
}

void DailyRewardDay::SetUsed(bool /*value*/, const std::string& spriteToDraw, bool showIndicator) {
    // An empty sprite name keeps the slot's present picture, while the indicator is still updated.
    if (mainSprite && !spriteToDraw.empty())
        mainSprite->SetSprite(engine::SpriteLibrary::Load(spriteToDraw));
    if (Indicator) Indicator->SetActive(showIndicator);
}

void DailyRewardGemUI::Awake() {
    instance = this;
    languageChanged_ = Localization::LanguageEvents::OptionsLanguageChanged().Subscribe(
        *this, [this] { DrawData(); });
}

void DailyRewardGemUI::Start() {
    // The handler is wired after creation.
    if (GenericPopUpHandler* h = handler.get())
        popupStart_ = h->OnStartMyAnimation.Subscribe(
            *this, [this](IPopupBehavior& p, bool shown) { ShowPopup(p, shown); });
}

void DailyRewardGemUI::OnDestroy() {
    languageChanged_ = {};
    popupStart_ = {};
}

void DailyRewardGemUI::ShowPopup(IPopupBehavior& /*popup*/, bool shown) {
    if (shown) CheckForNewGalaxy();
}

int DailyRewardGemUI::GetRewardQuantity(int day) const {
    const DailyRewardGemManager* manager = DailyRewardGemManager::instance.get();
    const DailyCost* cost = manager ? manager->Cost(day) : nullptr;
    // Without a manager or a cost for the day the amount is 0, which also makes the sprite
    // choosers fall back to the single-gem art.
    return cost ? cost->ProductValue : 0;
}

const std::string& DailyRewardGemUI::GetTodayRewardSprite(int day) const {
    const int amount = GetRewardQuantity(day);
    if (amount == 2) return todayTwoGems;
    // Amounts 3 and 4 share one picture; anything outside 2 to 4, such as 0 or 5, gets the
    // single-gem one.
    if (amount == 3 || amount == 4) return todayThreeGems;
    return todaySingleGem;
}

const std::string& DailyRewardGemUI::GetDailyRewardSprite(int day) const {
    const int amount = GetRewardQuantity(day);
    if (amount == 2) return twoGems;
    if (amount == 3 || amount == 4) return threeGems;
    return singleGem;
}

void DailyRewardGemUI::SetData(int dailyDay, const DailyCost& saleProduct, bool canClaimReward) {
    DailyDay = dailyDay;
    productValue = saleProduct.ProductValue;
    if (engine::Button* b = ClaimButtonGameobject.get()) b->SetInteractable(canClaimReward);
    DrawData();
}

void DailyRewardGemUI::DrawData() {
    // The amount is looked up again by day, so a redraw after a language change needs no new call
    // of SetData.
    productValue = GetRewardQuantity(DailyDay);
    if (productImage)
        productImage->SetSprite(engine::SpriteLibrary::Load(GetTodayRewardSprite(DailyDay)));
    // Days count from 0 but read from 1: DailyDay 0 is shown as day 1.
    if (TodayTitleText)
        TodayTitleText->SetText(
            Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::DAY) + " " +
            std::to_string(DailyDay + 1));
    if (DiamondAmount) DiamondAmount->SetText(std::to_string(productValue));
}

void DailyRewardGemUI::OnTap() {
    engine::Log::Info(gameObject().name() + "-OnTap");
    // The day advances first, so the analytics call gets 1 for the first day. This method does not
    // look productValue up again, so the particles and the grant use the amount drawn for the day
    // just claimed.
    ++DailyDay;
    AnalyticsManager::DailyRewardClaimed(DailyDay);
    SetDailyReward(DailyDay);
    SendDiamondsParticles(productValue);
    CallReward();
    OnExchanged.Raise(*this);
}

void DailyRewardGemUI::SendDiamondsParticles(int amount) {
    if (amount <= 0 || !InGame::ParticleManager::HasInstance()) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    InGame::ParticleManager::Instance().SpawnBunchOfParticles(
        amount, kParticleInterval, InGame::ParticleType::DiamondTravelParticle, rect,
        transform().position(), false, false);
}

void DailyRewardGemUI::CallReward() {
    steps = productValue;
    GameManager::Instance().UpdateDiamonds(productValue);
}

void DailyRewardGemUI::SetDailyReward(int value) {
    engine::Log::Info(gameObject().name() + " - DrawStore, value: " + std::to_string(value));
    // Claiming the last day takes DailyDay from 6 to 7. The manager's sales are then reset and
    // both counters return to 0, so the loop below draws a fresh week without check marks.
    if (DailyDay > 6) {
        if (DailyRewardGemManager* manager = DailyRewardGemManager::instance.get())
            manager->ResetSales();
        DailyDay = 0;
        value = 0;
    }
    bool indicatorShown = false;
    for (std::size_t i = 0; i < allDailyRewards.size(); ++i) {
        DailyRewardDay* day = allDailyRewards[i].get();
        if (!day) continue;
        const int d = static_cast<int>(i);
        // With a value of 2, slots 0 and 1 get the check mark, slot 2 gets its gem art and the
        // indicator, and later slots get gem art alone.
        if (d < value) {
            day->SetUsed(true, checkMark, false);
        } else {
            day->SetUsed(false, GetDailyRewardSprite(d), !indicatorShown);
            indicatorShown = true;
        }
    }
}

void DailyRewardGemUI::CheckForNewGalaxy() {
    if (!newGalaxyObject) return;
    GameDataManager& hub = GameDataManager::Instance();
    // LoadedPathData is tested before PathData() is dereferenced. The object shows with at most
    // one path and a highest monkey order that has reached minMonkeyOrder.
    const bool show = hub.PathsData().size() <= 1 && hub.LoadedPathData &&
                      hub.PathData()->MonkeysData().MaxMonkeyOrder >= minMonkeyOrder;
    newGalaxyObject->SetActive(show);
}

// Only tints the image; whether the claim button reacts is set in SetData.
void DailyRewardGemUI::SetInteractable(bool interactable) {
    if (engine::Image* b = button.get())
        b->SetColor(interactable ? engine::Color{1, 1, 1, 1} : DisabledBgColor);
}
