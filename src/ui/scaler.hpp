#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

// Widens its object on screens at least twice as tall as wide (by the first of Scales), once,
// when it starts.
class Scaler : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Scaler, engine::Behaviour)
public:
    std::vector<engine::Vector2> FixedScreenSizes{{1125, 2436}, {1440, 2880}};
    std::vector<float> Scales;

    // Height over width in whole numbers is above 1; a screen without width is not tall.
    static bool isIphoneXType();

    void Start() override;
};
