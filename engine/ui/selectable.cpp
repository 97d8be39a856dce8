/*
 * Folds the pointer flags and the interactable checks into one tint and fades the target graphic
 * towards it. Pointer events only set flags; Update reads them every frame and applies the tint
 * before calling Tick. Enabling jumps straight to the current tint, while disabling leaves the
 * graphic white.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Starts at this object's own groups. A group is asked for its veto before its
    // ignoreParentGroups is honoured, so it can still block the control while shielding it from
    // the groups above.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable()) return false;
            if (g->ignoreParentGroups()) return true;
        }
    }
    return true;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return GetComponent<Graphic>();
}

Color Selectable::TargetTint() const {
    Color c = colors_.normalColor;
    // The order sets priority: disabled beats pressed, and pressed beats highlighted.
    if (!IsInteractable()) {
        c = colors_.disabledColor;
    } else if (down_) {
        c = colors_.pressedColor;
    } else if (inside_) {
        c = colors_.highlightedColor;
    }
    const float m = colors_.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::ApplyTint(bool instant) {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (transition_ != Transition::ColorTint) {
        g->SetTintColor(Color::white());
        return;
    }
    const Color want = TargetTint();
    if (instant || colors_.fadeDuration <= 0) {
        current_ = want;
    } else {
        // Blends from the tint shown now, so with a fade of 0.1 s a frame of 0.02 s closes 20
        // percent of the gap that is left, and the change slows as it nears its goal.
        current_ = Color::Lerp(current_, want, Time::unscaledDeltaTime() / colors_.fadeDuration);
        if (Mathf::Approximately(current_.r, want.r) && Mathf::Approximately(current_.a, want.a))
            current_ = want;
    }
    g->SetTintColor(current_);
}

void Selectable::Update() {
    ApplyTint(false);
    Tick();
}

void Selectable::OnEnable() {
    ApplyTint(true);
}

void Selectable::OnDisable() {
    // Without this reset, a control disabled in mid-press would show as pressed when enabled
    // again.
    inside_ = down_ = false;
    if (Graphic* g = targetGraphic()) g->SetTintColor(Color::white());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    // Pointer ids below -1 do not press the control.
    if (IsPrimary(e)) down_ = true;
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (IsPrimary(e)) down_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
}

}  // namespace engine
