/*
 * Forwards the end of the coin animation to the shared TextManager and holds no state.
 */
#include "ui/mission_coin_event_handler.hpp"

#include "ui/text_manager.hpp"

ENGINE_METHODS(MissionCoinEventHandler, ENGINE_M(OnFinishCoinAnimation))

void MissionCoinEventHandler::OnFinishCoinAnimation() {
    TextManager::Instance().AnimateReceiveCoinAnimator();
}
