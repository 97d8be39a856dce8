#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/ui/rect_transform.hpp"

// Unfolds and folds the rocket speed shop's button sideways.
class OpenCloseRocketSpeedShop : public engine::Behaviour {
    ENGINE_BEHAVIOUR(OpenCloseRocketSpeedShop, engine::Behaviour)
public:
    static constexpr float kSeconds = 0.3f;
    engine::Ref<engine::RectTransform> RocketButton;

    void ShowSpeedRocketShop();
    void CloseSpeedRocketShop();
};
