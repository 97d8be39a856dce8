// Pooled effects: where world and interface effects appear, the bunch's timing on game time,
// giving effects back to their pools, and calls that have no effect to give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "effects/particle_manager.hpp"
#include "effects/ui_particle_effect.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/fx/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "scenes/effects_builder.hpp"
#include "scenes/ui_builders.hpp"

using engine::GameObject;
using engine::Vector3;
using InGame::ParticleType;

namespace {

constexpr ParticleType kAll[] = {
    ParticleType::Fusion,
    ParticleType::Rocket,
    ParticleType::LaunchRocket,
    ParticleType::CoinTap,
    ParticleType::InvalidFusion,
    ParticleType::MonkeyTravel,
    ParticleType::CoinCompleteMission,
    ParticleType::DiamondTravelParticle,
    ParticleType::CoinRewardAnimation,
};

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(720, 1280);
        tw.Load([this] {
            GameObject& cam = GameObject::Create("Main Camera");
            cam.SetTag("MainCamera");
            cam.AddComponent<engine::Camera>().SetOrthographicSize(8);
            cam.transform().SetLocalPosition({0, 0, -10});
            GameObject& canvas = game::scenes::MakeScreenCanvas("HUD", 10);
            GameObject& target = engine::CreateUIObject("Target", &canvas.transform());
            game::scenes::Rect(target).SetCentered({100, 100}, {-200, 300});
            rect = &game::scenes::Rect(target);
            game::scenes::BuildParticles();
        });
        tw.Step();
        manager = &InGame::ParticleManager::Instance();
    }

    int Active(ParticleType t) const {
        int n = 0;
        for (const auto& go : manager->GetPooler(t)->pooledObjects())
            if (go && go->activeSelf()) ++n;
        return n;
    }

    engine::TestWorld tw{1.0 / 64};
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<InGame::ParticleManager> manager;
};

TEST_F(ParticlesTest, EachKindHasItsOwnFilledPool) {
    std::set<const void*> pools;
    for (ParticleType t : kAll) {
        SCOPED_TRACE(static_cast<int>(t));
        Misc::Poolers::SimpleObjectPooler* pool = manager->GetPooler(t);
        ASSERT_NE(pool, nullptr);
        pools.insert(pool);
        EXPECT_GT(pool->pooledObjects().size(), 0u);
        EXPECT_EQ(Active(t), 0);
    }
    EXPECT_EQ(pools.size(), std::size(kAll));
    EXPECT_EQ(manager->GetPooler(static_cast<ParticleType>(9)), nullptr);
    EXPECT_EQ(manager->GetPooler(static_cast<ParticleType>(-1)), nullptr);
}

// A world effect plays where it is put, ends on its own and goes back to its pool; the next call
// reuses it instead of making another.
TEST_F(ParticlesTest, WorldEffectsPlayAtTheirPointAndReturnToThePool) {
    for (ParticleType t : {ParticleType::Fusion, ParticleType::CoinTap, ParticleType::Rocket,
                           ParticleType::LaunchRocket, ParticleType::InvalidFusion}) {
        SCOPED_TRACE(static_cast<int>(t));
        const std::size_t size = manager->GetPooler(t)->pooledObjects().size();
        GameObject* go = manager->GenerateParticle(t, {3, -2, 0});
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->transform().position(), Vector3(3, -2, 0));
        tw.Step(4);
        auto* ps = go->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_GT(ps->particleCount(), 0);
        tw.Advance(3);
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(manager->GenerateParticle(t, {0, 0, 0}, {2, 2, 1}), go);
        EXPECT_EQ(go->transform().localScale(), Vector3(2, 2, 1));
        tw.Step(4);
        EXPECT_GT(ps->particleCount(), 0);  // played again from the start
        EXPECT_EQ(manager->GetPooler(t)->pooledObjects().size(), size);
    }
}

