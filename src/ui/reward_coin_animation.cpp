/*
 * Runs the coin's flight from OnEnable: it takes the current galaxy's coin sprite, looks up the
 * target and starts a move and a scale tween of equal length. When the scale tween completes, the
 * effect plays and the object is switched off.
 */
#include "ui/reward_coin_animation.hpp"

#include "effects/effect_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "foundation/game_data_manager.hpp"

ENGINE_METHODS(RewardCoinAnimation)

void RewardCoinAnimation::OnEnable() {
    if (!GameDataManager::HasInstance() || !GameDataManager::Instance().CurrentGalaxyData) return;
    if (auto* image = GetComponent<engine::Image>())
        image->SetSprite(engine::SpriteLibrary::Load(
            GameDataManager::Instance().CurrentGalaxyData->UICoinSprite));
    if (engine::GameObject* target = engine::GameObject::Find(targetName))
        targetPosition = target->transform().position();
    engine::Vector3 to = targetPosition;
    to.x += static_cast<float>(engine::Random::Range(-1, 2));  // -1, 0 or 1
    engine::Tween::Move(transform(), to, timeAnimation).SetEase(engine::Ease::InBack);
    // The callback resolves a reference instead of using this, as the coin may be destroyed before
    // the tween ends.
    engine::Ref<RewardCoinAnimation> self(this);
    engine::Tween::Scale(transform(), normalScale * 0.5f, timeAnimation)
        .SetEase(engine::Ease::InQuint)
        .OnComplete([self] {
            RewardCoinAnimation* coin = self.get();
            if (!coin) return;
            if (EffectController::HasInstance())
                EffectController::Instance().PlayCoinRewardAnimation();
            coin->gameObject().SetActive(false);
            // Without this the next flight would begin at half size.
            coin->transform().SetLocalScale(coin->normalScale);
        });
}

void RewardCoinAnimation::OnDisable() {
    // Keeps the tweens from running on after the coin is switched off.
    engine::Tween::Kill(transform(), false);
}
