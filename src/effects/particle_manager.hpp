#pragma once
#include <array>
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "foundation/simple_object_pooler.hpp"
#include "foundation/singleton.hpp"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace InGame {

enum class ParticleType : std::int32_t {
    Fusion = 0,
    Rocket = 1,
    LaunchRocket = 2,
    CoinTap = 3,
    InvalidFusion = 4,
    MonkeyTravel = 5,
    CoinCompleteMission = 6,
    DiamondTravelParticle = 7,
    CoinRewardAnimation = 8,
};
inline constexpr int kParticleTypeCount = 9;

// Short visual effects from one pool per kind, so that effects played many times a minute never
// create or destroy objects. World effects appear at a world point; interface effects become
// children of an interface rectangle, at a given point or where a world point shows on screen.
// An effect gives itself back to its pool by deactivating when it ends.
class ParticleManager : public Misc::Singletons::Singleton<ParticleManager> {
public:
    using Pool = engine::Ref<Misc::Poolers::SimpleObjectPooler>;

    Pool fusionParticle;
    Pool invalidParticle;
    Pool rocketParticle;
    Pool launchRocketParticle;
    Pool coinTapParticle;
    Pool monkeyTravelParticle;
    Pool coinCompleteMission;
    Pool diamondTravelParticle;
    Pool coinRewardAnimationParticle;

    // None for a value outside the nine kinds (or a pool the scene left out).
    Misc::Poolers::SimpleObjectPooler* GetPooler(ParticleType particleType) const;

    // Each answers the effect, or none (with a warning) when the kind has no pool or its pool is
    // empty and may not grow.
    engine::GameObject* GenerateParticle(ParticleType particleType);
    engine::GameObject* GenerateParticle(ParticleType particleType, engine::Vector3 position);
    engine::GameObject* GenerateParticle(ParticleType particleType, engine::Vector3 position,
                                         engine::Vector3 scale);
    // A child of `transformReference` (none without one) at `position`: a world point seen
    // through the main camera when `fromWorldPosition`, else a point of the interface, set as
    // the local position when `useLocal`, else as the world position.
    engine::GameObject* GenerateUIParticle(ParticleType particleType,
                                           engine::RectTransform* transformReference,
                                           engine::Vector3 position, bool fromWorldPosition,
                                           bool useLocal);
    // Releases `amount` interface effects `delay` seconds of game time apart; returns at once.
    void SpawnBunchOfParticles(int amount, float delay, ParticleType particleType,
                               engine::RectTransform* transformReference, engine::Vector3 position,
                               bool fromWorldPosition, bool useLocal);

private:
    engine::GameObject* Take(ParticleType particleType);
    engine::Task Bunch(int amount, float delay, ParticleType particleType,
                       engine::Ref<engine::RectTransform> transformReference,
                       engine::Vector3 position, bool fromWorldPosition, bool useLocal);
};

}  // namespace InGame
