// The game's own clips: found by name, and each short (effects), or a loop of sensible length
// (music), loud enough to hear and never clipped. The clips are also written out as WAV files
// for a person to check (tools/audio/check_sounds).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "effects/game_audio.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/data_assets/data_asset_path.hpp"

namespace {

// Saves the clip as a 16-bit PCM WAV file. The header fields must go out in exactly this order and
// width, because the format has no padding between them, and the lambdas copy each integer's bytes
// as they lie in memory, which matches WAV on a little-endian host.
void WriteWav(const engine::AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto data = clip.data();
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.frequency());
    // Two bytes per sample; the channel count is not multiplied in, since data() already holds the
    // samples of every channel.
    const auto bytes = static_cast<std::uint32_t>(data.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte head: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's head make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : data) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        // Clamping first keeps a loud sample from wrapping to the opposite sign: 1.5 becomes 32767
        // and -1.5 becomes -32767.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767))));
    }
}

struct Level {
    float peak = 0;
    float rms = 0;
};

// Takes the samples of all channels together. Samples 0.5 and -0.5 give a peak and an rms of 0.5;
// an empty clip keeps both at 0 instead of dividing by zero.
Level Measure(const engine::AudioClip& clip) {
    Level l;
    double sum = 0;
    for (float s : clip.data()) {
        l.peak = std::max(l.peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
    }
    if (!clip.data().empty()) l.rms = static_cast<float>(std::sqrt(sum / clip.data().size()));
    return l;
}

TEST(GameAudio, EveryClipIsShortOrALoopAudibleAndUnclipped) {
    engine::TestWorld tw;
    const char* tmp = std::getenv("PV_TEST_TMP");
    const std::filesystem::path out = std::filesystem::path(tmp ? tmp : "/tmp") / "plumvale_audio";
    std::filesystem::create_directories(out);
    const struct {
        const char* folder;
        float minSeconds, maxSeconds;
    } kinds[] = {{"sounds", 0.05f, 4}, {"music", 10, 120}};
    int count = 0;
    for (const auto& k : kinds) {
        // Walking the folder brings a newly added clip under these checks by itself, but the total
        // expected below must then change too.
        for (const auto& e :
             std::filesystem::directory_iterator(DataAssetsRoot() + "/audio/" + k.folder)) {
            const std::string name = e.path().stem().string();
            SCOPED_TRACE(std::string(k.folder) + "/" + name);
            const engine::AudioClip clip =
                std::string(k.folder) == "music" ? GameAudio::Music(name) : GameAudio::Sound(name);
            // Ends the whole test here, so an empty clip is neither measured nor written.
            ASSERT_FALSE(clip.empty());
            EXPECT_GE(clip.length(), k.minSeconds);
            EXPECT_LE(clip.length(), k.maxSeconds);
            const Level l = Measure(clip);
            EXPECT_LT(l.peak, 0.99f);  // no clipping
            EXPECT_GT(l.peak, 0.15f);  // heard
            EXPECT_GT(l.rms, 0.02f);   // not a faint blip
            WriteWav(clip, (out / (std::string(k.folder) + "_" + name + ".wav")).string());
            ++count;
        }
    }
    EXPECT_EQ(count, 33);  // 30 effects, two galaxies' music and the final room's
    EXPECT_TRUE(tw.log().Entries().empty());
}

TEST(GameAudio, NamesAreLookedUpOnlyInsideTheirFolder) {
    engine::TestWorld tw;
    EXPECT_FALSE(GameAudio::FindFile("music", "music_galaxy_01").empty());
    EXPECT_TRUE(GameAudio::FindFile("music", "appear_monkey").empty());  // an effect, not music
    for (const char* bad :
         {"", "..", "../sounds/appear_monkey", "music/../../data/GlobalData_sd", "no_such_clip"}) {
        SCOPED_TRACE(bad);
        // Emptied for each name, so the message found below comes from this lookup and not from
        // the one before.
        tw.log().Clear();
        const engine::AudioClip clip = GameAudio::Music(bad);
        EXPECT_TRUE(clip.empty());
        EXPECT_TRUE(tw.log().Contains("no music clip named"));
    }
    // One file, one clip, however often it is asked for.
    EXPECT_EQ(GameAudio::Sound("buy_monkey"), GameAudio::Sound("buy_monkey"));
}

}  // namespace
