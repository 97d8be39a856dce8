#include "ui/reward_buttons_layout.hpp"

#include "engine/core/game_object.hpp"

RewardButtonsLayout::Placement RewardButtonsLayout::Place(int i, engine::Vector2 parentSize) const {
    const float step = spacing * static_cast<float>(i);
    if (parentSize.x > parentSize.y) return {{0, 1}, {wideStart.x, wideStart.y - step}};
    return {{1, 1}, {tallStart.x, tallStart.y - step}};
}

void RewardButtonsLayout::LateUpdate() {
    auto* parent = dynamic_cast<engine::RectTransform*>(&transform());
    if (!parent) return;
    const engine::Vector2 size{parent->rect().width, parent->rect().height};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::RectTransform* b = buttons[i].get();
        if (!b) continue;
        const Placement p = Place(static_cast<int>(i), size);
        b->SetAnchorMin(p.anchor);
        b->SetAnchorMax(p.anchor);
        b->SetAnchoredPosition(p.position);
    }
}
