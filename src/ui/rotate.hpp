#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

// Spins its object about z at 100 degrees per second of game time.
class Rotate : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Rotate, engine::Behaviour)
public:
    static constexpr float kDegreesPerSecond = 100;
    engine::Vector3 angle{};

    void Start() override;
    void Update() override;
};
