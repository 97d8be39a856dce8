/*
 * Runs a pool of sprite particles, from emission to the stop action. Update emits first, from due
 * bursts and then the steady rate, and afterwards ages and moves each live particle and copies its
 * state to the renderer at the same index. particles_ and renderers_ share their indices, so a
 * slot keeps its child object when it is reused. aliveCount_ has to follow the alive flags,
 * because Update waits for it to reach 0 before it calls Finish.
 */
#include "engine/fx/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace {
// A soft white dot, made once per world.
Sprite DefaultDot() {
    constexpr const char* kName = "engine/particle_dot";
    if (SpriteLibrary::Exists(kName)) return SpriteLibrary::Load(kName);
    constexpr int kSide = 32;
    auto tex = Texture::Create(kSide, kSide, kName);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Takes the pixel's centre and maps it to -1..1, so x = 0 gives about -0.97 and x = 31
            // about 0.97, which keeps the dot symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = Mathf::Clamp01(1.0f - d);
            // A smoothstep from rim to centre: a = 0.5 stays 0.5, a = 0.25 drops to about 0.16.
            // Corners lie further than 1 from the centre and were clamped to 0.
            tex->SetPixel(x, y, Color{1, 1, 1, a * a * (3 - 2 * a)});
        }
    }
    Sprite s = Sprite::FromTexture(tex, {0.5f, 0.5f}, kSide);
    SpriteLibrary::Register(kName, s);
    return s;
}
}  // namespace

void ParticleSystem::Awake() {
    if (sprite.empty()) sprite = DefaultDot();
    if (playOnAwake) Play();
}

// Restarts the clock but leaves live particles flying. The sort is needed because Update walks the
// bursts with a single forward index and stops at the first one not yet due.
void ParticleSystem::Play() {
    if (maxParticles < 0) maxParticles = 0;
    playing_ = true;
    elapsed_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
    std::sort(bursts.begin(), bursts.end(),
              [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

// elapsed_ is kept, so that Update can still call Finish once the last particle is gone.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        if (particles_[i].alive) Hide(i);
        particles_[i].alive = false;
    }
    aliveCount_ = 0;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

// Returns the slot's renderer, making a child object if there is none yet or the stored reference
// is null. Layer and sorting order are set only here, while Show refreshes the sprite on each
// reuse.
SpriteRenderer* ParticleSystem::RendererAt(std::size_t i) {
    if (i < renderers_.size()) {
        if (SpriteRenderer* r = renderers_[i].get()) return r;
    }
    GameObject& go = GameObject::Create(gameObject().name() + " particle", &transform());
    go.SetLayer(gameObject().layer());
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingOrder(sortingOrder);
    go.SetActive(false);
    if (i >= renderers_.size()) renderers_.resize(i + 1);
    renderers_[i] = r;
    return &r;
}

void ParticleSystem::Spawn() {
    // A free slot, else a new one while under the limit; a full pool drops the particle.
    std::size_t slot = particles_.size();
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        if (!particles_[i].alive) {
            slot = i;
            break;
        }
    }
    if (slot == particles_.size()) {
        if (static_cast<int>(particles_.size()) >= maxParticles) return;
        particles_.emplace_back();
    }
    // Taken only after emplace_back, which may move the vector's storage.
    Particle& p = particles_[slot];
    p.alive = true;
    p.age = 0;
    // The floor of 0.001 keeps Update's age / lifetime from dividing by zero.
    p.lifetime =
        std::max(0.001f, startLifetime + Random::Range(0.0f, std::max(0.0f, startLifetimeRandom)));
    // Only the angle of direction matters, not its length. Straight up is 90 degrees, so a
    // coneAngle of 60 gives angles from 60 to 120; a zero vector counts as pointing right.
    const float base = std::atan2(direction.y, direction.x);
    const float half = Mathf::Clamp(coneAngle, 0, 360) * Mathf::Deg2Rad / 2;
    const float angle = base + Random::Range(-half, half);
    const float speed = startSpeed + Random::Range(0.0f, std::max(0.0f, startSpeedRandom));
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    if (simulationSpace == SimulationSpace::World) {
        const Vector3 w = transform().position();
        p.position = {w.x, w.y};
    } else {
        p.position = {0, 0};
    }
    ++aliveCount_;
    Show(slot);
}

void ParticleSystem::Show(std::size_t i) {
    if (SpriteRenderer* r = RendererAt(i)) {
        r->SetSprite(sprite);
        r->gameObject().SetActive(true);
    }
}

void ParticleSystem::Hide(std::size_t i) {
    if (i < renderers_.size())
        if (SpriteRenderer* r = renderers_[i].get()) r->gameObject().SetActive(false);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (playing_) {
        elapsed_ += dt;
        // A loop, since one long frame can make several bursts due. The small margin lets a burst
        // due right now fire despite rounding in the summed frame times.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_ + 1e-6) {
            Emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        if (rateOverTime > 0) {
            // The fraction is carried over: at 10 per second and a frame of 0.25 s the sum is 2.5,
            // so 2 are emitted and 0.5 kept; the next frame reaches 3 and emits 3.
            emitCarry_ += rateOverTime * dt;
            const int n = static_cast<int>(emitCarry_);
            emitCarry_ -= n;
            Emit(n);
        }
        if (elapsed_ >= duration - 1e-6) {
            if (loop) {
                // emitCarry_ is left alone, so the steady rate loses no fraction between cycles.
                elapsed_ = 0;
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    const float z = transform().position().z;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.lifetime) {
            p.alive = false;
            --aliveCount_;
            Hide(i);
            continue;
        }
        // Velocity changes before position, so this frame's gravity already counts in the move:
        // with gravity 10, a step of 0.1 s and an upward speed of 2, the speed becomes 1 and the
        // particle rises 0.1.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        SpriteRenderer* r = i < renderers_.size() ? renderers_[i].get() : nullptr;
        if (!r) continue;
        const float t = p.age / p.lifetime;
        const float size = startSize + (endSize - startSize) * t;
        Transform& pt = r->transform();
        // The renderers are children of the emitter, so world particles get their world position
        // rewritten each frame; otherwise a moving emitter would drag them along.
        if (simulationSpace == SimulationSpace::World) {
            pt.SetPosition({p.position.x, p.position.y, z});
        } else {
            pt.SetLocalPosition({p.position.x, p.position.y, 0});
        }
        pt.SetLocalScale({size, size, 1});
        r->SetColor(Color::Lerp(startColor, endColor, t));
    }
    // elapsed_ > 0 tells a played emitter from one that only had Emit called, which does not
    // trigger the stop action.
    if (!playing_ && aliveCount_ == 0 && elapsed_ > 0) Finish();
}

void ParticleSystem::Finish() {
    // Makes the test at the end of Update fail from here on, so the stop action runs once per
    // play.
    elapsed_ = 0;
    switch (stopAction) {
        case StopAction::Disable:
            gameObject().SetActive(false);
            break;
        case StopAction::Destroy:
            engine::Destroy(gameObject());
            break;
        case StopAction::None:
            break;
    }
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    Clear();
}

}  // namespace engine
