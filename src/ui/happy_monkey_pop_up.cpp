/*
 * Shows the state of the bonus by two routes. Update polls what changes with time: the running
 * bonus, its bar and the wait for the next free use. UpdateRemainingUses handles what changes on
 * events: it runs a second after loading ends, on an activation and on a language change.
 * OnFinishLoadingData must come first, since it takes the manager reference and sets the flag that
 * Update waits for.
 */
#include "ui/happy_monkey_pop_up.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "economy/bonus_coins_manager.hpp"
#include "economy/modifiers_control.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/button.hpp"
#include "foundation/notification_center.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "ui/happy_monkey_frame.hpp"

ENGINE_METHODS(HappyMonkeyPopUp, ENGINE_M(OnFinishLoadingData), ENGINE_M(UpdateRemainingUses))

namespace {
std::string MinutesSeconds(float seconds) {
    // Whole hours are dropped: 3725 seconds is 62 minutes and 5 seconds, shown as "02:05". A
    // negative time shows "00:00".
    const int s = std::max(0, static_cast<int>(seconds));
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d:%02d", (s / 60) % 60, s % 60);
    return buf;
}
}  // namespace

float HappyMonkeyPopUp::BarFill(float remaining, float maxTime) {
    // The negated test also catches a NaN length, which maxTime <= 0 would let through to the
    // division.
    if (!(maxTime > 0) || !std::isfinite(remaining)) return 0;
    // With 30 left of 120 the bar is at 0.25; a remaining time above the length fills it and no
    // more.
    return std::clamp(remaining / maxTime, 0.0f, 1.0f);
}

void HappyMonkeyPopUp::Awake() {
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnFinishLoadingData);
    languageChanged_ = Localization::LanguageEvents::OptionsLanguageChanged().Subscribe(
        *this, [this] { UpdateRemainingUses(); });
}

void HappyMonkeyPopUp::OnDestroy() {
    activated_ = {};
    languageChanged_ = {};
}

void HappyMonkeyPopUp::OnFinishLoadingData() {
    bonusCoinsManager = BonusCoinsManager::instance;
    if (BonusCoinsManager* m = bonusCoinsManager.get())
        activated_ = m->HappyMonkeyActivated.Subscribe(*this, [this] { OnHappyMonkeyActivated(); });
    Invoke("UpdateRemainingUses", 1);
    hasFinishedLoadingData = true;
}

void HappyMonkeyPopUp::UpdateRemainingUses() {
    const BonusCoinsManager* m = bonusCoinsManager.get();
    if (!m) return;
    if (happyMonkeyUsesLeftText)
        happyMonkeyUsesLeftText->SetText(
            std::to_string(m->CurrentRemainingUses()) + " " +
            Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::FREE_TO_GO));
    const bool canUse = m->CanReclaimBonus();
    if (engine::Image* button = happyMonkeyAdButton.get()) {
        const std::string& sprite = canUse ? normalAdButton : blockedAdButton;
        // An empty sprite name keeps the picture the button already has, while the interactable
        // flag below is still updated.
        if (!sprite.empty()) button->SetSprite(engine::SpriteLibrary::Load(sprite));
        if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(canUse);
    }
}

void HappyMonkeyPopUp::Update() {
    if (!hasFinishedLoadingData) return;
    const ModifiersControl* modifiers = ModifiersControl::instance.get();
    const int left = modifiers ? modifiers->GetHappyMonkeyRemainingTime() : 0;
    if (remainingTimeText)
        remainingTimeText->SetText(left > 0 ? HappyMonkeyFrame::FormatRemainingTime(left) : "");
    if (happyMonkeyBarTime)
        happyMonkeyBarTime->SetFillAmount(
            BarFill(static_cast<float>(left), modifiers ? modifiers->GetHappyMonkeyMaxTime() : 0));
    const BonusCoinsManager* m = bonusCoinsManager.get();
    // Runs every frame while no use can be reclaimed, so the countdown replaces the text that
    // UpdateRemainingUses wrote to the same label.
    if (m && !m->CanReclaimBonus() && happyMonkeyUsesLeftText)
        happyMonkeyUsesLeftText->SetText(
            Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::NEXT_FREE_IN) + " " +
            MinutesSeconds(m->RemainingTime()));
}
