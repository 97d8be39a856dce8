#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "foundation/simple_object_pooler.hpp"

// The landing of a rocket at a room: after a short touchdown one monkey of the room's lowest
// order steps out where the effect stands. A room that filled up meanwhile sends the monkey back
// to the queue of the planet before it, so no queued monkey is lost.
class RocketArriveMonkeySpawner : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RocketArriveMonkeySpawner, engine::Behaviour)
public:
    static constexpr double kLandingSeconds = 1.0;

    int rocketPlanetIndex = 0;  // the index of the room the monkey lands in
    engine::Vector3 spawnPosition;
    engine::Vector3 spriteSize{1.5f, 1.5f, 0};  // what placement keeps inside the floor

    void Config(int planetIndex, engine::Vector3 position);
    void Activate();
    void SpawnMonkey();

private:
    engine::Task Land();
};

// Rockets between planets. Rockets themselves come with their own feature; so far a request is
// only logged, and the arrival effects are pooled for the queued-monkey drain.
class RocketsManager : public engine::Behaviour {
public:
    static inline engine::Ref<RocketsManager> Instance;

    engine::Ref<Misc::Poolers::SimpleObjectPooler> rocketArrivedParticlePool;

    void CreateNewRocket(int planetIndex);

    void Awake() override { Instance = this; }
};
