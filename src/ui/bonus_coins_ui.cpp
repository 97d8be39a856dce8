/*
 * Keeps the button in step with BonusCoinsManager. CheckBonusCoins is the common entry, used
 * shortly after Start, on the manager's event, on resume and after loading; it starts or stops the
 * wobble and switches the timer frame. Update separately refreshes the timer and the grey cover
 * while no use is left.
 */
#include "ui/bonus_coins_ui.hpp"

#include <cstdio>

#include "economy/bonus_coins_manager.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/notification_center.hpp"

ENGINE_METHODS(BonusCoinsUI, ENGINE_M(CheckBonusCoins), ENGINE_M(OnResumeGame),
               ENGINE_M(OnFinishLoadingData), ENGINE_M(ShakeButton))

void BonusCoinsUI::Awake() {
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::OnResumeGame);
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
}

void BonusCoinsUI::Start() {
    if (grayButtonImage) grayButtonImage->SetFillAmount(0);
    if (remainingTimeFrame) remainingTimeFrame->SetActive(false);
    if (BonusCoinsManager* m = BonusCoinsManager::instance.get())
        activated_ = m->HappyMonkeyActivated.Subscribe(*this, [this] { CheckBonusCoins(); });
    // Called by name, so the text must match the method registered in ENGINE_METHODS.
    Invoke("CheckBonusCoins", 1);
}

void BonusCoinsUI::CheckBonusCoins() {
    const BonusCoinsManager* m = BonusCoinsManager::instance.get();
    if (!m || !m->CanReclaimBonus()) {
        ResetButton();
    } else {
        if (grayButtonImage) grayButtonImage->SetFillAmount(0);
        // Stops an earlier wobble first, so repeated checks do not run several at once.
        ResetButton();
        StartCoroutine("ShakeButton");
    }
    SetInteractableButton();
}

// The coroutine stops so that no new shake begins, then the running one is killed. The angle is
// zeroed last, because a shake cut short can leave the button tilted.
void BonusCoinsUI::ResetButton() {
    StopCoroutine("ShakeButton");
    engine::Tween::Kill(transform(), false);
    transform().SetLocalEulerAngles({0, 0, 0});
}

// Without a manager the frame is hidden, as it is while uses are left.
void BonusCoinsUI::SetInteractableButton() {
    const BonusCoinsManager* m = BonusCoinsManager::instance.get();
    const bool noUses = m && !m->CanReclaimBonus();
    if (engine::GameObject* frame = remainingTimeFrame.get();
        frame && frame->activeSelf() != noUses)
        frame->SetActive(noUses);
}

// Shakes for 0.2 seconds in every 0.5, leaving about 0.3 at rest, and ends once the button is
// inactive. The completion callback holds a Ref because the button may be gone by then.
engine::Task BonusCoinsUI::ShakeButton() {
    while (gameObject().activeInHierarchy()) {
        engine::Ref<BonusCoinsUI> self(this);
        engine::Tween::ShakeRotation(transform(), 0.2f, engine::Vector3{0, 0, 20}, 10, 90, true)
            .OnComplete([self] {
                if (BonusCoinsUI* b = self.get()) b->transform().SetLocalEulerAngles({0, 0, 0});
            });
        co_await engine::WaitForSeconds{0.5f};
    }
}

void BonusCoinsUI::Update() {
    const BonusCoinsManager* m = BonusCoinsManager::instance.get();
    if (!m || m->CanReclaimBonus()) return;
    // Negative time counts as 0 and fractions are dropped: 125.8 becomes 125 and shows as "02:05".
    const int s = std::max(0, static_cast<int>(m->RemainingTime()));
    if (remainingTimeText) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%02d:%02d", (s / 60) % 60, s % 60);
        remainingTimeText->SetText(buf);
    }
    if (grayButtonImage) grayButtonImage->SetFillAmount(m->RemainingShare());
}
