/*
 * Switches objects on and off for buttons, ignoring null ones, and hides a chosen object when the
 * back key is released.
 */
#include "ui/hide_show_go.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"

ENGINE_METHODS(HideShowGO, ENGINE_M(HideGO), ENGINE_M(ShowGO), ENGINE_M(ShowCrossPromo))

void HideShowGO::HideGO(engine::GameObject* go) {
    if (go) go->SetActive(false);
}

void HideShowGO::ShowGO(engine::GameObject* go) {
    if (go) go->SetActive(true);
}

void HideShowGO::ShowCrossPromo() {
    engine::Log::Info("HideShowGO: no cross-promotion banners yet, none shown");
}

void HideShowGO::LateUpdate() {
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    // Tests this object's own switch, not whether its parents are on.
    if (!gameObject().activeSelf()) return;
    if (engine::GameObject* go = goToHideOnEscape.get()) go->SetActive(false);
}
