/*
 * Declares a behaviour driven from three sides: a button press, a delayed call and the frame
 * update.
 */
#pragma once
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/power_up_item_so.hpp"

// The rockets' speed button: buys "Speedster" and shows its meter with the seconds left.
class RocketSpeedPwrUp : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RocketSpeedPwrUp, engine::Behaviour)
public:
    // The delay before AnimationOff hides the meter. The countdown text comes from
    // ModifiersControl instead, so changing this number does not change the seconds shown.
    static constexpr float kMeterSeconds = 30;

    std::shared_ptr<const PowerUpItemSO> speedSterSO;
    engine::Ref<engine::Text> PowerUpTime;
    engine::Ref<engine::GameObject> MeterPowerUp;
    engine::Ref<engine::GameObject> PowerUpButton;
    engine::Ref<engine::Animator> BarAnimator;

    void PowerUpBottonON();
    void AnimationOff();
    void Update() override;
};
