/*
 * Drives audio sources through whole frames of a test world and checks both what a source reports
 * about itself and the voices the audio system lists for the output. Calls such as Play, Stop and
 * SetTime show in the source's own getters at once, while the tests read the voice list after a
 * Step. Time moves in steps of 0.02 s, so the expected positions are multiples of that, scaled by
 * pitch. The world in the fixture must exist before the objects, because they are created in it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "audio_test_util.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/testing/test_world.hpp"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;

namespace {

// 22050 Hz and frames of 0.02 s: each frame moves a clip by exactly 441 frames.
class AudioSourceTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the world first, then the object, then the
    // source added to it. Keep that order.
    engine::TestWorld tw{0.02};
    AudioClip tenth = audiotest::Constant(0.5f, 2205);  // 0.1 s
    AudioClip second = audiotest::Constant(0.5f, 22050, 22050, 1, "long");
    GameObject& go = GameObject::Create("Speaker");
    AudioSource& src = go.AddComponent<AudioSource>();

    const std::vector<engine::AudioVoice>& Voices() { return AudioSystem::Current().voices(); }
};

TEST_F(AudioSourceTest, PlayMovesByFrameTimeAndTheClipsEndStopsIt) {
    src.SetClip(tenth);
    EXPECT_FALSE(src.isPlaying());
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(src.time(), 0);
    tw.Step(2);
    EXPECT_NEAR(src.time(), 0.04, 1e-6);
    // Two frames of 441 samples each.
    EXPECT_EQ(src.timeSamples(), 882);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clip, tenth);
    EXPECT_NEAR(Voices()[0].time(), 0.04, 1e-6);
    EXPECT_EQ(Voices()[0].sourceId, src.GetInstanceID());
    tw.Step(2);
    EXPECT_TRUE(src.isPlaying());
    // The fifth frame lands exactly on 5 x 441 = 2205, the clip's length. Reaching the length
    // counts as the end, and the position goes back to 0.
    tw.Step(1);  // 0.1 s: the end
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(src.time(), 0);
    EXPECT_TRUE(Voices().empty());
    EXPECT_EQ(AudioSystem::Current().activeSourceCount(), 0);
}

TEST_F(AudioSourceTest, ALoopWrapsAndPlaysUntilStopped) {
    src.SetClip(tenth);
    src.SetLoop(true);
    src.Play();
    // Seven frames are 3087 samples; less one length of 2205 that leaves 882, which is 0.04 s.
    tw.Step(7);  // 0.14 s
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 0.04, 1e-6);
    // Ten frames are 4410 samples, exactly two lengths, so the position is 0 again and the loop
    // must not take that for an end.
    tw.Step(3);
    EXPECT_NEAR(src.time(), 0.0, 1e-6);
    EXPECT_TRUE(src.isPlaying());
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(src.time(), 0);
    tw.Step(1);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, PlayRestartsAndTimeSeeks) {
    src.SetClip(second);
    src.Play();
    tw.Step(5);
    const std::uint64_t first = Voices().at(0).id;
    src.Play();  // from the start again, as a new start for the output
    EXPECT_EQ(src.time(), 0);
    tw.Step(1);
    // The id is what tells one start from another. Had it stayed the same, the output would take
    // the restart for the voice it is already playing.
    EXPECT_NE(Voices().at(0).id, first);
    EXPECT_NEAR(src.time(), 0.02, 1e-6);

    src.SetTime(0.5f);
    EXPECT_NEAR(src.time(), 0.5, 1e-6);
    tw.Step(1);
    EXPECT_NEAR(src.time(), 0.52, 1e-6);
    // 0.5 s x 22050 = 11025. The start position stays at the place sought while the voice itself
    // has moved on by one frame.
    EXPECT_EQ(Voices().at(0).startPosition, 11025);

    src.Stop();
    src.SetTime(0.25f);  // while stopped: where the next Play starts
    EXPECT_NEAR(src.time(), 0.25, 1e-6);
    src.Play();
    tw.Step(1);
    EXPECT_NEAR(src.time(), 0.27, 1e-6);
    // The clip is 1 s long, so a position past it ends up below 1.0, still inside the clip.
    src.SetTime(99);  // clamped into the clip
    EXPECT_LT(src.time(), 1.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    src.SetClip(second);
    src.Play();
    tw.Step(2);
    src.Pause();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(src.isPaused());
    tw.Step(10);
    EXPECT_NEAR(src.time(), 0.04, 1e-6);
    // A paused voice stays in the list with its flag set, unlike a stopped one, which leaves it.
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(Voices()[0].paused);
    src.UnPause();
    EXPECT_TRUE(src.isPlaying());
    tw.Step(1);
    EXPECT_NEAR(src.time(), 0.06, 1e-6);
    src.Pause();
    src.Play();  // Play while paused restarts
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(src.time(), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithIt) {
    src.SetClip(second);
    src.SetLoop(true);
    src.SetVolume(0.8f);
    src.Play();
    src.PlayOneShot(tenth, 0.5f);
    tw.Step(1);
    ASSERT_EQ(Voices().size(), 2u);
    EXPECT_FALSE(Voices()[0].oneShot);
    EXPECT_TRUE(Voices()[1].oneShot);
    // 0.8 x 0.5 = 0.4.
    EXPECT_NEAR(Voices()[1].gain, 0.4f, 1e-6);  // volume x volumeScale
    tw.Step(4);                                 // the one-shot's 0.1 s are over; the loop goes on
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_NEAR(src.time(), 0.1, 1e-6);

    src.Stop();
    src.PlayOneShot(tenth);  // a one-shot alone makes the source play
    EXPECT_TRUE(src.isPlaying());
    // With the one above, this asks for five more than the limit; the list must end up holding the
    // limit and no more.
    for (int i = 0; i < AudioSource::kMaxOneShots + 4; ++i) src.PlayOneShot(tenth);
    tw.Step(1);
    EXPECT_EQ(Voices().size(), static_cast<std::size_t>(AudioSource::kMaxOneShots));
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
    tw.Step(1);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, AnEmptyOrSilentClipPlaysNothing) {
    src.Play();
    EXPECT_FALSE(src.isPlaying());
    src.SetClip(AudioClip::Silent("broken"));
    src.Play();
    src.PlayOneShot(AudioClip::Silent("broken"));
    // Looping is tried on its own because a clip without frames has no length to wrap by and no
    // end to reach.
    src.SetLoop(true);
    src.Play();
    tw.Step(1);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsAndEnablingPlaysOnAwake) {
    src.SetClip(second);
    src.Play();
    src.SetEnabled(false);
    EXPECT_FALSE(src.isPlaying());
    // A refused Play leaves a warning in the log and is not remembered: it is playOnAwake that
    // starts the source once it is enabled.
    src.Play();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(tw.log().Contains("can't play: it is disabled or inactive"));
    src.SetEnabled(true);  // playOnAwake is on by default
    EXPECT_TRUE(src.isPlaying());
    go.SetActive(false);
    EXPECT_FALSE(src.isPlaying());
    // With playOnAwake off, activating the object must not bring back the clip that deactivating
    // it stopped.
    src.SetPlayOnAwake(false);
    go.SetActive(true);
    EXPECT_FALSE(src.isPlaying());

    src.Play();
    tw.Step(1);
    EXPECT_EQ(AudioSystem::Current().activeSourceCount(), 1);
    tw.world().DestroyImmediate(go);
    // The count drops at once, before another Step, so the system keeps no entry for a destroyed
    // source.
    EXPECT_EQ(AudioSystem::Current().activeSourceCount(), 0);
    tw.Step(1);
    EXPECT_TRUE(Voices().empty());
}

TEST(AudioSourceScene, PlayInASceneBuilderStartsOnceTheObjectIsAwake) {
    engine::TestWorld tw(0.02);
    engine::Ref<AudioSource> built, onAwake;
    tw.Load([&] {
        auto& a = GameObject::Create("A").AddComponent<AudioSource>();
        // Source A can start only through its explicit Play and source B only through playOnAwake,
        // so the two checks below cover the two ways apart.
        a.SetPlayOnAwake(false);
        a.SetClip(audiotest::Constant(0.1f, 22050));
        a.Play();
        built = a;
        auto& b = GameObject::Create("B").AddComponent<AudioSource>();
        b.SetClip(audiotest::Constant(0.1f, 22050));
        onAwake = b;
    });
    ASSERT_TRUE(built && onAwake);
    EXPECT_TRUE(built->isPlaying());
    EXPECT_TRUE(onAwake->isPlaying());
    // Play was called while the scene was still being built. It has to wait for the object to wake
    // and must not be refused as inactive.
    EXPECT_FALSE(tw.log().Contains("can't play"));
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsEverySourceAndTheAppPauseRunsNoFrames) {
    src.SetClip(second);
    src.Play();
    auto& other = GameObject::Create("Other").AddComponent<AudioSource>();
    other.SetClip(second);
    other.Play();
    tw.Step(1);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    src.PlayOneShot(tenth);  // started under the pause: waits too
    tw.Step(5);
    EXPECT_NEAR(src.time(), 0.02, 1e-6);
    EXPECT_NEAR(other.time(), 0.02, 1e-6);
    EXPECT_TRUE(src.isPlaying());  // held, not paused by the source
    for (const auto& v : Voices()) EXPECT_TRUE(v.paused);
    AudioListener::SetPause(false);
    tw.Step(1);
    EXPECT_NEAR(src.time(), 0.04, 1e-6);
    // Looks the one-shot up by its flag, since two sources now share the list and its index is not
    // the point here.
    const auto shot =
        std::find_if(Voices().begin(), Voices().end(), [](const auto& v) { return v.oneShot; });
    ASSERT_NE(shot, Voices().end());
    // Five steps passed under the pause without moving it; the single step since then gives 0.02.
    EXPECT_NEAR(shot->time(), 0.02, 1e-6);

    tw.Pause();  // the app in the background: no frames, so nothing moves
    tw.Resume(30);
    EXPECT_NEAR(src.time(), 0.04, 1e-6);
    tw.Step(1);
    EXPECT_NEAR(src.time(), 0.06, 1e-6);
}

TEST_F(AudioSourceTest, GameTimeScaleDoesNotHoldAudio) {
    src.SetClip(second);
    src.Play();
    engine::Time::SetTimeScale(0);
    tw.Step(3);
    // Three frames of real frame time, although game time stands still.
    EXPECT_NEAR(src.time(), 0.06, 1e-6);
}

TEST_F(AudioSourceTest, PitchIsSpeed) {
    src.SetClip(tenth);
    src.SetPitch(2);
    src.Play();
    tw.Step(2);
    EXPECT_NEAR(src.time(), 0.08, 1e-6);
    // Each frame now covers 0.04 s of the clip, so the third would reach 0.12 s, past the end at
    // 0.1 s.
    tw.Step(1);
    EXPECT_FALSE(src.isPlaying());
    src.SetPitch(9);
    // Pitch is clamped to the range 0 to 3.
    EXPECT_EQ(src.pitch(), 3);
    src.SetPitch(-1);
    EXPECT_EQ(src.pitch(), 0);
}

TEST_F(AudioSourceTest, TheLevelCombinesVolumeMuteGroupsAndTheListener) {
    auto mixer = engine::AudioMixer::Parse(R"({
        "groups": [ { "name": "Master" }, { "name": "Music", "parent": "Master" } ],
        "exposed": { "VolumeMusic": "Music", "VolumeMaster": "Master" } })",
                                           "mix.json");
    src.SetClip(second);
    src.SetVolume(0.5f);
    src.SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
    EXPECT_EQ(src.outputAudioMixerGroup().name(), "Music");
    src.Play();
    // -6.0206 dB is a factor of 0.5 (10 to the power of -6.0206 / 20). With the source at 0.5 and
    // the listener at 0.5 the product is 0.125.
    mixer->SetFloat("VolumeMusic", -6.0206f);
    AudioListener::SetVolume(0.5f);
    tw.Step(1);
    EXPECT_NEAR(src.effectiveVolume(), 0.125f, 1e-5);
    EXPECT_NEAR(Voices().at(0).gain, 0.125f, 1e-5);
    // Music is a child of Master, so the parent's level reaches the source. As a plain ratio -80
    // dB would be 0.0001, yet the gain must be exactly 0: this level counts as silence.
    mixer->SetFloat("VolumeMaster", -80);
    tw.Step(1);
    EXPECT_EQ(Voices().at(0).gain, 0);
    EXPECT_TRUE(src.isPlaying());  // silence is a level, not a stop
    mixer->ClearFloat("VolumeMaster");
    src.SetMute(true);
    tw.Step(1);
    EXPECT_EQ(Voices().at(0).gain, 0);
    EXPECT_EQ(src.effectiveVolume(), 0);
    src.SetMute(false);
    src.SetOutputAudioMixerGroup({});
    // No group any more: 0.5 x 0.5 = 0.25. It is read without a Step, so the getter has to reflect
    // the setters straight away.
    EXPECT_NEAR(src.effectiveVolume(), 0.25f, 1e-6);
    src.SetVolume(7);
    EXPECT_EQ(src.volume(), 1);
    AudioListener::SetVolume(-3);
    EXPECT_EQ(AudioListener::volume(), 0);
}

TEST_F(AudioSourceTest, ANewClipCutsTheOldOneButNotTheOneShots) {
    src.SetClip(second);
    src.Play();
    src.PlayOneShot(second);
    tw.Step(1);
    src.SetClip(tenth);
    // isPlaying covers one-shots too, so it stays true although the new clip was never started.
    EXPECT_TRUE(src.isPlaying());  // the one-shot
    tw.Step(1);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(Voices()[0].oneShot);
}

TEST_F(AudioSourceTest, TwoClipsOnOneSourceInOneFrameOnlyTheSecondReachesTheOutput) {
    src.SetClip(tenth);
    src.Play();
    src.SetClip(second);
    src.Play();
    tw.Step(1);
    ASSERT_EQ(Voices().size(), 1u);
    // The first start was replaced before any frame ran, so it must leave no voice behind.
    EXPECT_EQ(Voices()[0].clip, second);
}

TEST_F(AudioSourceTest, CallableByName) {
    src.SetClip(second);
    go.SendMessage("Play");
    EXPECT_TRUE(src.isPlaying());
    go.SendMessage("Stop");
    EXPECT_FALSE(src.isPlaying());
}

}  // namespace
