/*
 * Hands out pooled visual effects. Every spawn goes through Take, which finds the pool for the
 * kind and returns an inactive object; the caller then places it and activates it last. Interface
 * effects are also reparented and may have a world point converted to the rectangle first. Bursts
 * are a coroutine that repeats the interface spawn with a pause between effects.
 */
#include "effects/particle_manager.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "ui/canvas_camera_ref.hpp"

namespace InGame {

// A new kind needs a case here as well as its pool field; without the case it ends at the null
// below and Take warns about it.
Misc::Poolers::SimpleObjectPooler* ParticleManager::GetPooler(ParticleType particleType) const {
    switch (particleType) {
        case ParticleType::Fusion:
            return fusionParticle.get();
        case ParticleType::Rocket:
            return rocketParticle.get();
        case ParticleType::LaunchRocket:
            return launchRocketParticle.get();
        case ParticleType::CoinTap:
            return coinTapParticle.get();
        case ParticleType::InvalidFusion:
            return invalidParticle.get();
        case ParticleType::MonkeyTravel:
            return monkeyTravelParticle.get();
        case ParticleType::CoinCompleteMission:
            return coinCompleteMission.get();
        case ParticleType::DiamondTravelParticle:
            return diamondTravelParticle.get();
        case ParticleType::CoinRewardAnimation:
            return coinRewardAnimationParticle.get();
    }
    return nullptr;
}

// Common first step of all spawns. A successful result is inactive, so the caller must activate it
// after placing it, or it stays hidden.
engine::GameObject* ParticleManager::Take(ParticleType particleType) {
    Misc::Poolers::SimpleObjectPooler* pool = GetPooler(particleType);
    const std::string kind = std::to_string(static_cast<std::int32_t>(particleType));
    if (!pool) {
        engine::Log::Warning("ParticleManager: no pool for particle type " + kind);
        return nullptr;
    }
    // Null here means that the pool could not supply an object; the caller gets null and the
    // effect is skipped.
    engine::GameObject* go = pool->GetPooledObject();
    if (!go) {
        engine::Log::Warning("ParticleManager: the pool of particle type " + kind +
                             " has no free effect");
        return nullptr;
    }
    // Handed out while an inactive parent hid it: start it over.
    if (go->activeSelf()) go->SetActive(false);
    return go;
}

engine::GameObject* ParticleManager::GenerateParticle(ParticleType particleType) {
    // Looked up here only for the default position. With no pool the origin stands in, and the
    // overload below still reaches Take, which logs the warning and returns null.
    Misc::Poolers::SimpleObjectPooler* pool = GetPooler(particleType);
    return GenerateParticle(particleType,
                            pool ? pool->DefaultAppearPosition : engine::Vector3{0, 0, 0});
}

engine::GameObject* ParticleManager::GenerateParticle(ParticleType particleType,
                                                      engine::Vector3 position) {
    engine::GameObject* go = Take(particleType);
    if (!go) return nullptr;
    go->transform().SetPosition(position);
    // Activated after the move, so the effect does not show for a moment at the place where it was
    // last used.
    go->SetActive(true);
    return go;
}

engine::GameObject* ParticleManager::GenerateParticle(ParticleType particleType,
                                                      engine::Vector3 position,
                                                      engine::Vector3 scale) {
    engine::GameObject* go = Take(particleType);
    if (!go) return nullptr;
    go->transform().SetPosition(position);
    // Set on the object itself before activation; the overload without a scale leaves the object's
    // scale untouched.
    go->transform().SetLocalScale(scale);
    go->SetActive(true);
    return go;
}

engine::GameObject* ParticleManager::GenerateUIParticle(ParticleType particleType,
                                                        engine::RectTransform* transformReference,
                                                        engine::Vector3 position,
                                                        bool fromWorldPosition, bool useLocal) {
    // Checked before Take, so that no pooled object is taken for an effect that has nowhere to go.
    if (!transformReference) return nullptr;
    engine::GameObject* go = Take(particleType);
    if (!go) return nullptr;
    engine::Vector3 point = position;
    if (fromWorldPosition) {
        const engine::Camera* uiCamera =
            CanvasCameraRef::Instance ? CanvasCameraRef::Instance->UICamera.get() : nullptr;
        // Converts in two steps: the main camera projects the world point to the screen, then the
        // interface camera maps that screen point onto the rectangle. If the second step fails,
        // the point falls back to zero.
        const engine::Vector2 screen =
            engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), position);
        if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                *transformReference, screen, uiCamera, point))
            point = {0, 0, 0};
    }
    engine::Transform& t = go->transform();
    // The parent is set before the position because a local position is measured from the parent;
    // for example, a local zero lands on the rectangle's own origin.
    t.SetParent(transformReference);
    if (useLocal) {
        t.SetLocalPosition(point);
    } else {
        t.SetPosition(point);
    }
    go->SetActive(true);
    return go;
}

void ParticleManager::SpawnBunchOfParticles(int amount, float delay, ParticleType particleType,
                                            engine::RectTransform* transformReference,
                                            engine::Vector3 position, bool fromWorldPosition,
                                            bool useLocal) {
    StartCoroutine(Bunch(amount, delay, particleType, transformReference, position,
                         fromWorldPosition, useLocal));
}

// Holds the rectangle as a Ref and reads it again for each effect, since the coroutine outlives
// the call that started it. A null reference makes GenerateUIParticle return null, and the loop
// carries on.
engine::Task ParticleManager::Bunch(int amount, float delay, ParticleType particleType,
                                    engine::Ref<engine::RectTransform> transformReference,
                                    engine::Vector3 position, bool fromWorldPosition,
                                    bool useLocal) {
    // The first effect appears without a delay. With 15 effects and 0.05 seconds, the last comes
    // about 0.7 seconds after the first. An amount of zero or less spawns nothing.
    for (int i = 0; i < amount; ++i) {
        GenerateUIParticle(particleType, transformReference.get(), position, fromWorldPosition,
                           useLocal);
        co_await engine::WaitForSeconds(delay);
    }
}

}  // namespace InGame
