#pragma once
#include <cstdint>

#include "engine/core/math.hpp"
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

// The pooled visual effects. Until the effect pools are built no effect is shown: every call
// places nothing and answers no object.
class ParticleManager : public Misc::Singletons::Singleton<ParticleManager> {
public:
    void GenerateParticle(ParticleType, engine::Vector3) {}
    engine::GameObject* GenerateUIParticle(ParticleType, engine::RectTransform*, engine::Vector3,
                                           bool /*fromWorldPosition*/, bool /*useLocal*/) {
        return nullptr;
    }
};

}  // namespace InGame
