/*
 * Drives one pooled monkey from set-up to its return to the pool, with small helpers for gestures,
 * draw order and animation events. Init loads a monkey's data, then StartBehaviour starts the
 * coroutine that breathes and wanders, while Update keeps the monkey inside roomBounds and settles
 * taps. GestureController turns drag gestures into DragBegin and DragEnd; the _beingDrag flag they
 * set pauses wandering and lets trigger contacts merge two monkeys of equal order. OnDisable wipes
 * order and sprite, so Init has to run again before each reuse.
 */
#include "world/monkey_behaviour.hpp"
#include "engine/core/math.hpp"

#include <cmath>
#include <filesystem>
#include <string>

#include "effects/effect_controller.hpp"
#include "effects/particle_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/data/resources.hpp"
#include "engine/gesture/tap_gesture.hpp"
#include "engine/gesture/transform_gesture.hpp"
#include "engine/gesture/transformer.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/sys/decimal.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/data_asset_path.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/maths.hpp"
#include "ui/bar_manager.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "ui/ui_numbers.hpp"
#include "world/game_manager.hpp"
#include "world/monkey_manager.hpp"
#include "world/room_movement.hpp"
#include "world/room_position_utils.hpp"
#include "world/rooms_manager.hpp"

using engine::Vector2;
using engine::Vector3;

ENGINE_METHODS(MonkeyBehaviour, ENGINE_M(MonkeyAnimationBehaviour), ENGINE_M(StartBehaviour),
               ENGINE_M(GenerateCoinParticle), ENGINE_M(DragBegin), ENGINE_M(DragEnd))

