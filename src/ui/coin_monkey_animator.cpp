#include "ui/coin_monkey_animator.hpp"

#include <utility>

#include "engine/anim/animator_controller.hpp"
#include "foundation/data_assets/data_asset_path.hpp"
#include "foundation/game_data_manager.hpp"

void CoinMonkeyAnimator::Awake() {
    loaded_ = GameDataManager::OnFinishLoadingDataEvent.Subscribe(
        *this, [this] { OnFinishLoadingData(); });
}

void CoinMonkeyAnimator::OnFinishLoadingData() {
    if (!coinAnimator || !GameDataManager::HasInstance()) return;
    const auto& galaxy = GameDataManager::Instance().CurrentGalaxyData;
    if (!galaxy || galaxy->CoinTapAnimator.empty()) return;
    // Controllers are named like data assets, under assets/animators/.
    auto controller = engine::AnimatorController::Load(DataAssetsRoot() + "/animators/" +
                                                       galaxy->CoinTapAnimator + ".json");
    if (controller) coinAnimator->SetController(std::move(controller));
}
