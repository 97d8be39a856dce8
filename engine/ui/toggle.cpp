/*
 * Flips a two-state control and mirrors the state onto its two graphics, skipping whichever is
 * unset.
 */
#include "engine/ui/toggle.hpp"

#include "engine/ui/graphic.hpp"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == on_) return;
    on_ = on;
    // The graphics switch before the event goes out, so listeners find both the value and its
    // display up to date.
    Show();
    onValueChanged.Raise(on_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    on_ = on;
    Show();
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    Show();
}

void Toggle::SetOffGraphic(Graphic* g) {
    offGraphic_ = g;
    Show();
}

void Toggle::Show() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(on_);
    if (Graphic* g = offGraphic_.get()) g->SetEnabled(!on_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (IsPrimary(e) && isActiveAndEnabled() && IsInteractable()) SetIsOn(!on_);
}

}  // namespace engine
