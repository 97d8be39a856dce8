#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/data_assets/monkey_so.hpp"
#include "foundation/notification_center.hpp"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class Canvas;
class Text;
class Image;
class Animator;
class AnimatorController;
class Transformer;
class TransformGesture;
class TapGesture;
}  // namespace engine
class IPopupBehavior;

// One monkey on a room's floor: wanders, is dragged, merges with its twin, fuses into a rocket
// request when both are special, pays coins when tapped and shows its rate once a second.
class MonkeyBehaviour : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MonkeyBehaviour, engine::Behaviour)
public:
    int order = 0;  // 0 while pooled
    double coinsPerSecond = 0;
    std::vector<engine::Vector2> _coinTapProb;
    bool _isSpecial = false;
    engine::Bounds roomBounds;
    engine::Vector3 normalScale{1, 1, 1};
    bool _beingDrag = false;
    float holdTime = 0.8f;
    float acumTime = 0;
    bool hasBeenTapped = false;
    double lastCoinsPerSecond = -1;

    // Scene wiring (the monkey prefab).
    engine::Ref<engine::Text> coinPerSecondText;
    engine::Ref<engine::Image> coinPerSecondImage;
    engine::Ref<engine::Image> coinPerSecondBackground;  // shown and hidden with the text
    engine::Ref<engine::Animator> coinPerSecondAnimator;
    engine::Ref<engine::Canvas> _monkeyCanvas;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::BoxCollider2D> _triggerFusion;
    engine::Ref<engine::Transformer> _dragFollower;  // found on the object when not wired

    void Init(const MonkeySO& monkey);
    void OnRoomChanged(int roomIndex);
    void GenerateCoinParticle();
    void StartBehaviour();
    engine::Task MonkeyAnimationBehaviour();
    void DragBegin();
    void DragEnd();
    bool CanAutoMove() const;
    bool BeingDragged() const { return _beingDrag; }

    // The controller of the label's appear animation for an animator asset name, or null when
    // the asset does not exist (the label then pops with a tween).
    static std::shared_ptr<const engine::AnimatorController> LabelController(
        const std::string& name);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUpAsButton() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void TryMerge(engine::Collider2D& other, bool stillOverlapping);
    void TapMonkey();
    void UpdateTouchTap();
    bool TouchBeganOnMe(engine::Vector2 screenPoint, int fingerId) const;
    void SetDragFollower(bool on);
    void SetLabelShown(bool shown);
    void PlayLabelAnimation();
    engine::Vector3 SpriteSize() const;
    void StartBreathing();

    std::optional<engine::Tween> _moveTweenDescr;  // the wandering move; empty when none
    engine::Tween monkeyTweenSequence;             // the breathing loop
    // Mouse path: a drag that began during this press, and a release that waits for this
    // frame's drag gestures before it pays.
    bool _dragSincePress = false;
    bool _mouseTapPending = false;
    Misc::NotificationCenter::DataTable _notificationData;
    engine::Connection _roomChanged;
    engine::Connection _loadingFinished;
};

// Connects the touch-gesture facility's drag and tap gestures of a monkey to it.
class GestureController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GestureController, engine::Behaviour)
public:
    engine::Ref<MonkeyBehaviour> monkey;
    engine::Ref<engine::TransformGesture> transformGesture;
    engine::Ref<engine::TapGesture> tapGesture;
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPopupAnimation(bool showing);
    engine::Connection _started, _completed, _cancelled, _tapped, _popups;
};

// Keeps a floor sprite in depth order: sorting order = trunc(10 - y), so whatever stands lower
// on the floor (nearer) draws over what stands behind it; within one order the depth (z = y)
// decides the same way.
class IsometricSpriteRenderer : public engine::Behaviour {
    ENGINE_BEHAVIOUR(IsometricSpriteRenderer, engine::Behaviour)
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    static int SortingOrderFor(float y);
    void Awake() override;
    void LateUpdate() override;
};

// Lets an animation event switch its own object off (pooled effects).
class BaseAnimationBehaviour : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BaseAnimationBehaviour, engine::Behaviour)
public:
    void DisableObject();
};
