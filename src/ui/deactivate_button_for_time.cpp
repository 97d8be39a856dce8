/*
 * Locks the target button on Deactivate and notes the time; Update unlocks it once more than
 * deactivatedTime seconds have passed since then.
 */
#include "ui/deactivate_button_for_time.hpp"

#include "engine/core/time.hpp"

ENGINE_METHODS(DeactivateButtonForTime, ENGINE_M(Deactivate))

void DeactivateButtonForTime::Deactivate() {
    _lastTimePressed = engine::Time::time();
    if (targetButton) targetButton->SetInteractable(false);
}

void DeactivateButtonForTime::Update() {
    engine::Button* button = targetButton.get();
    if (!button || button->interactable()) return;
    if (engine::Time::time() > _lastTimePressed + deactivatedTime) button->SetInteractable(true);
}