namespace {

// Each room is home to six consecutive orders; OnRoomChanged divides by this to find a monkey's
// room, and MonkeyManager::GetRoomMonkeyBelongs uses the same groups of six, so the two must
// change together.
constexpr int kMonkeysPerRoom = 6;
constexpr float kBreathSquash = 0.8f;  // of normalScale.y at the deepest breath
constexpr float kBreathSeconds = 0.8f;
constexpr float kBreathDelay = 1.5f;
constexpr float kMoveSeconds = 1.5f;
// World units added to the height of the fusion effect when the merge comes from a lasting overlap
// and not from first contact.
constexpr float kOverlapStayLift = 0.2f;

// Lowest order of the current galaxy, the zero point for room numbering. It falls back to 1 while
// there is no data manager or no galaxy yet.
int GalaxyMinMonkeyOrder() {
    if (!GameDataManager::HasInstance()) return 1;
    const auto& galaxy = GameDataManager::Instance().CurrentGalaxyData;
    return galaxy ? galaxy->minMonkeyOrder : 1;
}

// Null while no room is current; both callers test for it.
Room* CurrentRoom() {
    return RoomsManager::Instance().currentRoom.get();
}

// The sprite as the floor wants it: standing on its feet.
engine::Sprite StandingSprite(const std::string& name) {
    engine::Sprite s = engine::SpriteLibrary::Load(name);
    // An empty sprite, or one already pivoted at the middle of its bottom edge, goes back as it
    // is; otherwise a second sprite over the same texture is made that differs in its pivot.
    if (!s || s.pivot() == Vector2{0.5f, 0}) return s;
    engine::Sprite feet = engine::Sprite::Create(s.sharedTexture(), s.rect(), {0.5f, 0},
                                                 s.pixelsPerUnit(), s.border());
    feet.SetName(s.name());
    return feet;
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> MonkeyBehaviour::LabelController(
    const std::string& name) {
    using engine::AnimatorController;
    if (!engine::Resources::ValidName(name)) return nullptr;
    // A monkey without a label controller of its own is fine: only an existing one is read.
    std::error_code ec;
    // The error_code form of exists does not throw: a path that cannot be read counts as a missing
    // controller and gives null.
    if (!std::filesystem::exists(engine::Resources::AssetPath<AnimatorController>(name), ec))
        return nullptr;
    return engine::Resources::Load<AnimatorController>(name);
}

void MonkeyBehaviour::Awake() {
    // References wired in the prefab win; the lookup on the object fills in just those left empty.
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!_dragFollower) _dragFollower = GetComponent<engine::Transformer>();
    // Both subscriptions last until OnDestroy and are not cut in OnDisable, so they span the
    // monkey's stays in the pool.
    _roomChanged = CameraBehaviour::RoomMovement::RoomChanged.Subscribe(
        *this, [this](int roomIndex) { OnRoomChanged(roomIndex); });
    // Drops the label's controller once new data has loaded. The next Init picks one for the
    // galaxy current by then; until that happens the label uses the tween pop.
    _loadingFinished = GameDataManager::OnFinishLoadingDataEvent.Subscribe(*this, [this] {
        if (coinPerSecondAnimator) coinPerSecondAnimator->SetController(nullptr);
    });
}

// The callbacks capture this and hang on static events that outlive a single monkey, so they are
// cut here.
void MonkeyBehaviour::OnDestroy() {
    _roomChanged.Disconnect();
    _loadingFinished.Disconnect();
}

// Turns a pooled clone into a monkey of the given kind. It may run while the object is still
// inactive, since OnEnable leaves these values alone. It does not set roomBounds; the caller must
// do that before the first Update. The label text is not touched either, as GenerateCoinParticle
// notices a changed rate.
void MonkeyBehaviour::Init(const MonkeySO& monkey) {
    order = monkey.order;
    coinsPerSecond = monkey.coinsPerSecond;
    _coinTapProb = monkey.coinTapProb;
    _isSpecial = monkey.special;
    if (_spriteRenderer) _spriteRenderer->SetSprite(StandingSprite(monkey.sprite));

    // A fresh body that fits the new picture.
    for (engine::CircleCollider2D* old : GetComponents<engine::CircleCollider2D>()) {
        // Switched off before being destroyed, so the old circle takes no part in contacts even if
        // its removal takes effect later.
        old->SetEnabled(false);
        engine::Destroy(*old);
    }
    auto& body = gameObject().AddComponent<engine::CircleCollider2D>();
    if (_spriteRenderer && !_spriteRenderer->sprite().empty()) {
        const engine::Rect local = _spriteRenderer->localBounds();
        body.SetOffset(local.center());
        // The largest circle that fits the picture: bounds of 1.2 by 1.6 give a radius of 0.6.
        // Without a sprite the new collider keeps its default size.
        body.SetRadius(std::min(local.width, local.height) / 2);
        // The label sits on the picture's top edge, clear of hats and ears.
        if (_monkeyCanvas) {
            if (engine::RectTransform* label = _monkeyCanvas->rectTransform())
                label->SetAnchoredPosition({0, local.yMax()});
        }
    }

    if (_monkeyCanvas) _monkeyCanvas->SetWorldCamera(engine::Camera::main());
    // The merge trigger sits at a place that depends on the monkey; TryMerge reads this offset
    // back to position the fusion effect.
    if (_triggerFusion) _triggerFusion->SetOffset(monkey.triggerOffset);
    if (coinPerSecondAnimator && GameDataManager::HasInstance()) {
        const auto& galaxy = GameDataManager::Instance().CurrentGalaxyData;
        coinPerSecondAnimator->SetController(galaxy ? LabelController(galaxy->CoinPerSecondAnimator)
                                                    : nullptr);
    }
    // A monkey made after the last room change missed that event, so the label's visibility is
    // worked out here. This needs order, which was set at the top.
    if (Room* room = CurrentRoom()) OnRoomChanged(room->index());
}

void MonkeyBehaviour::OnRoomChanged(int roomIndex) {
    if (!_monkeyCanvas) return;
    // Integer division gives the home room. With a lowest order of 19, order 24 gives 5 / 6 = 0
    // and order 25 gives 6 / 6 = 1. The label canvas is on just while that room is the one shown.
    const int home = (order - GalaxyMinMonkeyOrder()) / kMonkeysPerRoom;
    _monkeyCanvas->SetEnabled(home == roomIndex);
}

// A playing tutorial keeps new wandering moves from starting. A move already under way is not
// stopped by this, and breathing goes on.
bool MonkeyBehaviour::CanAutoMove() const {
    return !TutorialManager::Instance().IsPlaying();
}

// Clears half-finished presses, so a reused monkey does not inherit a tap or drag from its
// previous life.
void MonkeyBehaviour::OnEnable() {
    hasBeenTapped = false;
    acumTime = 0;
    _dragSincePress = false;
    _mouseTapPending = false;
}

// Returns the object to its pooled state. Coroutine and tweens stop before sprite, scale and order
// are reset, so nothing keeps moving or scaling a monkey that is no longer in play.
void MonkeyBehaviour::OnDisable() {
    StopAllCoroutines();
    monkeyTweenSequence.Kill(true);
    monkeyTweenSequence = {};
    if (_moveTweenDescr) _moveTweenDescr->Kill();
    _moveTweenDescr.reset();
    SetLabelShown(false);
    _beingDrag = false;
    _mouseTapPending = false;
    if (_spriteRenderer) _spriteRenderer->SetSprite({});
    // The breathing loop can be cut at any point of its squash, so the scale is put back by hand
    // for the next use.
    transform().SetLocalScale(normalScale);
    order = 0;
}

// ---- the label ------------------------------------------------------------------------------

void MonkeyBehaviour::SetLabelShown(bool shown) {
    // Switches the label's parts, while OnRoomChanged switches the canvas that holds them. The
    // label is seen when both are on, so showing it here does not reveal it in another room.
    if (coinPerSecondText) coinPerSecondText->SetEnabled(shown);
    if (coinPerSecondImage) coinPerSecondImage->SetEnabled(shown);
    if (coinPerSecondBackground) coinPerSecondBackground->SetEnabled(shown);
}

void MonkeyBehaviour::PlayLabelAnimation() {
    if (!coinPerSecondAnimator) return;
    if (const auto& c = coinPerSecondAnimator->controller()) {
        const int entry = c->entryState();
        // An entry index outside the state list, as with a controller that has no states, falls
        // through to the tween pop below.
        if (entry >= 0 && entry < static_cast<int>(c->states().size())) {
            coinPerSecondAnimator->Play(engine::Name(c->states()[entry].name), 0);
            return;
        }
    }
    // No authored animation: a short pop of the label.
    engine::Transform& label = coinPerSecondAnimator->transform();
    // A pop still running would fight the new one over the same scale, so it is killed before the
    // label is set back to 0.6.
    engine::Tween::Kill(label);
    label.SetLocalScale({0.6f, 0.6f, 1});
    engine::Tween::Scale(label, Vector3{1, 1, 1}, 0.25f).SetEase(engine::Ease::OutBack);
}

void MonkeyBehaviour::GenerateCoinParticle() {
    SetLabelShown(false);
    // The text is rebuilt just when the rate differs from the one last written. The stored value
    // starts at -1, so even a rate of 0 is written the first time.
    if (coinPerSecondText && coinsPerSecond != lastCoinsPerSecond) {
        coinPerSecondText->SetText(UI_Numbers::ToNumberUI(coinsPerSecond));
        lastCoinsPerSecond = coinsPerSecond;
    }
    SetLabelShown(true);
    PlayLabelAnimation();
}

// ---- every frame ----------------------------------------------------------------------------

void MonkeyBehaviour::Update() {
    // The floor box holds the monkey, also while it is dragged; depth follows y.
    const Vector3 lo = roomBounds.min(), hi = roomBounds.max();
    const Vector3 p = transform().position();
    // std::clamp requires the lower bound not to exceed the upper one, so roomBounds must be a
    // valid box. With y running from -3 to 2, a monkey dragged to 2.7 is put back at 2, and its z
    // becomes 2 as well.
    const float x = std::clamp(p.x, lo.x, hi.x);
    const float y = std::clamp(p.y, lo.y, hi.y);
    transform().SetPosition({x, y, y});

    UpdateTouchTap();

    // A mouse release on the monkey pays only if no drag began during that press; this frame's
    // gestures ran after the release was seen, so they have had their say by now.
    if (_mouseTapPending) {
        _mouseTapPending = false;
        // _dragSincePress stays set after the drag has ended, so a drag that began and finished
        // within the press still blocks payment; _beingDrag covers one that is still going.
        if (!_dragSincePress && !_beingDrag) {
            engine::Log::Info("Monkey Tapped");
            MonkeyManager::Instance().IncreaseTotalMonkeyTaps();
            TapMonkey();
        }
    }
}

bool MonkeyBehaviour::TouchBeganOnMe(Vector2 screenPoint, int fingerId) const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    // A touch on a UI element belongs to the UI, even with a monkey behind it.
    if (engine::EventSystem::current()->IsPointerOverGameObject(fingerId)) return false;
    const Vector3 w = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    // A zero direction makes the ray test just the touched point. One hit comes back, so where
    // monkeys overlap, the touch counts for the one the raycast returns.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({w.x, w.y}, {0, 0});
    return hit && &hit.collider->gameObject() == &gameObject();
}