TEST_F(ParticlesTest, AnInterfaceEffectAtLocalZeroLandsOnTheRectanglesOrigin) {
    for (ParticleType t : {ParticleType::CoinRewardAnimation, ParticleType::CoinCompleteMission,
                           ParticleType::DiamondTravelParticle, ParticleType::MonkeyTravel}) {
        SCOPED_TRACE(static_cast<int>(t));
        GameObject* go = manager->GenerateUIParticle(t, rect.get(), {0, 0, 0}, false, true);
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(go->transform().parent(), rect.get());
        EXPECT_EQ(go->transform().localPosition(), Vector3(0, 0, 0));
        EXPECT_EQ(go->transform().position(), rect->position());
        EXPECT_EQ(go->transform().localScale().z, 1);  // the canvas's scale is not undone
    }
    // A world position is taken as it is.
    const Vector3 at = rect->position() + Vector3(40, -25, 0);
    GameObject* go = manager->GenerateUIParticle(ParticleType::CoinCompleteMission, rect.get(), at,
                                                 false, false);
    ASSERT_NE(go, nullptr);
    EXPECT_NEAR(go->transform().position().x, at.x, 1e-3);
    EXPECT_NEAR(go->transform().position().y, at.y, 1e-3);
}

// A world point is shown where the main camera puts it on screen, on the rectangle's plane; one
// off screen still spawns there.
TEST_F(ParticlesTest, FromAWorldPointTheEffectAppearsWhereThePointShows) {
    for (Vector3 world : {Vector3(1.5f, 2, 0), Vector3(40, -30, 0)}) {
        const engine::Vector2 screen =
            engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), world);
        GameObject* go =
            manager->GenerateUIParticle(ParticleType::MonkeyTravel, rect.get(), world, true, false);
        ASSERT_NE(go, nullptr);
        EXPECT_NEAR(go->transform().position().x, screen.x, 1e-2);
        EXPECT_NEAR(go->transform().position().y, screen.y, 1e-2);
    }
}

// A bunch of five 1/16 s apart (4 frames): one at the call, one each wait, frozen while the game
// clock stands, nothing more after the fifth.
TEST_F(ParticlesTest, ABunchReleasesItsEffectsOnGameTime) {
    const ParticleType t = ParticleType::CoinRewardAnimation;
    manager->SpawnBunchOfParticles(5, 1.0f / 16, t, rect.get(), {0, 0, 0}, false, true);
    EXPECT_EQ(Active(t), 1);
    tw.Step(3);
    EXPECT_EQ(Active(t), 1);
    tw.Step(1);
    EXPECT_EQ(Active(t), 2);
    engine::Time::SetTimeScale(0);
    tw.Step(100);
    EXPECT_EQ(Active(t), 2);
    engine::Time::SetTimeScale(1);
    tw.Step(4);
    EXPECT_EQ(Active(t), 3);
    tw.Step(8);
    EXPECT_EQ(Active(t), 5);
    tw.Advance(2);  // every effect has ended and no sixth came
    EXPECT_EQ(Active(t), 0);

    manager->SpawnBunchOfParticles(0, 0.05f, t, rect.get(), {}, false, true);
    manager->SpawnBunchOfParticles(-3, 0.05f, t, rect.get(), {}, false, true);
    tw.Step();
    EXPECT_EQ(Active(t), 0);
}

// An interface effect pops, moves and fades on game time, then gives itself back.
TEST_F(ParticlesTest, InterfaceEffectsEndOnTheirOwnOnGameTime) {
    GameObject* go = manager->GenerateUIParticle(ParticleType::DiamondTravelParticle, rect.get(),
                                                 {120, -80, 0}, false, true);
    ASSERT_NE(go, nullptr);
    auto* effect = go->GetComponent<UIParticleEffect>();
    ASSERT_NE(effect, nullptr);
    engine::Time::SetTimeScale(0);
    tw.Advance(5);
    EXPECT_TRUE(go->activeSelf());
    engine::Time::SetTimeScale(1);
    tw.Advance(effect->duration * 0.95);
    // It homes in on the rectangle's origin.
    EXPECT_LT(go->transform().localPosition().magnitude(), 20);
    tw.Advance(effect->duration * 0.1);
    EXPECT_FALSE(go->activeSelf());
}

