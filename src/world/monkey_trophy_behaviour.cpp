/*
 * Drives a pooled trophy monkey: Init dresses it for its order and copies the trophy rate, then
 * StartBehaviour launches a coroutine that alternates a tweened move with a rest. Update runs
 * beside that coroutine and corrects the position, while GenerateCoinParticle refreshes the label
 * on call. Both tweens are kept as members so that OnDisable can end them. Nothing here fills
 * roomBounds, so the creator sets it before the wandering starts.
 */
#include "world/monkey_trophy_behaviour.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite_library.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "ui/ui_numbers.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/room_position_utils.hpp"

ENGINE_METHODS(MonkeyTrophyBehaviour, ENGINE_M(InitAnimations), ENGINE_M(MonkeyAnimationBehaviour))

namespace {
constexpr double kInitAnimationsDelay = 1;
constexpr float kSquashScale = 1.2f;
constexpr float kSquashSeconds = 0.8f;
constexpr float kSquashDelay = 1.5f;
constexpr float kMoveSeconds = 1.5f;
constexpr int kMinRestSeconds = 3;
constexpr int kMaxRestSeconds = 7;
}  // namespace

void MonkeyTrophyBehaviour::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
}

void MonkeyTrophyBehaviour::Init(const MonkeySO& monkey) {
    order = monkey.order;
    if (engine::SpriteRenderer* r = spriteRenderer.get())
        r->SetSprite(engine::SpriteLibrary::Load(monkey.sprite));
    // Order 18 still takes the first galaxy's controller and 19 is the first to take the second's;
    // InitAnimations splits the same way.
    if (engine::Animator* a = coinPerSecondAnimator.get())
        a->SetController(order > kFirstGalaxyTopOrder ? galaxyTwoCoinAnimator
                                                      : galaxyOneCoinAnimator);
    Invoke("InitAnimations", kInitAnimationsDelay);
    if (const FinalRoomCollectiblesManager* m = FinalRoomCollectiblesManager::instance.get())
        coinsPerSecond = m->trophyMonkeysCoinsPerSecond;
}

void MonkeyTrophyBehaviour::InitAnimations() {
    if (engine::Animator* a = crazyAnimation.get())
        a->Play(order > kFirstGalaxyTopOrder ? "crazycoinproduction_galaxy_two"
                                             : "crazycoinproduction");
}

void MonkeyTrophyBehaviour::StartBehaviour() {
    // Stopping first keeps a second call from leaving two loops moving the same transform.
    StopCoroutine("MonkeyAnimationBehaviour");
    StartCoroutine("MonkeyAnimationBehaviour");
}

bool MonkeyTrophyBehaviour::CanAutoMove() const {
    return !TutorialManager::Instance().IsPlaying();
}

void MonkeyTrophyBehaviour::SetCoinShown(bool shown) {
    if (coinPerSecondText) coinPerSecondText->SetEnabled(shown);
    if (coinPerSecondImage) coinPerSecondImage->SetEnabled(shown);
}

void MonkeyTrophyBehaviour::GenerateCoinParticle() {
    SetCoinShown(false);
    // lastCoinsPerSecond starts at -1, so even a rate of 0 gets its text written the first time;
    // later an unchanged rate skips the formatting.
    if (coinsPerSecond != lastCoinsPerSecond) {
        if (coinPerSecondText) coinPerSecondText->SetText(UI_Numbers::ToNumberUI(coinsPerSecond));
        lastCoinsPerSecond = coinsPerSecond;
    }
    SetCoinShown(true);
    // Shown again, the display's animation starts over.
    if (engine::Animator* a = coinPerSecondAnimator.get()) {
        if (const auto& c = a->controller()) {
            const int entry = c->entryState();
            if (entry >= 0 && entry < static_cast<int>(c->states().size()))
                a->Play(engine::Name(c->states()[static_cast<std::size_t>(entry)].name), 0);
        }
    }
}

engine::Task MonkeyTrophyBehaviour::MonkeyAnimationBehaviour() {
    engine::Transform& t = transform();
    // The squash loops without end (-1), so one from an earlier start must be killed or two would
    // fight over the Y scale.
    squash_.Kill();
    squash_ = engine::Tween::ScaleY(t, kSquashScale, kSquashSeconds)
                  .SetDelay(kSquashDelay)
                  .SetEase(engine::Ease::InElastic)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetTarget(t);
    co_await engine::WaitForSeconds(1);
    for (;;) {
        while (!CanAutoMove()) co_await engine::WaitForNextFrame{};
        // A move still held from before a restart is waited out, not replaced. The tutorial check
        // above gates only the start of a move, so one under way runs to its end.
        if (!moveTweenDescr) {
            engine::Vector3 size{1, 1, 0};
            if (const engine::SpriteRenderer* r = spriteRenderer.get()) {
                const engine::Rect b = r->localBounds();
                size = {b.width, b.height, 0};
            }
            const engine::Vector3 target =
                RoomPositionUtils::PickPositionToMoveInsideRoom(roomBounds, t.position(), size);
            moveTweenDescr = engine::Tween::Move(t, target, kMoveSeconds)
                                 .SetEase(engine::Ease::OutExpo)
                                 .SetTarget(t);
            co_await engine::WaitForNextFrame{};
        }
        while (moveTweenDescr && moveTweenDescr->IsActive()) co_await engine::WaitForNextFrame{};
        moveTweenDescr.reset();
        co_await engine::WaitForSeconds(
            engine::Random::Range(kMinRestSeconds, kMaxRestSeconds + 1));
        co_await engine::WaitForNextFrame{};
    }
}

void MonkeyTrophyBehaviour::Update() {
    // Inside the room whatever a move did; the lower the monkey, the nearer it is drawn.
    const engine::Vector3 lo = roomBounds.min(), hi = roomBounds.max();
    engine::Vector3 p = transform().position();
    // std::clamp requires a low bound no greater than the high one; the max collapses inverted
    // bounds to the low edge, so lo.x 2 and hi.x 1 give 2.
    p.x = std::clamp(p.x, lo.x, std::max(lo.x, hi.x));
    p.y = std::clamp(p.y, lo.y, std::max(lo.y, hi.y));
    p.z = p.y;
    transform().SetPosition(p);
}

void MonkeyTrophyBehaviour::OnDisable() {
    StopAllCoroutines();
    // Otherwise a pending InitAnimations could still fire after the monkey is disabled, with order
    // already 0.
    CancelInvoke();
    squash_.Kill();
    if (moveTweenDescr) moveTweenDescr->Kill();
    moveTweenDescr.reset();
    SetCoinShown(false);
    if (engine::SpriteRenderer* r = spriteRenderer.get()) r->SetSprite({});
    // A squash killed midway leaves Y somewhere in the stretch, so the scale is reset after the
    // kill for the next use.
    transform().SetLocalScale({1, 1, 1});
    order = 0;
}
