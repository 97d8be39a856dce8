#pragma once
#include "engine/core/behaviour.hpp"

// Called by an event of the mission-coin animation when its coin reaches the counter.
class MissionCoinEventHandler : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MissionCoinEventHandler, engine::Behaviour)
public:
    void OnFinishCoinAnimation();
};
