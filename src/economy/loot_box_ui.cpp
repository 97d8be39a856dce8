/*
 * Shows the chest timer in two places: a button that shakes when a chest is ready, and a window
 * with the previous, current and next chest. Both subscribe to the LootBoxManager events to switch
 * between a waiting and a ready look, and both poll its remaining time in Update for the clock
 * text. The window's claim methods pass straight to the manager, whose events then bring the
 * change back to the screen.
 */
#include "economy/loot_box_ui.hpp"

#include <cmath>
#include <cstdio>

#include "economy/loot_box_manager.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"

ENGINE_METHODS(LootBoxUI, ENGINE_M(CheckLootboxChests), ENGINE_M(OnResumeGame),
               ENGINE_M(OnFinishLoadingData), ENGINE_M(ShakeButton))
ENGINE_METHODS(LootboxPopUp, ENGINE_M(ReclaimLootboxChest),
               ENGINE_M(ReclaimLootboxChestWithDiamonds), ENGINE_M(OnFinishLoadingData),
               ENGINE_M(OnLootboxChestClaimed))

namespace {
// Does nothing when the object is already in the wanted state, so repeated refreshes do not
// activate it again.
void Show(engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

// Fractions are cut off and negative times count as 0, so 59.9 gives 00:59. Only minutes within
// the hour are shown: 3725 s gives 02:05.
std::string LootBoxUI::MinutesAndSeconds(float seconds) {
    const long total = seconds > 0 ? static_cast<long>(seconds) : 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", (total / 60) % 60, total % 60);
    return buf;
}

void LootBoxUI::Awake() {
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::OnResumeGame);
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
}

void LootBoxUI::Start() {
    if (engine::Image* g = grayButtonImage.get()) g->SetFillAmount(0);
    Show(remainingTimeFrame, false);
    // The manager publishes its instance in Awake, so the lookup waits until Start.
    if (LootBoxManager* m = LootBoxManager::instance.get()) {
        claimed_ = m->LootboxChestClaimed.Subscribe(*this, [this] { CheckLootboxChests(); });
        finished_ = m->LootboxChestTimeFinished.Subscribe(*this, [this] { CheckLootboxChests(); });
    }
    // Loading can make a chest ready without raising an event, so the first look is settled by
    // this delayed check.
    Invoke("CheckLootboxChests", 1);
}

void LootBoxUI::CheckLootboxChests() {
    const LootBoxManager* m = LootBoxManager::instance.get();
    const bool ready = m && m->CanReclaimLootBox();
    // Both the loop and the running tween have to stop, and the rotation is reset, or the button
    // could stay tilted from a shake cut short. This also keeps repeated calls from stacking
    // several shakes.
    StopCoroutine("ShakeButton");
    engine::Tween::Kill(transform(), false);
    transform().SetLocalEulerAngles({0, 0, 0});
    if (ready) {
        if (engine::Image* g = grayButtonImage.get()) g->SetFillAmount(0);
        StartCoroutine("ShakeButton");
    }
    Show(remainingTimeFrame, !ready);
}

engine::Task LootBoxUI::ShakeButton() {
    while (gameObject().activeInHierarchy()) {
        // The Ref lets the completion callback find out whether the button still exists. Setting
        // the angles to zero there keeps leftovers of one shake from adding to the next.
        engine::Ref<LootBoxUI> self(this);
        engine::Tween::ShakeRotation(transform(), 0.2f, engine::Vector3{0, 0, 20}, 10, 90, true)
            .OnComplete([self] {
                if (LootBoxUI* b = self.get()) b->transform().SetLocalEulerAngles({0, 0, 0});
            });
        co_await engine::WaitForSeconds{0.5f};
    }
}

void LootBoxUI::Update() {
    const LootBoxManager* m = LootBoxManager::instance.get();
    if (!m || !GameDataManager::Instance().LoadedPathData) return;
    const float remaining = m->RemainingTime();
    const int total = remaining > 0 ? static_cast<int>(remaining) : 0;
    const int now[3] = {total / 3600, (total / 60) % 60, total % 60};
    // The text is set only when a whole hour, minute or second has changed, not on each frame; a
    // step from 59.7 to 59.2 changes nothing. The fill below moves smoothly and is updated
    // regardless.
    if (now[0] != lastShowedTime[0] || now[1] != lastShowedTime[1] || now[2] != lastShowedTime[2]) {
        if (engine::Text* t = remainingTimeText.get()) t->SetText(MinutesAndSeconds(remaining));
        for (int i = 0; i < 3; ++i) lastShowedTime[i] = now[i];
    }
    if (engine::Image* g = grayButtonImage.get()) g->SetFillAmount(m->RemainingShare());
}

// ---- the chest window ----

void LootboxPopUp::Awake() {
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnFinishLoadingData);
}

