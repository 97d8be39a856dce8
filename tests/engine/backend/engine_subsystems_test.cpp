/*
 * Checks that the engine's subsystem list and the worlds built from it agree: a default TestWorld
 * installs exactly the names EngineSubsystemNames returns, and a world given a subset installs
 * just that subset in the same order. Lookups on the reduced world show that neither asking for an
 * absent subsystem nor running frames installs it. Death tests cover the two fatal cases, Instance
 * on an absent subsystem and an unknown name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/backend/engine_subsystems.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/event_system.hpp"

namespace {

using engine::TestWorld;
using ::testing::ElementsAre;

TEST(EngineSubsystems, OneListInFrameOrderIsWhatAWorldInstalls) {
    // The pointer phase: the interface before the colliders and gestures; the render phase:
    // layout before drawing, sound last.
    EXPECT_THAT(
        engine::EngineSubsystemNames(),
        ElementsAre("screen", "sprites", "input", "physics", "ui events", "collider mouse input",
                    "gestures", "tweens", "animators", "canvases", "render", "audio"));
    TestWorld tw;
    const auto& installed = tw.world().subsystemNames();
    const auto names = engine::EngineSubsystemNames();
    // The four-iterator form compares lengths too, so an extra or absent subsystem also fails.
    EXPECT_TRUE(std::equal(installed.begin(), installed.end(), names.begin(), names.end()));
}

TEST(EngineSubsystems, ASubsetKeepsFrameOrderAndLookupsNeverCreate) {
    TestWorld::Options o;
    // Render is named first here yet installed last: the frame order decides, not the caller's.
    o.subsystems = {"render", "input", "canvases"};
    TestWorld tw(o);
    EXPECT_THAT(tw.world().subsystemNames(), ElementsAre("input", "canvases", "render"));
    EXPECT_EQ(engine::RenderSystem::Find(), &engine::RenderSystem::Get());
    EXPECT_NE(engine::CanvasSystem::Find(), nullptr);
    EXPECT_EQ(tw.world().GetSubsystem<engine::EventSystem>(), nullptr);
    EXPECT_EQ(tw.world().GetSubsystem<engine::TweenManager>(), nullptr);
    tw.Step(2);  // the frame runs on what is there
    EXPECT_EQ(tw.world().GetSubsystem<engine::TweenManager>(), nullptr);
}

TEST(EngineSubsystemsDeathTest, AMissingSubsystemOrNameIsAClearError) {
    // This style runs the death statement in a freshly started process, so each block builds all
    // it needs itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TestWorld::Options o;
            o.subsystems = {"input"};
            TestWorld tw(o);
            engine::Log::SetEcho(true);
            engine::TweenManager::Instance();
        },
        "The world has no engine::TweenManager");
    EXPECT_DEATH(
        {
            engine::Log::SetEcho(true);
            engine::EngineSubsystems({"input", "physcis"});
        },
        "No engine subsystem is called 'physcis'");
}

}  // namespace
