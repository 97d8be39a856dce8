/*
 * Runs particle emitters in a world that steps 0.1 seconds at a time, so lifetimes and rates turn
 * into step counts. Each test sets its emitter up inside a scene load, steps the world, then reads
 * the particle count, the playing state or the sprite renderers below the emitter's object.
 */
#include <gtest/gtest.h>

#include "engine/fx/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/testing/test_world.hpp"

using engine::GameObject;
using engine::ParticleSystem;

namespace {

// The callback runs inside the load, so the settings are in place before the first step. The
// returned reference points into the world and must not be used after the emitter is destroyed.
ParticleSystem& MakeEmitter(engine::TestWorld& tw,
                            const std::function<void(ParticleSystem&)>& setup) {
    ParticleSystem* made = nullptr;
    tw.Load([&] {
        auto& ps = GameObject::Create("Sparkles").AddComponent<ParticleSystem>();
        setup(ps);
        made = &ps;
    });
    return *made;
}

TEST(ParticleSystem, ABurstEmitsItsCountAndTheParticlesLiveTheirLifetime) {
    engine::TestWorld tw(0.1);
    auto& ps = MakeEmitter(tw, [](ParticleSystem& p) {
        p.bursts = {{0, 12}};
        p.startLifetime = 0.5f;
        p.duration = 0.2f;
    });
    tw.Step();
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_EQ(ps.gameObject().GetComponentsInChildren<engine::SpriteRenderer>().size(),
              12u);  // active ones
    // Four steps in, at about 0.4 s, all twelve still live; after six, at 0.6 s, none do. Neither
    // check sits on the 0.5 s lifetime itself, where float rounding could decide.
    tw.Step(3);
    EXPECT_EQ(ps.particleCount(), 12);
    tw.Step(2);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.gameObject().GetComponentsInChildren<engine::SpriteRenderer>().empty());
}

TEST(ParticleSystem, RateEmissionLoopsAndRespectsTheLimit) {
    engine::TestWorld tw(0.1);
    auto& ps = MakeEmitter(tw, [](ParticleSystem& p) {
        p.rateOverTime = 20;
        p.loop = true;
        p.startLifetime = 10;
        p.maxParticles = 30;
    });
    // 20 a second for 1 s gives 20, still below the limit of 30. The 10 s lifetime outlasts the
    // test, so no particle expires and makes room; without the limit, 4 s would give 80.
    tw.Advance(1.0);
    EXPECT_EQ(ps.particleCount(), 20);
    tw.Advance(3.0);
    EXPECT_EQ(ps.particleCount(), 30);  // the pool is full: further particles are dropped
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystem, GravityAndSpeedMoveParticlesAndColourFadesOverLife) {
    engine::TestWorld tw(0.1);
    auto& ps = MakeEmitter(tw, [](ParticleSystem& p) {
        p.playOnAwake = false;
        p.startSpeed = 1;
        p.coneAngle = 0;
        p.direction = {1, 0};
        p.gravity = 10;
        p.startLifetime = 1;
        p.startColor = {1, 1, 1, 1};
        p.endColor = {1, 1, 1, 0};
    });
    // Moved before the emission, since the particle is expected to start from here.
    ps.transform().SetPosition({5, 5, 0});
    ps.Play();
    ps.Emit(1);
    tw.Step(5);
    const auto& p = ps.particles().front();
    // Speed 1 along x for 0.5 s: 5 + 0.5 = 5.5. The fall is checked by direction only, as its
    // exact size depends on how the steps are summed.
    EXPECT_NEAR(p.position.x, 5.5f, 1e-3);
    EXPECT_LT(p.position.y, 5.0f);
    auto renderers = ps.gameObject().GetComponentsInChildren<engine::SpriteRenderer>();
    ASSERT_EQ(renderers.size(), 1u);
    // Halfway through the 1 s lifetime, alpha is halfway from 1 to 0.
    EXPECT_NEAR(renderers[0]->color().a, 0.5f, 1e-3);
}

TEST(ParticleSystem, ANonLoopingEmitterCanSwitchItsObjectOffWhenDone) {
    engine::TestWorld tw(0.1);
    auto& ps = MakeEmitter(tw, [](ParticleSystem& p) {
        p.bursts = {{0, 3}};
        p.startLifetime = 0.3f;
        p.duration = 0.1f;
        p.stopAction = ParticleSystem::StopAction::Disable;
    });
    // 0.6 s covers both the 0.1 s duration and the 0.3 s lifetime of the last particles.
    tw.Step(6);
    EXPECT_FALSE(ps.gameObject().activeSelf());
    ps.gameObject().SetActive(true);  // pooled effects come back and play again
    ps.Play();
    tw.Step();
    EXPECT_EQ(ps.particleCount(), 3);
}

TEST(ParticleSystem, FrozenAtTimeScaleZero) {
    engine::TestWorld tw(0.1);
    auto& ps = MakeEmitter(tw, [](ParticleSystem& p) {
        p.rateOverTime = 10;
        p.loop = true;
    });
    engine::Time::SetTimeScale(0);
    // At normal speed these ten steps would emit about 10 particles.
    tw.Step(10);
    EXPECT_EQ(ps.particleCount(), 0);
}

}  // namespace
