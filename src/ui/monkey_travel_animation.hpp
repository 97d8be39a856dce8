#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

// A monkey (or diamond) icon that flies to a counter of the display, or to the current room's
// station of the planet bar, each time it is switched on; timeAnimation says when it lands.
class MonkeyTravelAnimation : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MonkeyTravelAnimation, engine::Behaviour)
public:
    static constexpr const char* kDiamondsButton = "DiamondsButton";
    float timeAnimation = 0.5f;
    engine::Vector3 normalScale{1, 1, 1};
    std::string targetName;
    engine::Vector3 targetPosition{};

    void OnEnable() override;
    void OnDisable() override;
};
