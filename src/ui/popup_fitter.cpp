/*
 * Works out each frame the scale at which the panel fits the parent's area and applies it to this
 * object.
 */
#include "ui/popup_fitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"

float PopupFitter::FitScale(engine::Vector2 size, engine::Vector2 area, float margin) {
    // A zero, negative or NaN size gives no usable ratio, so the scale stays 1.
    if (!(size.x > 0) || !(size.y > 0)) return 1;
    const float sx = (area.x - 2 * margin) / size.x;
    const float sy = (area.y - 2 * margin) / size.y;
    // An 800 by 400 panel in a 632 by 632 area with margin 16 gives 0.75 and 1.5, so 0.75 is used.
    const float s = std::min({1.0f, sx, sy});
    // The floor keeps the scale positive when the margins take up the whole area.
    return std::isfinite(s) && s > 0.05f ? s : 0.05f;
}

void PopupFitter::LateUpdate() {
    const engine::RectTransform* p = panel.get();
    const auto* area = dynamic_cast<const engine::RectTransform*>(transform().parent());
    if (!p || !area) return;
    const float s = FitScale({p->rect().width, p->rect().height},
                             {area->rect().width, area->rect().height}, margin);
    if (transform().localScale().x != s) transform().SetLocalScale({s, s, 1});
}
