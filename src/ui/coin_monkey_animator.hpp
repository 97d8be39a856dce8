#pragma once
#include "engine/anim/animator.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

// Gives the animator of the coin that flies off a tapped monkey the current galaxy's controller at
// every galaxy load.
class CoinMonkeyAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> coinAnimator;

    void Awake() override;

private:
    void OnFinishLoadingData();
    engine::Connection loaded_;
};
