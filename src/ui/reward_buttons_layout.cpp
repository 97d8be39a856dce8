/*
 * Places the buttons anew each frame, so a change of window shape takes effect at once.
 */
#include "ui/reward_buttons_layout.hpp"

#include "engine/core/game_object.hpp"

engine::Vector2 RewardButtonsLayout::Place(int i, engine::Vector2 parentSize) const {
    const float step = spacing * static_cast<float>(i);
    // Button 2 lands at (216, -490) on a wide parent and at (326, -240) on a tall or square one.
    if (parentSize.x > parentSize.y) return {columnStart.x, columnStart.y - step};
    return {rowStart.x + step, rowStart.y};
}

void RewardButtonsLayout::LateUpdate() {
    auto* parent = dynamic_cast<engine::RectTransform*>(&transform());
    if (!parent) return;
    const engine::Vector2 size{parent->rect().width, parent->rect().height};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::RectTransform* b = buttons[i].get();
        // A missing button still leaves its gap.
        if (!b) continue;
        b->SetAnchorMin({0, 1});
        b->SetAnchorMax({0, 1});
        b->SetAnchoredPosition(Place(static_cast<int>(i), size));
    }
}