// Follows the first touch from press to release. A tap needs a press that began on this monkey and
// a release before holdTime: with 0.8, a press of 0.5 seconds pays and one of 0.9 does not.
void MonkeyBehaviour::UpdateTouchTap() {
    if (engine::Input::touchCount() <= 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began &&
        TouchBeganOnMe(touch.position, touch.fingerId)) {
        // While a tutorial locks tapping, the press is not recorded, so its release pays nothing.
        // The follower switched off here comes back on in DragBegin or DragEnd once merging is
        // allowed.
        if (!TutorialManager::Instance().IsMonkeyTapEnabled()) {
            SetDragFollower(false);
            return;
        }
        hasBeenTapped = true;
        acumTime = 0;
        return;
    }
    if (hasBeenTapped) acumTime += touch.deltaTime;
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        // A canceled touch pays nothing, but it clears the press just as a release does.
        if (touch.phase == engine::TouchPhase::Ended && hasBeenTapped && acumTime < holdTime)
            TapMonkey();
        hasBeenTapped = false;
        acumTime = 0;
    }
}

void MonkeyBehaviour::OnMouseDown() {
    _dragSincePress = false;
}

// Records the release and leaves payment to Update, because a drag gesture may still be reported
// in this frame.
void MonkeyBehaviour::OnMouseUpAsButton() {
    if (!TutorialManager::Instance().IsMonkeyTapEnabled()) {
        SetDragFollower(false);
        return;
    }
    if (_beingDrag) return;
    _mouseTapPending = true;
}

