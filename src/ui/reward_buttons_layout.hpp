#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect_transform.hpp"

// Keeps the reward buttons clear of the room floor's middle, where monkeys and containers are
// tapped, and of the menu under the coins: on a tall screen in a column at the right edge above
// the store buttons, on a wide one in a column beside the left buttons, next to the floor.
class RewardButtonsLayout : public engine::Behaviour {
public:
    struct Placement {
        engine::Vector2 anchor;  // the corner the position is taken from
        engine::Vector2 position;
    };

    std::vector<engine::Ref<engine::RectTransform>> buttons;
    float spacing = 110;
    engine::Vector2 tallStart{-76, -300};  // from the top-right corner
    engine::Vector2 wideStart{216, -240};  // from the top-left corner

    // Where button `i` goes in a parent of that size.
    Placement Place(int i, engine::Vector2 parentSize) const;
    void LateUpdate() override;
};
