// The game as it runs, drawn only where it changed, gives every frame exactly as a full redraw.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "support/returning_player.hpp"
#include "world/room_movement.hpp"

namespace {

struct Frames {
    std::vector<std::uint64_t> hashes;
    long long partialFrames = 0;
};

std::uint64_t Hash(const engine::Texture& f) {
    std::uint64_t h = 1469598103934665603ull;
    const std::size_t n = static_cast<std::size_t>(f.width()) * f.height();
    for (std::size_t i = 0; i < n; ++i) h = (h ^ f.pixels()[i]) * 1099511628211ull;
    return h;
}

Frames Play(bool full) {
    test::DataFolder folder;
    test::FinishFirstTutorialPart(folder.str());
    engine::TestWorld::Options o;
    o.dataDir = folder.str();
    o.frameDelta = 1.0 / 60;
    o.seed = 7;
    engine::TestWorld tw(o);
    engine::Screen::SetSize(720, 1280);
    tw.Load([] { game::scenes::BuildGameScene(); });
    engine::RenderSystem& rs = engine::RenderSystem::Get();
    rs.SetFullRedraw(full);
    Frames run;
    for (int i = 0; i < 320; ++i) {
        // A swipe to the next room and back moves the camera.
        if (i == 200) CameraBehaviour::RoomMovement::Instance->ChangeRoom(1);
        if (i == 260) CameraBehaviour::RoomMovement::Instance->ChangeRoom(0);
        tw.Step();
        run.hashes.push_back(Hash(rs.frame()));
        if (rs.lastDamagedPixels() < 720ll * 1280) ++run.partialFrames;
    }
    return run;
}

TEST(GameFrameRedraw, IncrementalFramesOfTheRunningGameEqualFullRedraws) {
    const Frames full = Play(true);
    const Frames part = Play(false);
    ASSERT_EQ(full.hashes.size(), part.hashes.size());
    for (std::size_t i = 0; i < full.hashes.size(); ++i)
        ASSERT_EQ(part.hashes[i], full.hashes[i]) << "frame " << i;
    EXPECT_EQ(full.partialFrames, 0);
    // Most frames of a room where monkeys wander change only part of the screen.
    EXPECT_GT(part.partialFrames, 100);
}

}  // namespace
