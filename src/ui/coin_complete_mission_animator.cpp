/*
 * Loads the animator controller named in the current galaxy's data and puts it on the coin's
 * animator whenever the data-loaded event is raised. Awake makes the subscription.
 */
#include "ui/coin_complete_mission_animator.hpp"

#include <utility>

#include "engine/anim/animator_controller.hpp"
#include "engine/data/resources.hpp"
#include "foundation/game_data_manager.hpp"

void CoinCompleteMissionAnimator::Awake() {
    loaded_ = GameDataManager::OnFinishLoadingDataEvent.Subscribe(
        *this, [this] { OnFinishLoadingData(); });
}

void CoinCompleteMissionAnimator::OnFinishLoadingData() {
    if (!coinAnimator || !GameDataManager::HasInstance()) return;
    const auto& galaxy = GameDataManager::Instance().CurrentGalaxyData;
    if (!galaxy || galaxy->CoinCompleteMissionAnimator.empty()) return;
    auto controller =
        engine::Resources::Load<engine::AnimatorController>(galaxy->CoinCompleteMissionAnimator);
    // A failed load leaves the animator with the controller it had.
    if (controller) coinAnimator->SetController(std::move(controller));
}
