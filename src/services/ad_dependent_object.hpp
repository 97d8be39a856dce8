#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

// Shows an object that only makes sense with ads (an offerwall or video button) when the ads
// controller has ads on, and hides it otherwise.
class AdDependentObject : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AdDependentObject, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> targetToShow;

    void Start() override;
};
