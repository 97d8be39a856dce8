/*
 * Hands lists of voices straight to the renderer and checks the samples it writes back. A test
 * builds clips whose values are easy to predict, passes the wanted voices to Update, then calls
 * Render for a block and reads left and right by frame. The renderer keeps state between blocks
 * (position, level, fades), so the order and the lengths of the Render calls are part of what is
 * tested. With clip and output both at 1000 frames per second, one output frame moves a voice by
 * one clip frame at normal pitch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "audio_test_util.hpp"
#include "engine/audio/audio_renderer.hpp"

using engine::AudioClip;
using engine::AudioRenderer;
using engine::AudioVoice;

namespace {

constexpr int kRate = 1000;  // output rate: one frame per clip frame for clips at 1 kHz

AudioVoice Voice(std::uint64_t id, const AudioClip& clip, float gain, bool loop = false) {
    AudioVoice v;
    v.id = id;
    v.clip = clip;
    v.gain = gain;
    v.loop = loop;
    return v;
}

// Samples 0, 0.001, 0.002...: the output tells where in the clip the renderer is.
AudioClip Ramp(int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = i / 1000.0f;
    return AudioClip::Create("ramp", 1, 1000, std::move(s));
}

struct Out {
    std::vector<float> s;
    // Output is interleaved stereo: frame i sits at 2i for left and 2i + 1 for right.
    float L(int i) const { return s[static_cast<std::size_t>(2 * i)]; }
    float R(int i) const { return s[static_cast<std::size_t>(2 * i + 1)]; }
};

Out Render(AudioRenderer& r, int frames, bool hold = false) {
    // The filler 99 lies far outside the output range, so a sample that Render leaves unwritten
    // makes the level checks fail.
    Out o{std::vector<float>(static_cast<std::size_t>(frames) * 2, 99.0f)};  // overwritten
    r.Render(o.s.data(), frames, hold);
    return o;
}

TEST(AudioRenderer, ANewVoiceStartsAtItsLevelAndChangesRampOverABlock) {
    AudioRenderer r(kRate);
    const AudioClip dc = audiotest::Constant(0.5f, 1000, 1000);
    const AudioVoice v[] = {Voice(1, dc, 0.5f)};
    r.Update(v, {});
    Out a = Render(r, 100);
    for (int i = 0; i < 100; ++i) {
        // Clip value 0.5 times gain 0.5 gives 0.25 from the first frame: a new voice has no
        // fade-in.
        EXPECT_FLOAT_EQ(a.L(i), 0.25f);
        EXPECT_FLOAT_EQ(a.R(i), 0.25f);
    }
    // The same id marks this as the voice already playing, so its gain glides from 0.5 to 1 over
    // the next block instead of jumping, which would be heard as a click.
    const AudioVoice louder[] = {Voice(1, dc, 1.0f)};
    r.Update(louder, {});
    Out b = Render(r, 100);
    EXPECT_GT(b.L(0), 0.25f);
    EXPECT_LT(b.L(50), 0.5f);
    EXPECT_FLOAT_EQ(b.L(99), 0.5f);
    for (int i = 1; i < 100; ++i) EXPECT_GE(b.L(i), b.L(i - 1));
    EXPECT_FLOAT_EQ(Render(r, 10).L(5), 0.5f);
}

TEST(AudioRenderer, StereoStaysApartAndTheSumIsClamped) {
    AudioRenderer r(kRate);
    const AudioClip stereo =
        AudioClip::Create("st", 2, 1000, std::vector<float>{0.8f, -0.2f, 0.8f, -0.2f});
    // The clip has just two frames, so the voices must loop to fill the four frames rendered.
    const AudioVoice v[] = {Voice(1, stereo, 1, true), Voice(2, stereo, 1, true)};
    r.Update(v, {});
    Out o = Render(r, 4);
    EXPECT_FLOAT_EQ(o.L(0), 1.0f);  // 1.6, clamped
    EXPECT_FLOAT_EQ(o.R(0), -0.4f);
}

TEST(AudioRenderer, PitchIsSpeedAndAVoiceThatEndsIsDropped) {
    AudioRenderer r(kRate);
    const AudioVoice v[] = {Voice(1, audiotest::Constant(0.5f, 100, 1000), 1)};
    AudioVoice fast = v[0];
    fast.pitch = 2;
    r.Update(std::span<const AudioVoice>(&fast, 1), {});
    Out o = Render(r, 100);
    // At pitch 2 the 100 clip frames last 50 output frames: 49 is the last with sound and 50 is
    // silent.
    EXPECT_EQ(o.L(49), 0.5f);
    EXPECT_EQ(o.L(50), 0.0f);
    EXPECT_EQ(r.voiceCount(), 0);
}

TEST(AudioRenderer, CutOffVoicesFadeWhileVoicesThatEndedPlayOut) {
    AudioRenderer r(kRate);
    const AudioClip dc = audiotest::Constant(0.5f, 1000, 1000);
    const AudioVoice v[] = {Voice(1, dc, 1), Voice(2, dc, 1, true), Voice(3, dc, 1)};
    r.Update(v, {});
    Render(r, 10);
    const std::uint64_t stopped[] = {1};
    r.Update({}, stopped);  // 1 is cut off, 2 (a loop) is gone, 3 ended in the game's time
    Out o = Render(r, 100);
    EXPECT_FLOAT_EQ(o.L(0), 1.0f);     // 1.49 at first, clamped
    EXPECT_NEAR(o.L(99), 0.5f, 1e-5);  // only 3 is left, at its level
    EXPECT_EQ(r.voiceCount(), 1);
    // Voice 3 has played 10 + 100 frames; 880 more bring it to 990, so it is still counted and has
    // ten frames left for the next block.
    Render(r, 880);
    EXPECT_EQ(r.voiceCount(), 1);
    Out end = Render(r, 100);
    EXPECT_FLOAT_EQ(end.L(9), 0.5f);
    EXPECT_EQ(end.L(10), 0.0f);  // played its 1000 frames to the end
    EXPECT_EQ(r.voiceCount(), 0);
}

TEST(AudioRenderer, PauseAndHoldFadeOutAndResumeWhereTheyWere) {
    AudioRenderer r(kRate);
    const AudioClip ramp = Ramp(1000);
    AudioVoice v = Voice(1, ramp, 1);
    r.Update(std::span<const AudioVoice>(&v, 1), {});
    Out a = Render(r, 100);
    EXPECT_FLOAT_EQ(a.L(99), 0.099f);
    v.paused = true;
    r.Update(std::span<const AudioVoice>(&v, 1), {});
    // The voice stood at frame 100 and the fade carries it to 200. The paused block after it moves
    // nothing, so the resumed block covers 200 to 299 and ends on 0.299.
    Out fade = Render(r, 100);  // fades out while it moves on
    EXPECT_EQ(fade.L(99), 0.0f);
    Out held = Render(r, 100);
    EXPECT_EQ(held.L(0), 0.0f);
    v.paused = false;
    r.Update(std::span<const AudioVoice>(&v, 1), {});
    Out back = Render(r, 100);
    EXPECT_NEAR(back.L(99), 0.299f, 1e-5);  // where the fade left it, not further

    Out stale = Render(r, 100, true);  // no frames are coming: fade and wait
    EXPECT_EQ(stale.L(99), 0.0f);
    // The fade under hold ran from 300 to 399. These 500 frames must not move the voice, so the
    // next block ends on frame 499.
    Render(r, 500, true);
    Out again = Render(r, 100);
    EXPECT_NEAR(again.L(99), 0.499f, 1e-5);
    EXPECT_EQ(r.voiceCount(), 1);
}

TEST(AudioRenderer, AVoiceFirstSeenLongAfterItsStartJoinsWhereItIsNow) {
    AudioRenderer r(kRate);
    AudioVoice fresh = Voice(1, Ramp(1000), 1);
    fresh.position = 20;  // 20 ms into its start: play it from the start
    AudioVoice late = Voice(2, Ramp(1000), 1);
    late.position = 600;  // a device opened mid-song
    r.Update(std::span<const AudioVoice>(&fresh, 1), {});
    EXPECT_FLOAT_EQ(Render(r, 1).L(0), 0.0f);
    AudioRenderer r2(kRate);
    r2.Update(std::span<const AudioVoice>(&late, 1), {});
    // Position counts clip frames: 600 on the ramp reads 0.6, while the voice at 20 above still
    // starts from 0.
    EXPECT_FLOAT_EQ(Render(r2, 1).L(0), 0.6f);
}

TEST(AudioRenderer, BadLevelsAndTooManyVoicesAreContained) {
    AudioRenderer r(kRate);
    std::vector<AudioVoice> many;
    const AudioClip dc = audiotest::Constant(0.001f, 1000, 1000);
    for (int i = 0; i < AudioRenderer::kMaxVoices + 10; ++i)
        many.push_back(Voice(static_cast<std::uint64_t>(i + 1), dc, 1));
    // One NaN or infinity in the sum would spoil the whole mix, so the check below looks at both
    // channels of all ten frames.
    many[0].gain = NAN;
    many[1].pitch = INFINITY;
    r.Update(many, {});
    EXPECT_EQ(r.voiceCount(), AudioRenderer::kMaxVoices);
    Out o = Render(r, 10);
    for (float s : o.s) EXPECT_TRUE(std::isfinite(s));
}

}  // namespace