// Calls with nothing to give: a kind without a pool, a pool that is dry and may not grow, an
// interface effect without a rectangle. Each answers none and the game goes on.
TEST_F(ParticlesTest, NoEffectIsPlacedWhereThereIsNoneToGive) {
    EXPECT_EQ(manager->GenerateParticle(static_cast<ParticleType>(42), {1, 1, 0}), nullptr);
    EXPECT_EQ(
        manager->GenerateUIParticle(static_cast<ParticleType>(-7), rect.get(), {}, false, true),
        nullptr);
    EXPECT_TRUE(tw.log().Contains("no pool for particle type 42"));

    Misc::Poolers::SimpleObjectPooler& pool = *manager->GetPooler(ParticleType::LaunchRocket);
    pool.PoolCanExpand = false;
    const std::size_t size = pool.pooledObjects().size();
    for (std::size_t i = 0; i < size; ++i)
        EXPECT_NE(manager->GenerateParticle(ParticleType::LaunchRocket), nullptr);
    EXPECT_EQ(manager->GenerateParticle(ParticleType::LaunchRocket, {0, 0, 0}), nullptr);
    EXPECT_TRUE(tw.log().Contains("has no free effect"));

    EXPECT_EQ(manager->GenerateUIParticle(ParticleType::MonkeyTravel, nullptr, {}, true, false),
              nullptr);
    EXPECT_EQ(Active(ParticleType::MonkeyTravel), 0);
    manager->SpawnBunchOfParticles(3, 0.05f, ParticleType::CoinRewardAnimation, nullptr, {}, false,
                                   true);
    tw.Advance(1);
    EXPECT_EQ(Active(ParticleType::CoinRewardAnimation), 0);
}

// Every effect drawn mid-play: each shows on screen (pixels unlike the background around its
// point), and the frame is written out for a person to look at.
TEST_F(ParticlesTest, EveryEffectShowsOnScreen) {
    const struct {
        ParticleType type;
        Vector3 world;
    } worldEffects[] = {
        {ParticleType::Fusion, {-3, 5, 0}},       {ParticleType::CoinTap, {0, 5, 0}},
        {ParticleType::InvalidFusion, {3, 5, 0}}, {ParticleType::Rocket, {-2, 1, 0}},
        {ParticleType::LaunchRocket, {2, 1, 0}},
    };
    for (const auto& e : worldEffects)
        ASSERT_NE(manager->GenerateParticle(e.type, e.world), nullptr);
    const struct {
        ParticleType type;
        engine::Vector2 at;  // on the canvas, from its centre
    } uiEffects[] = {
        {ParticleType::MonkeyTravel, {-250, -250}},
        {ParticleType::CoinCompleteMission, {-80, -250}},
        {ParticleType::DiamondTravelParticle, {80, -250}},
        {ParticleType::CoinRewardAnimation, {250, -250}},
    };
    engine::RectTransform& canvas = *static_cast<engine::RectTransform*>(rect->parent());
    for (const auto& e : uiEffects) {
        GameObject& anchor = engine::CreateUIObject("Anchor", &canvas);
        game::scenes::Rect(anchor).SetCentered({10, 10}, e.at);
        ASSERT_NE(manager->GenerateUIParticle(e.type, &game::scenes::Rect(anchor), {}, false, true),
                  nullptr);
    }
    tw.Advance(0.15);
    const engine::Texture& frame = engine::RenderSystem::Get().frame();
    const engine::Color bg = frame.GetPixel(5, 5);
    auto differs = [&](int cx, int cy, int r = 40) {
        int n = 0;
        for (int y = cy - r; y <= cy + r; y += 4)
            for (int x = cx - r; x <= cx + r; x += 4) {
                const engine::Color c = frame.GetPixel(x, y);
                if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 0.15f) ++n;
            }
        return n;
    };
    for (const auto& e : worldEffects) {
        SCOPED_TRACE(static_cast<int>(e.type));
        const engine::Vector2 s =
            engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), e.world);
        // Texture rows run from the top.
        EXPECT_GT(differs(static_cast<int>(s.x), frame.height() - static_cast<int>(s.y)), 3);
    }
    for (const auto& e : uiEffects) {
        SCOPED_TRACE(static_cast<int>(e.type));
        // A reward coin bursts away from its point.
        EXPECT_GT(differs(360 + static_cast<int>(e.at.x), 640 - static_cast<int>(e.at.y), 110), 3);
    }
    const char* dir = std::getenv("PV_TEST_TMP");
    std::filesystem::create_directories(dir ? dir : "/tmp");
    EXPECT_TRUE(frame.SavePNG(std::string(dir ? dir : "/tmp") + "/particle_effects.png"));
}

}  // namespace
