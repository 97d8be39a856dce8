#pragma once
#include "engine/core/behaviour.hpp"

// A pooled world effect: every activation plays the object's particle systems from the start;
// the system set to disable its object when it ends gives the effect back to its pool.
class WorldParticleEffect : public engine::Behaviour {
public:
    void OnEnable() override;
};
