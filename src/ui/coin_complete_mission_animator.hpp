#pragma once
#include "engine/anim/animator.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

// Gives the animator of the coin of a completed mission the current galaxy's controller at every
// galaxy load.
class CoinCompleteMissionAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> coinAnimator;

    void Awake() override;

private:
    void OnFinishLoadingData();
    engine::Connection loaded_;
};
