#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

// The game's sound effects, one call per effect. Until the sounds are authored every call plays
// nothing.
class EffectController : public engine::Behaviour {
public:
    static inline engine::Ref<EffectController> instance;
    // Calls made without an instance are fine: there is nothing to hear.
    static void PlayCombineMonkeyFX() {}
    static void PlayMonkeyTap() {}
    static void playAppearMonkeyFX() {}
    static void PlayRocketDownUI() {}
    static void PlaySwipeRoomFX() {}
    void Awake() override { instance = this; }
};
