/*
 * Place runs from Awake and each LateUpdate, so the offset follows the parent's width; the
 * position is written only when it differs.
 */
#include "ui/planet_bar_placement.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

ENGINE_METHODS(PlanetBarPlacement)

void PlanetBarPlacement::Place() {
    auto* bar = dynamic_cast<engine::RectTransform*>(&transform());
    const auto* parent = bar ? dynamic_cast<const engine::RectTransform*>(bar->parent()) : nullptr;
    if (!parent) return;
    const engine::Vector2 offset = OffsetFor(parent->rect().width);
    if (bar->anchoredPosition() != offset) bar->SetAnchoredPosition(offset);
}
