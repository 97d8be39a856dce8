/*
 * Checks tone synthesis at each stage: note names to frequencies, note text to lists of notes,
 * tracks to clips, and JSON descriptions to clips through AudioClip::Decode. Rendered sound is
 * judged by measures that need no reference recording: the length in samples, the peak level and
 * the number of sign changes. Failures matter as much as successes: bad input has to give an empty
 * result together with a message that says where the mistake is.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/tone_generator.hpp"
#include "engine/core/log.hpp"
#include "engine/testing/test_world.hpp"

using engine::AudioClip;
using engine::ToneGenerator;
using engine::ToneNote;
using engine::ToneTrack;
using engine::Waveform;

namespace {

// Counts sign changes between neighbours, so a tone gives about two for each cycle. Zero counts as
// not negative, which makes a silent stretch give none. The index is a sample index, which equals
// the frame for mono clips.
int ZeroCrossings(const AudioClip& c, int from, int to) {
    int n = 0;
    for (int i = from + 1; i < to; ++i)
        if ((c.data()[i - 1] < 0) != (c.data()[i] < 0)) ++n;
    return n;
}

float Peak(const AudioClip& c, int from, int to) {
    float p = 0;
    for (int i = from; i < to; ++i) p = std::max(p, std::abs(c.data()[i]));
    return p;
}

TEST(ToneGenerator, NoteNamesGiveEqualTemperedFrequencies) {
    // A4 is 440 Hz and a semitone is a factor of 2 to the power of 1/12: C4 lies nine below, 440 x
    // 2^(-9/12) = 261.6256. A#3 and Bb3 are the same pitch.
    const std::pair<const char*, float> notes[] = {
        {"A4", 440.0f},    {"C4", 261.6256f}, {"A#3", 233.0819f}, {"Bb3", 233.0819f},
        {"C0", 16.35160f}, {"G9", 12543.85f}, {"E5", 659.2551f},
    };
    for (const auto& [name, hz] : notes) {
        ASSERT_TRUE(ToneGenerator::NoteFrequency(name)) << name;
        // The tolerance grows with the frequency, so low and high notes are held to the same
        // relative precision.
        EXPECT_NEAR(*ToneGenerator::NoteFrequency(name), hz, hz * 1e-5) << name;
    }
    for (const char* bad : {"H4", "A", "a4", "A10", "C#", "A4x", "", "#4", "Ab"})
        EXPECT_FALSE(ToneGenerator::NoteFrequency(bad)) << bad;
}

TEST(ToneGenerator, NoteTextSetsPitchGlideLengthAndVolume) {
    std::string error;
    // A note is pitch, length and volume parted by colons, and the latter two may be left out.
    // Lengths count units, here of 0.5 s: E4:0.5 lasts 0.25 s and the glide's 2 units last 1 s.
    auto notes = ToneGenerator::ParseNotes("  C4 E4:0.5\t-:0.25 440>880:2:0.5 ", 0.5f, &error);
    ASSERT_TRUE(notes) << error;
    ASSERT_EQ(notes->size(), 4u);
    const ToneNote& c = (*notes)[0];
    EXPECT_NEAR(c.frequency, 261.6256f, 1e-3);
    EXPECT_EQ(c.duration, 0.5f);  // one unit of half a second
    EXPECT_EQ((*notes)[1].duration, 0.25f);
    // A rest is a note of frequency 0.
    EXPECT_EQ((*notes)[2].frequency, 0);
    EXPECT_EQ((*notes)[2].duration, 0.125f);
    const ToneNote& glide = (*notes)[3];
    EXPECT_EQ(glide.frequency, 440);
    EXPECT_EQ(glide.endFrequency, 880);
    EXPECT_EQ(glide.duration, 1.0f);
    EXPECT_EQ(glide.volume, 0.5f);

    // Notes are numbered from 1 in the messages. The unit below is 1 s, so C4:1000 asks for 1000 s
    // and breaks the limit of 60.
    const std::pair<const char*, const char*> bad[] = {
        {"C4 H4", "note 2 'H4'"},    {"C4:0", "positive"},      {"C4:x", "positive"},
        {"C4:1:2", "volume"},        {"->C4", "two pitches"},   {"C4:1:1:1", "too many"},
        {"5>C4", "not a note name"}, {"C4:1000", "60 seconds"},
    };
    for (const auto& [text, why] : bad) {
        EXPECT_FALSE(ToneGenerator::ParseNotes(text, 1, &error)) << text;
        EXPECT_THAT(error, ::testing::HasSubstr(why)) << text;
    }
}

TEST(ToneGenerator, RendersNotesInSequenceWithRestsAndGlides) {
    ToneTrack t;
    t.wave = Waveform::Sine;
    t.volume = 0.8f;
    t.envelope = {0.01f, 0, 1, 0.01f};
    // At 20000 samples a second the parts take 2000, 1000 and 2000 samples, which gives the 5000
    // below and the ranges the checks use.
    t.notes = {{1000, 0, 0.1f, 1}, {0, 0, 0.05f, 1}, {500, 2000, 0.1f, 1}};
    const int rate = 20000;
    AudioClip clip = ToneGenerator::Render("seq", std::span<const ToneTrack>(&t, 1), rate);
    ASSERT_EQ(clip.samples(), 5000);
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.frequency(), rate);
    EXPECT_NEAR(clip.length(), 0.25f, 1e-6);
    // 1 kHz for 0.1 s crosses zero about 200 times; the rest is silent; the glide lies between.
    EXPECT_NEAR(ZeroCrossings(clip, 0, 2000), 200, 2);
    // Exactly 0: the note before must not ring on into the rest.
    EXPECT_EQ(Peak(clip, 2000, 3000), 0);
    const int glide = ZeroCrossings(clip, 3000, 5000);
    // In 0.1 s a steady 500 Hz would cross zero 100 times and a steady 2000 Hz 400 times, so a
    // real glide falls between.
    EXPECT_GT(glide, 100);
    EXPECT_LT(glide, 400);
    // The envelope opens from silence, holds the track volume and closes to silence.
    EXPECT_LT(std::abs(clip.data()[0]), 0.01f);
    // This range keeps clear of both ends of the 2000-sample note, where the envelope is still
    // opening or already closing.
    EXPECT_NEAR(Peak(clip, 400, 1600), 0.8f, 0.01f);
    EXPECT_LT(std::abs(clip.data()[1999]), 0.01f);
    EXPECT_LE(Peak(clip, 0, 5000), 0.8f + 1e-6f);
}

TEST(ToneGenerator, EveryWaveformStaysInItsLevelAndNoiseIsRepeatable) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Sawtooth,
                       Waveform::Noise}) {
        AudioClip a = ToneGenerator::Tone("a", w, 3000, 0.2f, 0.5f, {0, 0, 1, 0});
        AudioClip b = ToneGenerator::Tone("b", w, 3000, 0.2f, 0.5f, {0, 0, 1, 0});
        // 0.2 s at the default rate of 22050.
        ASSERT_EQ(a.samples(), 4410);
        EXPECT_NEAR(Peak(a, 0, a.samples()), 0.5f, 0.02f) << static_cast<int>(w);
        // Noise has to come out the same in both renders although the clips' names differ, so its
        // random sequence cannot depend on the name or on earlier calls.
        EXPECT_TRUE(std::equal(a.data().begin(), a.data().end(), b.data().begin()));
    }
    AudioClip square = ToneGenerator::Tone("sq", Waveform::Square, 100, 0.1f, 0.5f, {0, 0, 1, 0});
    // With no fade at either end, each sample of a square wave sits at plus or minus the full
    // level.
    for (int i = 0; i < square.samples(); ++i) EXPECT_EQ(std::abs(square.data()[i]), 0.5f);
}

TEST(ToneGenerator, TracksMixAndTheLongestSetsTheLength) {
    engine::TestWorld tw;
    ToneTrack a, b;
    a.notes = {{440, 0, 0.2f, 1}};
    b.notes = {{660, 0, 0.1f, 1}, {660, 0, 0.4f, 1}};
    const ToneTrack tracks[] = {a, b};
    AudioClip clip = ToneGenerator::Render("mix", tracks, 8000);
    // Track b lasts 0.1 + 0.4 = 0.5 s, which is 4000 samples at 8000; track a ends after 0.2 s and
    // must not shorten the mix.
    EXPECT_EQ(clip.samples(), 4000);

    engine::LogCapture log;
    ToneTrack loud;
    loud.volume = 3;
    AudioClip bad = ToneGenerator::Render("loud", std::span<const ToneTrack>(&loud, 1));
    EXPECT_TRUE(bad.empty());
    EXPECT_TRUE(log.Contains("Tone 'loud': track 1: volume 3"));
    ToneTrack tooLong;
    // No note is over the limit of 60 s for a single note; it is the sum of 121 s that is too
    // long.
    tooLong.notes = {{440, 0, 60, 1}, {440, 0, 60, 1}, {440, 0, 1, 1}};
    EXPECT_TRUE(ToneGenerator::Render("long", std::span<const ToneTrack>(&tooLong, 1)).empty());
    EXPECT_TRUE(log.Contains("longer than 120 seconds"));
}

TEST(ToneGenerator, ADescriptionInDataRendersWithItsTempo) {
    engine::TestWorld tw;
    // At 120 beats a minute a beat is 0.5 s. The first track has 2 + 1 beats, and its closing rest
    // counts towards the length; the noise track has half a beat and ends long before.
    const char* json = R"({ "sampleRate": 8000, "tempo": 120,
        "tracks": [ { "wave": "square", "volume": 0.25, "duty": 0.25, "notes": "C4:2 -:1" },
                    { "wave": "noise", "envelope": { "attack": 0, "release": 0.1 }, "notes": "2000:0.5" } ] })";
    engine::LogCapture log;
    AudioClip clip = AudioClip::Decode(json, "assets/audio/jingle.json");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(clip.name(), "jingle");
    EXPECT_EQ(clip.frequency(), 8000);
    EXPECT_NEAR(clip.length(), 1.5f, 1e-6);  // three beats at 120 per minute
}

TEST(ToneGenerator, AMalformedDescriptionNamesTheFileAndTheField) {
    engine::TestWorld tw;
    // The second text is how the message must go on after the file's name. Fields are given as a
    // path with tracks counted from 0, unlike the track numbers from 1 in messages for tracks
    // built in code.
    const std::pair<const char*, const char*> cases[] = {
        {"{ nope", "not valid JSON"},
        {"[1, 2]", "(top level): must be an object"},
        {"{}", "tracks: is missing"},
        {R"({"tracks": 3})", "tracks: must be a list"},
        {R"({"sampleRate": 100, "tracks": [{"notes": "C4"}]})",
         "sampleRate: 100 is not in [8000, 48000]"},
        {R"({"tempo": "fast", "tracks": [{"notes": "C4"}]})", "tempo: must be a number"},
        {R"({"tracks": [{"wave": "organ", "notes": "C4"}]})", "tracks[0].wave: must be sine"},
        {R"({"tracks": [{"notes": "C4"}, {"volume": 0.5}]})", "tracks[1].notes: is missing"},
        {R"({"tracks": [{"notes": 7}]})", "tracks[0].notes: must be text"},
        {R"({"tracks": [{"notes": "C4 Q4"}]})", "tracks[0].notes: note 2 'Q4'"},
        {R"({"tracks": [{"volume": 2, "notes": "C4"}]})", "tracks[0].volume: 2 is not in [0, 1]"},
        {R"({"tracks": [{"envelope": {"sustain": 1.5}, "notes": "C4"}]})",
         "tracks[0].envelope.sustain"},
        {R"({"tracks": [{"envelope": 1, "notes": "C4"}]})",
         "tracks[0].envelope: must be an object"},
    };
    for (const auto& [json, field] : cases) {
        // A fresh capture for each case, so that the count of one entry below covers this case
        // alone.
        engine::LogCapture log;
        AudioClip clip = AudioClip::Decode(json, "bad.json");
        EXPECT_TRUE(clip.empty()) << json;
        // A failed clip still carries the name taken from its file.
        EXPECT_EQ(clip.name(), "bad");
        // One mistake gives one message: a bad field must not set off further complaints.
        ASSERT_EQ(log.Entries().size(), 1u) << json;
        EXPECT_THAT(log.Entries()[0].text,
                    ::testing::HasSubstr(std::string("Tone 'bad.json': ") + field))
            << json;
    }
}

}  // namespace
