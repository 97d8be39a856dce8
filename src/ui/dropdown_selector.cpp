/*
 * Slides a dropdown's content between a hidden and an open position. Each opening or closing goes
 * through Move, which starts the tweens, and ends in FinishMove, which sets the flags and the
 * exact position. While controlledByManager is set, both steps also raise shared events that carry
 * the dropdown and its direction. Screenshot events switch the galaxy selector object off and on
 * separately.
 */
#include "ui/dropdown_selector.hpp"

#include "engine/tween/tween.hpp"
#include "engine/ui/layout_utility.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "services/sharing_manager.hpp"
#include "ui/popups_manager.hpp"

ENGINE_METHODS(DropdownSelector, ENGINE_M(ToggleDropdown), ENGINE_M(ShowAnimation),
               ENGINE_M(HideAnimation), ENGINE_M(HideButtons), ENGINE_M(ShowButtons))

engine::Event<IPopupBehavior&, bool>& DropdownSelector::OnStartAnimation() {
    // Created at the first call, so a listener can subscribe before any dropdown exists.
    static engine::Event<IPopupBehavior&, bool> e;
    return e;
}
engine::Event<IPopupBehavior&, bool>& DropdownSelector::OnEndAnimation() {
    static engine::Event<IPopupBehavior&, bool> e;
    return e;
}

void DropdownSelector::Awake() {
    // Sets the closed state directly, without a slide; a managed dropdown also raises its end
    // event here.
    FinishMove(false);
    screenshotStart_ =
        SharingManager::ScreenshotStart().Subscribe(*this, [this] { HideButtons(); });
    screenshotEnd_ = SharingManager::ScreenshotEnd().Subscribe(*this, [this] { ShowButtons(); });
    galaxySelector = engine::GameObject::Find("GalaxySelector");
}

void DropdownSelector::Update() {
    UpdateShowedPosition();
}

void DropdownSelector::UpdateShowedPosition() {
    float extent = 0;
    if (engine::VerticalLayoutGroup* items = ItemsHandler.get()) {
        auto& rect = static_cast<engine::RectTransform&>(items->transform());
        extent = engine::LayoutUtility::GetPreferredHeight(rect) + items->spacing();
    }
    showedPosition = hiddenPosition;
    // With a preferred height of 300, spacing 10, a hidden y of 0 and an offset of 5, Down opens
    // at -305 and Up at 315. The offset is added with the same sign for both directions.
    showedPosition.y += Direction == DropdownDirection::Down ? -extent : extent;
    showedPosition.y += Offset.y;
}

void DropdownSelector::ToggleDropdown() {
    if (animating) return;
    Move(!activated);
}

void DropdownSelector::ShowAnimation() {
    Move(true);
}

void DropdownSelector::HideAnimation() {
    Move(false);
}

void DropdownSelector::Move(bool show) {
    UpdateShowedPosition();
    engine::RectTransform* content = ContentHandler.get();
    // Earlier tweens are killed first because ShowAnimation and HideAnimation, unlike
    // ToggleDropdown, may arrive in the middle of a move and turn it round.
    if (content) engine::Tween::Kill(*content, false);
    animating = true;
    const engine::Vector3 target = show ? showedPosition : hiddenPosition;
    engine::Ref<DropdownSelector> self(this);
    auto finish = [self, show] {
        // The dropdown may be gone by the time the slide completes, so the callback looks it up
        // through the reference.
        if (DropdownSelector* d = self.get()) d->FinishMove(show);
    };
    if (engine::RectTransform* button = hideDropdownBtutton.get()) {
        engine::Tween::Kill(*button, false);
        if (animationTime > 0) {
            engine::Tween::ScaleY(*button, show ? 1.0f : 0.0f, animationTime).SetEase(easeType);
        } else {
            engine::Vector3 s = button->localScale();
            s.y = show ? 1.0f : 0.0f;
            button->SetLocalScale(s);
        }
    }
    // Raised ahead of the instant branch below, so listeners get the start before the end even
    // when nothing slides.
    if (controlledByManager) OnStartAnimation().Raise(*this, show);
    if (!content || animationTime <= 0) {
        // Nothing to slide, or no time to slide in: the move is over as soon as it starts.
        FinishMove(show);
        return;
    }
    engine::Tween::AnchorPos(*content, {target.x, target.y}, animationTime)
        .SetEase(easeType)
        .SetSpeedBased(speedBased)
        .OnComplete(finish);
}

void DropdownSelector::FinishMove(bool shown) {
    activated = shown;
    animating = false;
    if (engine::RectTransform* content = ContentHandler.get()) {
        // Update keeps showedPosition in step with the items, so landing on it here corrects a
        // slide whose target was fixed before the items changed.
        const engine::Vector3 p = shown ? showedPosition : hiddenPosition;
        content->SetAnchoredPosition({p.x, p.y});
    }
    if (controlledByManager) OnEndAnimation().Raise(*this, shown);
}

void DropdownSelector::SetGalaxySelectorShown(bool on) {
    // Screenshots of other types leave the selector as it is.
    if (SharingManager::GetScreenShotType() != SharingManager::ScreenShotTypes::Room) return;
    if (engine::GameObject* go = galaxySelector.get()) go->SetActive(on);
}

void DropdownSelector::HideButtons() {
    SetGalaxySelectorShown(false);
}

void DropdownSelector::ShowButtons() {
    SetGalaxySelectorShown(true);
}

// Destroyed while open, it must not stay listed as open.
void DropdownSelector::OnDestroy() {
    PopupsManager::Forget(*this);
}
