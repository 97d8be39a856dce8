/*
 * Tweens the button's horizontal scale to 1 to show it and to 0 to hide it; the height stays 1,
 * and an unset button is skipped.
 */
#include "ui/open_close_rocket_speed_shop.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tween.hpp"

ENGINE_METHODS(OpenCloseRocketSpeedShop, ENGINE_M(ShowSpeedRocketShop),
               ENGINE_M(CloseSpeedRocketShop))

void OpenCloseRocketSpeedShop::ShowSpeedRocketShop() {
    if (RocketButton) engine::Tween::Scale(*RocketButton, {1, 1, 0}, kSeconds);
}

void OpenCloseRocketSpeedShop::CloseSpeedRocketShop() {
    if (RocketButton) engine::Tween::Scale(*RocketButton, {0, 1, 0}, kSeconds);
}
