#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

// A coin icon that flies to a counter of the display each time it is switched on, shrinking on
// the way, and plays the coin sound as it lands.
class RewardCoinAnimation : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RewardCoinAnimation, engine::Behaviour)
public:
    float timeAnimation = 0.5f;
    engine::Vector3 normalScale{1, 1, 1};
    std::string targetName;
    // The last target found; used while no object has targetName.
    engine::Vector3 targetPosition{};

    void OnEnable() override;
    void OnDisable() override;
};
