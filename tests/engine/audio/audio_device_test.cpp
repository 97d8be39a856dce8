/*
 * Runs the audio system with no output device, with a driver that can't open and with SDL's dummy
 * driver. The driver name has to be in the environment before a device is opened. Source time
 * comes from the stepped frames in all cases, so playback state must be the same whether or not
 * something pulls the sound.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio_test_util.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/testing/test_world.hpp"

using engine::Audio;

namespace {

// Chooses SDL's audio driver for one test and puts the silent default back afterwards.
class AudioDeviceTest : public ::testing::Test {
protected:
    void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    // The device switch and the environment variable belong to the process, not to a test's world,
    // so they would carry over into the next test.
    void TearDown() override {
        Audio::UseDevice(false);
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(AudioDeviceTest, SilentIsTheDefault) {
    engine::TestWorld tw;
    EXPECT_FALSE(Audio::usesDevice());
    engine::AudioSystem::Current();
    EXPECT_FALSE(Audio::deviceOpen());
}

TEST_F(AudioDeviceTest, ADeviceThatFailsIsLoggedOnceAndAudioGoesOnSilently) {
    UseDriver("no-such-driver");
    Audio::UseDevice(true);
    // The second world shows that the failure is reported once for the process and not again by
    // each new world.
    for (int world = 0; world < 2; ++world) {
        engine::TestWorld tw(0.02);
        auto& src = engine::GameObject::Create("S").AddComponent<engine::AudioSource>();
        src.SetClip(audiotest::Constant(0.5f, 22050));
        src.Play();
        tw.Step(5);
        EXPECT_FALSE(Audio::deviceOpen());
        // 5 frames of 0.02 s.
        EXPECT_NEAR(src.time(), 0.1, 1e-6);  // the same state as without a device
        EXPECT_EQ(tw.log().Count("no sound device"), world == 0 ? 1 : 0);
    }
}

TEST_F(AudioDeviceTest, ARealDeviceGetsTheVoicesAndClosesWithTheWorld) {
    UseDriver("dummy");  // SDL's driver that plays into nothing, on its own thread
    engine::TestWorld tw(0.02);
    Audio::UseDevice(true);
    engine::AudioSystem::Current();
    if (!Audio::deviceOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    auto& src = engine::GameObject::Create("S").AddComponent<engine::AudioSource>();
    src.SetClip(audiotest::Constant(0.5f, 22050));
    src.SetLoop(true);
    src.Play();
    auto& audio = engine::AudioSystem::Current();
    // The sleeps only give the device thread a chance to run. The source moves by 10 * 0.02 = 0.2
    // s, however long the loop really takes.
    for (int i = 0; i < 10; ++i) {
        tw.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The device pulls blocks on its own thread while the frames go on.
    for (int wait = 0; wait < 200 && audio.deviceFramesPlayed() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(audio.deviceFramesPlayed(), 0u);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 0.2, 1e-6);
    Audio::UseDevice(false);  // closes at once
    EXPECT_FALSE(Audio::deviceOpen());
    Audio::UseDevice(true);
    EXPECT_TRUE(Audio::deviceOpen());
    tw.Step(2);
    // Two more frames on top of 0.2 s: closing and reopening the device neither restarts the
    // source nor skips ahead.
    EXPECT_NEAR(src.time(), 0.24, 1e-6);
}

}  // namespace
