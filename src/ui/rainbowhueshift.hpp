#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

// Blends its sprite's colour back and forth between two colours.
class rainbowhueshift : public engine::Behaviour {
    ENGINE_BEHAVIOUR(rainbowhueshift, engine::Behaviour)
public:
    engine::Color A{1, 0, 1, 1};
    engine::Color B{0, 0, 1, 1};
    float speed = 1;

    // The ping-pong of t between 0 and 1.
    static float PingPong(double t);

    void Update() override;
};