void LootboxPopUp::Start() {
    if (LootBoxManager* m = LootBoxManager::instance.get()) {
        claimed_ = m->LootboxChestClaimed.Subscribe(*this, [this] { OnLootboxChestClaimed(); });
        finished_ =
            m->LootboxChestTimeFinished.Subscribe(*this, [this] { OnLootboxChestTimeFinished(); });
    }
}

void LootboxPopUp::ReclaimLootboxChest() {
    if (LootBoxManager* m = LootBoxManager::instance.get()) m->ReclaimLootBoxByTime();
}

void LootboxPopUp::ReclaimLootboxChestWithDiamonds() {
    if (LootBoxManager* m = LootBoxManager::instance.get()) m->ReclaimLootBoxWithDiamonds();
}

void LootboxPopUp::OnFinishLoadingData() {
    // The manager handles the same notification, and the order of observers should not matter:
    // after half a second its index and ready flag can be read.
    Invoke("OnLootboxChestClaimed", 0.5f);
}

// Puts up the waiting look first and switches to the ready one at the end if the chest can be
// claimed. That second step matters after the daily restart, which raises the claimed event with
// the first chest already open.
void LootboxPopUp::OnLootboxChestClaimed() {
    Show(shiningBackgroundImage, false);
    Show(claimLootboxChestButton, false);
    Show(remainingTimeButton, true);
    const LootBoxManager* m = LootBoxManager::instance.get();
    if (!m) return;
    currentLootboxIndex = m->CurrentLootboxChestIndex();
    SetChestsImages(currentLootboxIndex);
    if (m->CanReclaimLootBox()) OnLootboxChestTimeFinished();
}

void LootboxPopUp::OnLootboxChestTimeFinished() {
    Show(shiningBackgroundImage, true);
    Show(claimLootboxChestButton, true);
    Show(remainingTimeButton, false);
    // The text stays empty because Update stops writing once the manager's flag is set, and the
    // countdown sets that flag before raising the event.
    if (engine::Text* t = remainingTimeText.get()) t->SetText("");
}

void LootboxPopUp::Update() {
    const LootBoxManager* m = LootBoxManager::instance.get();
    if (!m || m->CanReclaimLootBox()) return;
    if (engine::Text* t = remainingTimeText.get())
        t->SetText(LootBoxUI::MinutesAndSeconds(m->RemainingTime()));
}

// Index 1 shows chests 0, 1 and 2. Index 0 has no previous chest and index 2 no next one, so that
// picture is hidden and given chest 0's sprite, which keeps the lookup inside the cycle.
void LootboxPopUp::SetChestsImages(int index) {
    const LootBoxManager* m = LootBoxManager::instance.get();
    if (!m) return;
    auto sprite = [&](int i) {
        const LootboxReward* chest = m->Chest(i);
        return engine::SpriteLibrary::Load(chest ? chest->chestSprite : std::string());
    };
    if (engine::Image* prev = previousChestImage.get()) {
        prev->gameObject().SetActive(index > 0);
        prev->SetSprite(sprite(index > 0 ? index - 1 : 0));
    }
    Show(previousChestShadow, index > 0);
    if (engine::Image* cur = currentChestImage.get()) cur->SetSprite(sprite(index));
    if (engine::Image* next = nextChestImage.get()) {
        // The next chest is hidden through its parent, so whatever else sits under that parent
        // disappears with it.
        if (engine::Transform* parent = next->transform().parent())
            parent->gameObject().SetActive(index < 2);
        next->SetSprite(sprite(index < 2 ? index + 1 : 0));
    }
}
