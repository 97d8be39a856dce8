#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect_transform.hpp"

// Keeps the reward buttons off the room floor, where monkeys and containers are tapped: on a tall
// screen in a row on the wall under the coin panel, on a wide one in a column beside the left
// buttons, next to the floor. (The menu and the galaxy button hold the top right.)
class RewardButtonsLayout : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::RectTransform>> buttons;
    float spacing = 125;
    engine::Vector2 rowStart{76, -240};      // from the top-left corner
    engine::Vector2 columnStart{216, -240};  // from the top-left corner

    // Where button `i` goes (from the top-left corner) in a parent of that size.
    engine::Vector2 Place(int i, engine::Vector2 parentSize) const;
    void LateUpdate() override;
};
