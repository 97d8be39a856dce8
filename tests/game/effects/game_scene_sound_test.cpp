// The game scene as it ships: its music plays through the mixer from the first load, effects
// reach their sources, the final room crossfades the tracks, and the effect pools are there.
#include <gtest/gtest.h>

#include "effects/effect_controller.hpp"
#include "effects/particle_manager.hpp"
#include "effects/sound_controller.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "support/returning_player.hpp"
#include "world/baby_monkey_spawner.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

namespace {

TEST(GameSceneSound, TheGamePlaysItsMusicAndEffectsThroughTheMixer) {
    test::DataFolder folder;
    test::FinishFirstTutorialPart(folder.str());
    engine::TestWorld::Options o;
    o.dataDir = folder.str();
    o.frameDelta = 1.0 / 60;
    engine::TestWorld tw(o);
    tw.Load([] { game::scenes::BuildGameScene(); });
    for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
    tw.Step(2);

    EffectController& fx = EffectController::Instance();
    ASSERT_EQ(fx.gameObject().name(), "EffectController");  // the scene's, not a stand-in
    ASSERT_TRUE(SoundController::instance);
    SoundController& sound = *SoundController::instance;
    const auto& mixer = sound.masterAudioMixer;
    ASSERT_TRUE(mixer);

    EXPECT_EQ(fx.musicSource->clip().name(),
              GameDataManager::Instance().CurrentGalaxyData->galaxyMusic);
    EXPECT_TRUE(fx.musicSource->isPlaying());
    EXPECT_TRUE(fx.finalRoomMusicSource->isPlaying());
    EXPECT_GT(fx.musicSource->effectiveVolume(), 0);
    EXPECT_EQ(fx.finalRoomMusicSource->effectiveVolume(), 0);  // heard only in the final room

    // The incubator's first container is heard on the world source.
    for (int i = 0; i < 60 * 30 && fx.gameFXSource->clip() != fx.appearMonkey; ++i) tw.Step();
    EXPECT_EQ(fx.gameFXSource->clip(), fx.appearMonkey);
    EXPECT_GT(fx.gameFXSource->effectiveVolume(), 0);

    // The camera goes to the final room: the swipe plays and the final room's track takes over.
    const int finalRoom = RoomsManager::Instance().finalRoomIndex;
    CameraBehaviour::RoomMovement::Instance->ChangeRoom(finalRoom);
    EXPECT_EQ(fx.gameFXSource->clip(), fx.swiperoom);
    tw.Advance(0.5);
    EXPECT_EQ(fx.musicSource->effectiveVolume(), 0);
    EXPECT_GT(fx.finalRoomMusicSource->effectiveVolume(), 0);
    CameraBehaviour::RoomMovement::Instance->ChangeRoom(0);
    tw.Advance(0.5);
    EXPECT_GT(fx.musicSource->effectiveVolume(), 0);

    // The player's switches.
    sound.ToggleMusicVolume();
    sound.ToggleFXVolume();
    EXPECT_EQ(fx.musicSource->effectiveVolume(), 0);
    EXPECT_EQ(fx.gameFXSource->effectiveVolume(), 0);
    EXPECT_TRUE(fx.musicSource->isPlaying());

    InGame::ParticleManager& particles = InGame::ParticleManager::Instance();
    EXPECT_EQ(particles.gameObject().name(), "ParticleManager");
    for (int t = 0; t < InGame::kParticleTypeCount; ++t)
        EXPECT_NE(particles.GetPooler(static_cast<InGame::ParticleType>(t)), nullptr) << t;
}

}  // namespace
