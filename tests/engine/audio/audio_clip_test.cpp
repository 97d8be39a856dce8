/*
 * Feeds the clip loader sound data built in memory, written to a temporary folder or read from a
 * test file, and compares the decoded samples, name and length. The helpers here turn plain
 * numbers into payload bytes, which the shared WAV builder wraps in a header. Failures follow one
 * contract throughout: the result is an empty clip and the log gets an error naming the sound. The
 * tests therefore capture the log around the call and look at both.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "audio_test_util.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"

using audiotest::Put16;
using audiotest::Put32;
using audiotest::Wav;
using audiotest::WavFormat;
using engine::AudioClip;

namespace {

// Takes ints so that values above 127 can be listed without narrowing errors; the cast keeps the
// bit pattern, so 192 is stored as the byte 0xC0.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += static_cast<char>(v);
    return s;
}

// Copies the bits instead of converting the value, so NaN and out-of-range samples reach the
// decoder as they are.
std::string Float32(std::initializer_list<float> v) {
    std::string s;
    for (float f : v) {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        Put32(s, u);
    }
    return s;
}

// Writes the low half first, the order a little-endian file needs: -1 is 0xBFF0000000000000, so a
// zero word goes out before 0xBFF00000.
std::string Float64(std::initializer_list<double> v) {
    std::string s;
    for (double d : v) {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        Put32(s, static_cast<std::uint32_t>(u));
        Put32(s, static_cast<std::uint32_t>(u >> 32));
    }
    return s;
}

TEST(AudioClipWav, DecodesEverySupportedSampleFormat) {
    engine::TestWorld tw;
    struct Case {
        const char* what;
        WavFormat format;
        std::string payload;
        std::vector<float> expected;
    };
    // Integer samples are divided by half their range, so full negative is exactly -1 and full
    // positive falls just short of 1. 8-bit data is unsigned around 128: 192 gives (192 - 128) /
    // 128 = 0.5. The 24-bit bytes 0, 0, 0x40 make 0x400000, and 4194304 / 8388608 = 0.5. Float
    // data can leave the range, so 2.0 is held at 1 and NaN becomes 0.
    const Case cases[] = {
        {"8-bit", {1, 1, 8000, 8}, Bytes({128, 192, 64, 255}), {0, 0.5f, -0.5f, 127 / 128.0f}},
        {"16-bit",
         {1, 1, 22050, 16},
         audiotest::Pcm16({0, 16384, -16384, -32768}),
         {0, 0.5f, -0.5f, -1}},
        {"24-bit stereo", {1, 2, 44100, 24}, Bytes({0, 0, 0x40, 0, 0, 0xC0}), {0.5f, -0.5f}},
        {"32-bit int", {1, 1, 48000, 32}, Bytes({0, 0, 0, 0x40, 0, 0, 0, 0xC0}), {0.5f, -0.5f}},
        {"float", {3, 2, 22050, 32}, Float32({0.25f, -0.75f, 2.0f, NAN}), {0.25f, -0.75f, 1, 0}},
        {"double", {3, 1, 22050, 64}, Float64({0.125, -1}), {0.125f, -1}},
        {"extensible 16-bit",
         {1, 1, 22050, 16, true},
         audiotest::Pcm16({8192, -8192}),
         {0.25f, -0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case keeps one case's messages out of the next one's check.
        engine::LogCapture log;
        AudioClip clip = AudioClip::Decode(Wav(c.format, c.payload), "sounds/coin.wav");
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(clip.name(), "coin");
        EXPECT_EQ(clip.channels(), c.format.channels);
        EXPECT_EQ(clip.frequency(), c.format.rate);
        ASSERT_EQ(clip.data().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip.data()[i], c.expected[i], 1e-6) << i;
        // A sample here is one moment across the channels: the 24-bit stereo case has two values
        // but one sample. Length follows from this count, not from the size of the data.
        EXPECT_EQ(clip.samples(), static_cast<int>(c.expected.size()) / c.format.channels);
        EXPECT_FLOAT_EQ(clip.length(), static_cast<float>(clip.samples()) / c.format.rate);
    }
}

TEST(AudioClipWav, ADamagedFileIsOneLoggedErrorAndASilentClip) {
    engine::TestWorld tw;
    const std::string good = Wav({}, audiotest::Pcm16({1, 2, 3, 4}));
    // Four 16-bit samples are 8 data bytes; the header still promises 8 while 5 are left.
    std::string cutShort = good.substr(0, good.size() - 3);
    std::string hugeChunk = good;
    // The largest 32-bit size, which would wrap round if it were added to an offset in 32 bits.
    hugeChunk.replace(40, 4, "\xff\xff\xff\xff");  // the data chunk's size
    // 12 bytes of RIFF header and 24 of format chunk, so the file ends cleanly where the data
    // chunk should begin.
    std::string noData = good.substr(0, 36);
    std::string fmtTooShort = "RIFF";
    Put32(fmtTooShort, 20);
    fmtTooShort += "WAVEfmt ";
    // Announces 4 bytes of format data, all of them present, where a WAV format chunk needs at
    // least 16. The chunk isn't cut short, so it has to fail on its own size.
    Put32(fmtTooShort, 4);
    Put32(fmtTooShort, 0x00010001);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "not a RIFF WAVE file"},
        {"not a wav", "RIFX....WAVEfmt ", "not a RIFF WAVE file"},
        {"cut short", cutShort, "chunk is cut short"},
        {"chunk size past the end", hugeChunk, "chunk is cut short"},
        {"no data chunk", noData, "no data chunk"},
        {"format chunk too short", fmtTooShort, "format chunk is too short"},
        {"three channels", Wav({1, 3, 22050, 16}, std::string(6, '\0')), "3 channels"},
        {"no channels", Wav({1, 0, 22050, 16}, ""), "0 channels"},
        {"rate 0", Wav({1, 1, 0, 16}, std::string(2, '\0')), "sample rate 0"},
        {"12 bits", Wav({1, 1, 22050, 12}, std::string(2, '\0')), "12 bits"},
        {"compressed", Wav({2, 1, 22050, 16}, std::string(2, '\0')), "not PCM or float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        AudioClip clip = AudioClip::Decode(c.bytes, "hit.wav");
        // The clip exists and keeps its name, so it is true as a bool; only its samples are
        // missing. Callers that need sound have to ask empty() instead.
        EXPECT_TRUE(clip);
        EXPECT_TRUE(clip.empty());
        EXPECT_EQ(clip.name(), "hit");
        EXPECT_EQ(clip.length(), 0);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
        EXPECT_THAT(log.Entries()[0].text, ::testing::HasSubstr("'hit.wav'"));
        EXPECT_THAT(log.Entries()[0].text, ::testing::HasSubstr(c.reason));
    }
}

TEST(AudioClipWav, ABlockSizeThatDoesNotMatchTheFormatIsRefused) {
    engine::TestWorld tw;
    std::string bytes = Wav({1, 2, 22050, 16}, std::string(8, '\0'));
    // The field starts at byte 32 of the 44-byte header. Two channels of 2 bytes need 4 here.
    bytes[32] = 2;  // block align: 2 bytes for 16-bit stereo is wrong
    engine::LogCapture log;
    EXPECT_TRUE(AudioClip::Decode(bytes, "x.wav").empty());
    EXPECT_TRUE(log.Contains("block size"));
}

TEST(AudioClipFile, LoadsFromDiskAndAMissingOrDamagedFileIsSilent) {
    engine::TestWorld tw;
    const auto dir = audiotest::TempDir("clip");
    const std::string good = (dir / "blip.wav").string();
    const std::string bad = (dir / "broken.wav").string();
    ASSERT_TRUE(engine::WriteFileAtomic(good, Wav({}, audiotest::Pcm16({0, 100, 200}))));
    // 200 data bytes behind a 44-byte header make 244; half of that, 122, keeps the header whole
    // and cuts into the samples.
    const std::string full = Wav({}, audiotest::Pcm16(std::vector<int>(100, 7)));
    ASSERT_TRUE(engine::WriteFileAtomic(bad, full.substr(0, full.size() / 2)));

    engine::LogCapture log;
    AudioClip clip = AudioClip::Load(good);
    EXPECT_EQ(clip.samples(), 3);
    EXPECT_TRUE(log.Entries().empty());

    AudioClip broken = AudioClip::Load(bad);
    EXPECT_TRUE(broken.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, bad), 1);

    const std::string missing = (dir / "nope.ogg").string();
    AudioClip none = AudioClip::Load(missing);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.name(), "nope");
    // The closing quote in the pattern ties the reason to this exact path, so the earlier error
    // about the broken file can't match.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, missing + "': can't read"), 1);

    // The extension picks the decoder, so this is refused for its name, whatever the bytes are.
    AudioClip odd = AudioClip::Decode("whatever", "song.mp3");
    EXPECT_TRUE(odd.empty());
    EXPECT_TRUE(log.Contains("unknown sound format"));
    std::filesystem::remove_all(dir);
}

TEST(AudioClipOgg, DecodesAStereoFileAndRefusesDamagedOnes) {
    engine::TestWorld tw;
    const std::string path =
        (audiotest::RepoRoot() / "tests/engine/audio/data/tone_stereo.ogg").string();
    engine::LogCapture log;
    AudioClip clip = AudioClip::Load(path);
    ASSERT_TRUE(log.Entries().empty()) << log.Entries()[0].text;
    EXPECT_EQ(clip.name(), "tone_stereo");
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_NEAR(clip.length(), 0.25, 0.01);
    // The file holds a 440 Hz tone at 0.5 on the left and 0.25 on the right.
    float peakL = 0, peakR = 0;
    // Samples are interleaved: moment i has its left value at 2 * i and its right one at 2 * i +
    // 1. Different peaks per side would show swapped or mixed channels. The tolerance is wide
    // because Vorbis is lossy.
    for (int i = 0; i < clip.samples(); ++i) {
        peakL = std::max(peakL, std::abs(clip.data()[2 * i]));
        peakR = std::max(peakR, std::abs(clip.data()[2 * i + 1]));
    }
    EXPECT_NEAR(peakL, 0.5, 0.05);
    EXPECT_NEAR(peakR, 0.25, 0.05);

    const std::string bytes = *engine::ReadFile(path);
    // A real file cut off early, the right first four bytes followed by junk, and no bytes at all.
    for (std::string bad :
         {bytes.substr(0, 100), std::string("OggS") + std::string(60, 'x'), std::string()}) {
        // The capture is shared by the whole loop, so the count of 1 below holds only if it is
        // emptied each time.
        log.Clear();
        AudioClip c = AudioClip::Decode(bad, "broken.ogg");
        EXPECT_TRUE(c.empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "'broken.ogg'"), 1);
    }
}

TEST(AudioClipCreate, BadArgumentsGiveASilentClipAndSamplesAreKeptInRange) {
    engine::TestWorld tw;
    engine::LogCapture log;
    // Too many channels, too low a rate, and 3 values that can't be shared evenly between 2
    // channels. Each is refused with its own error.
    EXPECT_TRUE(AudioClip::Create("six", 6, 22050, std::vector<float>(12)).empty());
    EXPECT_TRUE(AudioClip::Create("slow", 1, 10, std::vector<float>(12)).empty());
    EXPECT_TRUE(AudioClip::Create("odd", 2, 22050, std::vector<float>(3)).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);

    // Finite values are clamped to -1..1, but infinity isn't: like NaN it becomes 0, not 1.
    AudioClip c = AudioClip::Create("wild", 1, 22050, {INFINITY, -7, 0.5f, NAN});
    EXPECT_THAT(std::vector<float>(c.data().begin(), c.data().end()),
                ::testing::ElementsAre(0, -1, 0.5f, 0));
    // A default-made clip is the one that is false as a bool, unlike the empty clips that failed
    // decoding returns.
    EXPECT_FALSE(AudioClip());
    EXPECT_TRUE(AudioClip().empty());
    EXPECT_EQ(AudioClip().length(), 0);
}

}  // namespace
