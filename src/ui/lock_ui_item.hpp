#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

// Stays where it was created whatever moves its parent.
class LockUIItem : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LockUIItem, engine::Behaviour)
public:
    engine::Vector3 position{};

    void Awake() override;
    void Update() override;
};
