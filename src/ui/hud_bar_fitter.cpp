#include "ui/hud_bar_fitter.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

ENGINE_METHODS(HudBarFitter, ENGINE_M(Fit))

void HudBarFitter::Awake() {
    Fit();
}

// Runs before the frame's layout, so the canvas size it reads is the last frame's: a window
// resized shows the new fit one frame later.
void HudBarFitter::LateUpdate() {
    Fit();
}

void HudBarFitter::Fit() {
    auto* bar = dynamic_cast<engine::RectTransform*>(&transform());
    auto* parent = bar ? dynamic_cast<engine::RectTransform*>(bar->parent()) : nullptr;
    if (!parent) return;
    const float width = parent->rect().width;
    const float scale = (width > 0 && width < minWidth) ? width / minWidth : 1.0f;
    bar->SetAnchorMin({0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetAnchoredPosition({0, 0});
    // Drawn at `scale`, a bar of width / scale units covers the parent's width exactly.
    bar->SetSizeDelta({width / scale - width, height});
    bar->SetLocalScale({scale, scale, 1});
}
