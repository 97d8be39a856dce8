/*
 * Buys the speed modifier with diamonds and, once that modifier is active, speeds up the rockets
 * already flying and shows a meter. The meter is hidden again by a delayed call, while the
 * per-frame update reads the seconds left from ModifiersControl.
 */
#include "economy/rocket_speed_pwr_up.hpp"

#include "economy/modifiers_control.hpp"
#include "economy/shop_manager.hpp"
#include "effects/effect_controller.hpp"
#include "world/game_manager.hpp"
#include "world/rockets_manager.hpp"

ENGINE_METHODS(RocketSpeedPwrUp, ENGINE_M(PowerUpBottonON), ENGINE_M(AnimationOff))

void RocketSpeedPwrUp::PowerUpBottonON() {
    if (!speedSterSO || GameManager::Instance().currentDiamonds() <= 0) return;
    ShopManager::Instance().BuyModifier(*speedSterSO, false);
    // What follows depends on the modifier being active, not on the value BuyModifier returns.
    if (!ModifiersControl::instance || !ModifiersControl::instance->IsSpeedsterActive()) return;
    if (RocketsManager::Instance) RocketsManager::Instance->SpeedUpFlyingRockets();
    EffectController::Instance().playBuyPowerUp();
    if (MeterPowerUp) MeterPowerUp->SetActive(true);
    if (PowerUpButton) PowerUpButton->SetActive(true);
    if (BarAnimator) BarAnimator->Play("MeterSpeed");
    Invoke("AnimationOff", kMeterSeconds);
}

void RocketSpeedPwrUp::AnimationOff() {
    if (MeterPowerUp) MeterPowerUp->SetActive(false);
    if (PowerUpButton) PowerUpButton->SetActive(false);
    if (BarAnimator) BarAnimator->Play("MeterNormal");
}

void RocketSpeedPwrUp::Update() {
    const ModifiersControl* m = ModifiersControl::instance.get();
    if (!m || !m->IsSpeedsterActive() || !PowerUpTime) return;
    PowerUpTime->SetText(std::to_string(m->GetSpeedsterRemainingTime()));
}
