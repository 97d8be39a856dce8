#pragma once
#include <memory>
#include <optional>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/monkey_so.hpp"

// A trophy monkey of the final room: wanders inside the room like an ordinary monkey (never
// while a tutorial part plays), squashes and stretches without end, and shows a trophy's coin
// rate over its head.
class MonkeyTrophyBehaviour : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MonkeyTrophyBehaviour, engine::Behaviour)
public:
    static constexpr int kFirstGalaxyTopOrder = 18;

    engine::Ref<engine::Text> coinPerSecondText;
    engine::Ref<engine::Image> coinPerSecondImage;
    engine::Ref<engine::Animator> coinPerSecondAnimator;
    std::shared_ptr<const engine::AnimatorController> galaxyOneCoinAnimator;
    std::shared_ptr<const engine::AnimatorController> galaxyTwoCoinAnimator;
    engine::Ref<engine::Animator> crazyAnimation;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    int order = 0;  // 0 while pooled
    engine::Bounds roomBounds;
    std::optional<engine::Tween> moveTweenDescr;
    double coinsPerSecond = 0;
    double lastCoinsPerSecond = -1;

    void Init(const MonkeySO& monkey);
    void StartBehaviour();
    void GenerateCoinParticle();
    bool CanAutoMove() const;

    // Called by name.
    void InitAnimations();
    engine::Task MonkeyAnimationBehaviour();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetCoinShown(bool shown);
    engine::Tween squash_;
};
