#pragma once
#include "engine/core/behaviour.hpp"

// Keeps its object alive across scene loads.
class EManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(EManager, engine::Behaviour)
public:
    void Start() override;
};
