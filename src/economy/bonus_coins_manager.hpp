#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

// The happy-monkey bonus's free uses. So far only its editor values, which the saved uses fall
// back to.
class BonusCoinsManager : public engine::Behaviour {
public:
    static constexpr int kDefaultMaxHappyMonkeyUses = 3;

    static inline engine::Ref<BonusCoinsManager> instance;

    float timeForBonus = 600;                             // seconds of the refill timer
    int maxHappyMonkeyUses = kDefaultMaxHappyMonkeyUses;  // uses after a refill

    // The editor value of the live manager, or the class default before one exists.
    static int MaxHappyMonkeyUses() {
        return instance ? instance->maxHappyMonkeyUses : kDefaultMaxHappyMonkeyUses;
    }

    void Awake() override { instance = this; }
};
