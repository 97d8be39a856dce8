/*
 * Counts taps on a button and, once there are enough, pays diamonds, records the claim and
 * disables the button; a recorded claim also disables it on enable.
 */
#include "economy/tester_gift_controller.hpp"

#include "foundation/save_manager.hpp"
#include "world/game_manager.hpp"

ENGINE_METHODS(TesterGiftController, ENGINE_M(TapToGetReward))

void TesterGiftController::OnEnable() {
    if (Misc::SaveManager::Instance().LoadClaimedTesterReward())
        if (engine::Button* b = button.get()) b->SetInteractable(false);
}

void TesterGiftController::TapToGetReward() {
    auto& save = Misc::SaveManager::Instance();
    if (save.LoadClaimedTesterReward()) return;
    // With the default of 20, taps 1 to 19 stop here and the 20th pays.
    if (++timesTapped < tapsToGetReward) return;
    GameManager::Instance().UpdateDiamonds(diamondsToAdd);
    save.SaveTesterReward();
    if (engine::Button* b = button.get()) b->SetInteractable(false);
}
