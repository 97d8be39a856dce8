#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "foundation/data_assets/monkey_so.hpp"

// A trophy monkey of the final room. Its wandering and coin display come with the final room;
// so far it keeps its order, rate and box.
class MonkeyTrophyBehaviour : public engine::Behaviour {
public:
    int order = 0;  // 0 while pooled
    double coinsPerSecond = 0;
    engine::Bounds roomBounds;

    void Init(const MonkeySO& monkey) {
        order = monkey.order;
        coinsPerSecond = monkey.coinsPerSecond;
    }
    void StartBehaviour() {}
    void GenerateCoinParticle() {}
};
