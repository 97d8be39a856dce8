/*
 * Turns a press on the container into a diamond and a roulette. Both the touch check in Update and
 * the mouse handler lead to SpawnDiamondParticle, which locks the containers through a
 * notification, starts the effects and hides the object. ShowRoulette follows once the diamond has
 * flown, pays it and posts the galaxy. The galaxy passes between the two in a first-in, first-out
 * queue, so each opening must add one entry and schedule one ShowRoulette.
 */
#include "world/trophy_monkey_container.hpp"

#include "effects/effect_controller.hpp"
#include "effects/particle_manager.hpp"
#include "effects/ui_particle_effect.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "ui/bar_manager.hpp"
#include "world/game_manager.hpp"

ENGINE_METHODS(TrophyMonkeyContainer, ENGINE_M(TrophyMonkeyContainerCreated),
               ENGINE_M(ResumeContainerActivation), ENGINE_M(ShowRoulette))

void TrophyMonkeyContainer::Start() {
    Misc::NotificationCenter::Instance().AddObserver(
        this, Save::NotificationKeys::TrophyMonkeyContainerCreated);
}

// Runs by name on each container that observes the notification, the one just opened included, so
// a single opening locks them together.
void TrophyMonkeyContainer::TrophyMonkeyContainerCreated() {
    canBeActivated = false;
    Invoke("ResumeContainerActivation", kLockoutSeconds);
}

void TrophyMonkeyContainer::Update() {
    if (engine::Input::touchCount() <= 0) return;
    if (engine::Input::GetTouch(0).phase != engine::TouchPhase::Began) return;
    if (TouchBeganOnMe()) SpawnDiamondParticle();
}

// A ray with no direction tests the touched point alone, and the collider it finds must sit on
// this very object. The interface is asked last, by finger id, so a touch on a button drawn over
// the container does not open it.
bool TrophyMonkeyContainer::TouchBeganOnMe() const {
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vector3 w = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({w.x, w.y}, {0, 0});
    if (!hit || &hit.collider->gameObject() != &gameObject()) return false;
    return !engine::EventSystem::current()->IsPointerOverGameObject(touch.fingerId);
}

void TrophyMonkeyContainer::SpawnDiamondParticle() {
    if (!canBeActivated) return;
    Misc::NotificationCenter::Instance().PostNotification(
        this, Save::NotificationKeys::TrophyMonkeyContainerCreated);
    if (const auto& finalRoom = GameDataManager::Instance().finalRoomData)
        finalRoom->AddRemoveGoldenContainers(originalGalaxy_, -1);
    const engine::Vector3 at = transform().position();
    // The default stays when there is no particle manager, no diamond was made, or it carries no
    // UIParticleEffect.
    double travel = kDefaultDiamondTravelTime;
    if (InGame::ParticleManager::HasInstance()) {
        auto& particles = InGame::ParticleManager::Instance();
        engine::RectTransform* bar = nullptr;
        if (BarManager* b = BarManager::instance.get())
            bar = b->gameObject().GetComponent<engine::RectTransform>();
        engine::GameObject* diamond = particles.GenerateUIParticle(
            InGame::ParticleType::DiamondTravelParticle, bar, at, true, false);
        if (const auto* effect = diamond ? diamond->GetComponent<UIParticleEffect>() : nullptr)
            travel = effect->duration;
        particles.GenerateParticle(InGame::ParticleType::Fusion, at);
    }
    if (EffectController::HasInstance()) EffectController::Instance().PlayCombineMonkeyFX();
    // Must be queued before ShowRoulette is scheduled. If this object opens for A and is placed
    // again for B, the first roulette still takes A from the front.
    pendingGalaxies_.push_back(originalGalaxy_);
    gameObject().SetActive(false);
    Invoke("ShowRoulette", travel);
}

void TrophyMonkeyContainer::ShowRoulette() {
    std::string galaxy = originalGalaxy_;
    if (!pendingGalaxies_.empty()) {
        galaxy = std::move(pendingGalaxies_.front());
        pendingGalaxies_.pop_front();
    }
    GameManager::Instance().UpdateDiamonds(1);
    Misc::NotificationCenter::Instance().PostNotification(
        this, Save::NotificationKeys::ShowRoulette, {{"galaxy", std::any(galaxy)}});
}