// Shared end of the touch and mouse paths, which have already checked the tutorial lock. The
// amount comes from _coinTapProb and not from coinsPerSecond.
void MonkeyBehaviour::TapMonkey() {
    Misc::NotificationCenter::Instance().PostNotification(this, Save::NotificationKeys::OnMonkeyTap,
                                                          _notificationData);
    InGame::ParticleManager::Instance().GenerateParticle(
        InGame::ParticleType::CoinTap, transform().position() + Vector3(-0.2f, 0.5f, 0));
    const float coins = Misc::Operations::Maths::Choose(_coinTapProb);
    GameManager::Instance().UpdateCoins(engine::Decimal(static_cast<double>(coins)), false);
    EffectController::Instance().PlayMonkeyTap();
}

// ---- dragging -------------------------------------------------------------------------------

void MonkeyBehaviour::SetDragFollower(bool on) {
    if (_dragFollower) _dragFollower->SetEnabled(on);
}

void MonkeyBehaviour::DragBegin() {
    // Set ahead of the tutorial check, so a drag that is refused still keeps its press from paying
    // as a tap.
    _dragSincePress = true;
    if (!TutorialManager::Instance().IsMonkeyMergeEnabled()) {
        SetDragFollower(false);
        return;
    }
    SetDragFollower(true);
    _beingDrag = true;
    // The wandering move would pull against the drag. The killed tween stays stored until DragEnd,
    // and the coroutine leaves it alone while _beingDrag is set.
    if (_moveTweenDescr) _moveTweenDescr->Kill();
}

void MonkeyBehaviour::DragEnd() {
    if (!TutorialManager::Instance().IsMonkeyMergeEnabled()) {
        SetDragFollower(false);
        return;
    }
    SetDragFollower(true);
    _beingDrag = false;
    // An empty descriptor lets the wander loop start a new move on its next turn. A killed one
    // left here would first send the loop into its pause of several seconds.
    _moveTweenDescr.reset();
}

// ---- merging --------------------------------------------------------------------------------

