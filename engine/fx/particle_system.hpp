#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class SpriteRenderer;

// An emitter of short-lived sprites: bursts and a steady rate, a lifetime, a start speed in a
// cone, size and colour over the particle's life, gravity, world or local space. Particles are
// pooled child objects with a sprite renderer each, made on first need and reused, so a playing
// emitter allocates nothing per frame. It simulates on game time in every backend; drawing is the
// renderer's like any sprite.
class ParticleSystem : public Behaviour {
public:
    enum class SimulationSpace { Local, World };
    enum class StopAction { None, Disable, Destroy };

    struct Burst {
        float time = 0;  // seconds after Play
        int count = 10;
    };

    // Settings (change them before Play).
    float duration = 1;  // one cycle; a non-looping emitter stops emitting after it
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startLifetimeRandom = 0;  // up to this much more, at random
    float startSpeed = 2;
    float startSpeedRandom = 0;
    float coneAngle = 360;  // degrees around `direction` a particle may leave at
    Vector2 direction{0, 1};
    float startSize = 0.3f;
    float endSize = 0.3f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float gravity = 0;       // units per second squared, downwards
    float rateOverTime = 0;  // particles per second while emitting
    std::vector<Burst> bursts;
    int maxParticles = 100;
    SimulationSpace simulationSpace = SimulationSpace::World;
    StopAction stopAction = StopAction::None;
    int sortingOrder = 100;
    Sprite sprite;  // default: a soft round dot

    void Play();
    // Stops emitting; live particles finish their lives (or vanish with clear = true).
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now.
    void Emit(int count);
    bool isPlaying() const { return playing_ || aliveCount_ > 0; }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return aliveCount_; }
    double time() const { return elapsed_; }

    // A particle as simulated, for tests and tools.
    struct Particle {
        Vector2 position;  // world or local, as the simulation space says
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        bool alive = false;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Spawn();
    void Show(std::size_t i);
    void Hide(std::size_t i);
    SpriteRenderer* RendererAt(std::size_t i);
    void Finish();

    std::vector<Particle> particles_;
    std::vector<Ref<SpriteRenderer>> renderers_;
    double elapsed_ = 0;
    double emitCarry_ = 0;
    std::size_t nextBurst_ = 0;
    int aliveCount_ = 0;
    bool playing_ = false;
};

}  // namespace engine
