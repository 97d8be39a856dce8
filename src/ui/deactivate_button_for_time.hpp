#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/ui/button.hpp"

// A button that locks itself for a while once pressed (on game time, so a stopped clock keeps
// it locked).
class DeactivateButtonForTime : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DeactivateButtonForTime, engine::Behaviour)
public:
    float deactivatedTime = 8;
    engine::Ref<engine::Button> targetButton;

    void Deactivate();
    void Update() override;

private:
    double _lastTimePressed = 0;
};