void MonkeyBehaviour::OnTriggerEnter2D(engine::Collider2D& other) {
    TryMerge(other, false);
}

// Needed besides the enter event: a drag can begin with the two monkeys already overlapping, or a
// merge can be refused on first contact, for example while the new-monkey card is open.
void MonkeyBehaviour::OnTriggerStay2D(engine::Collider2D& other) {
    TryMerge(other, true);
}

void MonkeyBehaviour::TryMerge(engine::Collider2D& other, bool stillOverlapping) {
    // Only the dragged one of a pair acts; both leave the floor, so a pair merges once, and a
    // monkey taken by a merge gets no further contacts this step.
    if (!_beingDrag || !other.CompareTag("Monkey") || !other.isTrigger()) return;
    if (NewMonkeyPopUp::instance && NewMonkeyPopUp::instance->popUpOn) return;
    MonkeyBehaviour* twin = other.GetComponent<MonkeyBehaviour>();
    if (!twin || twin == this || twin->order != order) return;
    Room* room = CurrentRoom();
    if (!room) return;

    Vector3 at = twin->transform().position();
    // Puts the effect at the centre of the twin's trigger. For a twin at y 2 with an offset of
    // 0.5, that is 2.5 on first contact and 2.7 on a lasting overlap.
    if (twin->_triggerFusion) {
        const Vector2 offset = twin->_triggerFusion->offset();
        at = at + Vector3(offset.x, offset.y + (stillOverlapping ? kOverlapStayLift : 0), 0);
    }

    // Two special monkeys produce no higher order: both leave the room's count, and an effect is
    // sent toward the planet bar, with a null target when there is no bar manager.
    if (_isSpecial && twin->_isSpecial) {
        Misc::NotificationCenter::Instance().PostNotification(
            this, Save::NotificationKeys::SpecialMonkeyFusion);
        auto& particles = InGame::ParticleManager::Instance();
        particles.GenerateParticle(InGame::ParticleType::Fusion, at);
        engine::RectTransform* bar =
            BarManager::instance ? BarManager::instance->planetBar.get() : nullptr;
        particles.GenerateUIParticle(InGame::ParticleType::MonkeyTravel, bar, at, true, false);
        room->UpdateMonkeyReference(order, -2);
    } else {
        MonkeyManager& monkeys = MonkeyManager::Instance();
        // Passing true skips the capacity test, as a merge takes two monkeys out and puts one in.
        // The order checked against the room's range is that of the pair, not of the result.
        if (!monkeys.CanCreateMonkey(order, *room, true)) return;
        engine::Log::Info("Merge Monkey Create monkey with order: " + std::to_string(order));
        // No monkey of the next order (the catalogue ends, or the pool is dry): both stay.
        if (!monkeys.CreateMonkey(order + 1, *room, twin->transform().position())) {
            engine::Log::Warning("Merge Monkey: no monkey of order " + std::to_string(order + 1) +
                                 " could be created; nothing merged");
            return;
        }
        monkeys.IncreaseTotalMonkeyMerges();
        room->UpdateMonkeyReference(order, -2);
        room->UpdateMonkeyReference(order + 1, 1);
        InGame::ParticleManager::Instance().GenerateParticle(InGame::ParticleType::Fusion, at);
    }
    // Hiding a monkey leads to OnDisable, which zeroes its order, so everything above that needs
    // order has to come first.
    twin->gameObject().SetActive(false);
    gameObject().SetActive(false);
    EffectController::Instance().PlayCombineMonkeyFX();
}

// ---- wandering ------------------------------------------------------------------------------

Vector3 MonkeyBehaviour::SpriteSize() const {
    if (!_spriteRenderer) return {};
    const engine::Rect b = _spriteRenderer->bounds();
    return {b.width, b.height, 0};
}

