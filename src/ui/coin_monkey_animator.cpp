/*
 * Swaps the coin animator's controller for the one the current galaxy names for taps, each time
 * the data-loaded event subscribed to in Awake is raised.
 */
#include "ui/coin_monkey_animator.hpp"

#include <utility>

#include "engine/anim/animator_controller.hpp"
#include "engine/data/resources.hpp"
#include "foundation/game_data_manager.hpp"

void CoinMonkeyAnimator::Awake() {
    loaded_ = GameDataManager::OnFinishLoadingDataEvent.Subscribe(
        *this, [this] { OnFinishLoadingData(); });
}

void CoinMonkeyAnimator::OnFinishLoadingData() {
    if (!coinAnimator || !GameDataManager::HasInstance()) return;
    const auto& galaxy = GameDataManager::Instance().CurrentGalaxyData;
    // Without a galaxy or a controller name the animator stays as it is.
    if (!galaxy || galaxy->CoinTapAnimator.empty()) return;
    auto controller = engine::Resources::Load<engine::AnimatorController>(galaxy->CoinTapAnimator);
    if (controller) coinAnimator->SetController(std::move(controller));
}
