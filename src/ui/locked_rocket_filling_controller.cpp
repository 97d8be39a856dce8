/*
 * Fills the slots from the front, hiding all of them first so that no picture of an earlier,
 * larger count remains.
 */
#include "ui/locked_rocket_filling_controller.hpp"

#include <algorithm>

ENGINE_METHODS(LockedRocketFillingController)

void LockedRocketFillingController::UpdateUI(int count, const engine::Sprite& sprite) {
    for (auto& slot : monkeySlots)
        if (slot) slot->gameObject().SetActive(false);
    // With six slots, a count of 9 shows six and a count of -1 shows none.
    const int shown = std::clamp(count, 0, static_cast<int>(monkeySlots.size()));
    for (int i = 0; i < shown; ++i) {
        engine::Image* slot = monkeySlots[static_cast<std::size_t>(i)].get();
        // An unset slot still uses up its index.
        if (!slot) continue;
        slot->SetSprite(sprite);
        slot->gameObject().SetActive(true);
    }
}

int LockedRocketFillingController::ShownCount() const {
    int n = 0;
    for (const auto& slot : monkeySlots)
        if (slot && slot->gameObject().activeSelf()) ++n;
    return n;
}