// Squashes y to 0.8 of its normal value and back without end. StandingSprite's pivot at the feet
// keeps the monkey on the floor as it shrinks.
void MonkeyBehaviour::StartBreathing() {
    monkeyTweenSequence.Kill();
    monkeyTweenSequence =
        engine::Tween::ScaleY(transform(), normalScale.y * kBreathSquash, kBreathSeconds)
            .SetEase(engine::Ease::InElastic)
            .SetDelay(kBreathDelay)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void MonkeyBehaviour::StartBehaviour() {
    // Any earlier run is stopped first so that two loops do not steer the same monkey. The
    // coroutine is named by string, so renaming the method means changing both strings.
    StopCoroutine("MonkeyAnimationBehaviour");
    StartCoroutine("MonkeyAnimationBehaviour");
}

engine::Task MonkeyBehaviour::MonkeyAnimationBehaviour() {
    StartBreathing();
    co_await engine::WaitForSeconds(1);
    while (true) {
        // The stored tween is the loop's state: empty means pick a target, active means wait,
        // finished means clear it and pause for a random few seconds. While dragged or in a
        // tutorial, the loop just idles from frame to frame.
        if (!_beingDrag && CanAutoMove()) {
            if (!_moveTweenDescr) {
                const Vector3 to = RoomPositionUtils::PickPositionToMoveInsideRoom(
                    roomBounds, transform().position(), SpriteSize());
                _moveTweenDescr = engine::Tween::Move(transform(), to, kMoveSeconds)
                                      .SetEase(engine::Ease::OutExpo);
            } else if (!_moveTweenDescr->IsActive()) {
                _moveTweenDescr.reset();
                co_await engine::WaitForSeconds(engine::Random::Range(3, 8));
                continue;
            }
        }
        // Each turn has to suspend somewhere; without this wait the loop would spin inside a
        // single frame.
        co_await engine::WaitForNextFrame{};
    }
}

// ---- gestures -------------------------------------------------------------------------------

ENGINE_METHODS(GestureController)

void GestureController::Awake() {
    // Wired references are kept and empty ones are looked up on the same object. Without a
    // transform gesture no drag handlers are connected, so this controller starts no drags.
    if (!monkey) monkey = GetComponent<MonkeyBehaviour>();
    if (!transformGesture) transformGesture = GetComponent<engine::TransformGesture>();
    if (!tapGesture) tapGesture = GetComponent<engine::TapGesture>();
    if (engine::TransformGesture* drag = transformGesture.get()) {
        _started = drag->transformStarted.Subscribe(*this, [this](engine::TransformGesture&) {
            if (monkey) monkey->DragBegin();
        });
        _completed = drag->transformCompleted.Subscribe(*this, [this](engine::TransformGesture&) {
            if (monkey) monkey->DragEnd();
        });
        // A drag taken away (a canceled touch, a popup switching the gesture off) ends too.
        _cancelled = drag->cancelled.Subscribe(*this, [this](engine::TransformGesture&) {
            if (monkey) monkey->DragEnd();
        });
    }
    if (engine::TapGesture* tap = tapGesture.get())
        _tapped = tap->tapped.Subscribe(*this, [](engine::TapGesture&) {});
    _popups = GenericPopUpHandler::OnStartAnimation().Subscribe(
        *this, [this](IPopupBehavior&, bool showing) { OnPopupAnimation(showing); });
}

// Dragging is off while a popup shows and returns when it goes. The tap gesture is left as it is.
void GestureController::OnPopupAnimation(bool showing) {
    if (transformGesture) transformGesture->SetEnabled(!showing);
}

void GestureController::OnDestroy() {
    _started.Disconnect();
    _completed.Disconnect();
    _cancelled.Disconnect();
    _tapped.Disconnect();
    _popups.Disconnect();
}

// ---- depth and animation helpers -------------------------------------------------------------

ENGINE_METHODS(IsometricSpriteRenderer)

int IsometricSpriteRenderer::SortingOrderFor(float y) {
    // Cut toward zero (10.5 gives 0); a saved y far off the floor saturates.
    return engine::Mathf::SaturatingToInt(10.0f - y);
}

void IsometricSpriteRenderer::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void IsometricSpriteRenderer::LateUpdate() {
    if (spriteRenderer) spriteRenderer->SetSortingOrder(SortingOrderFor(transform().position().y));
}

ENGINE_METHODS(BaseAnimationBehaviour, ENGINE_M(DisableObject))

void BaseAnimationBehaviour::DisableObject() {
    gameObject().SetActive(false);
}
