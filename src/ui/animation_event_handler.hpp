#pragma once
#include "engine/core/game_object.hpp"
#include "ui/i_animated_gameobject.hpp"

// Relays events placed in authored animations to the IAnimatedGameobject on `target`.
class AnimationEventHandler : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AnimationEventHandler, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<IAnimatedGameobject> targetInterface;

    void Start() override;
    void OnStartExitAnimation();
    void OnFinishAnimation();
    void CallGenericEvent(int eventId);

private:
    IAnimatedGameobject* Target();
    bool warned_ = false;
};
