/*
 * Checks the audio data under the assets root rather than the audio code. One test loads the main
 * mixer and asks it for parameters, groups and snapshots; the other decodes the sound files found
 * below the audio folder. Both end up at the test world's log, which has to stay empty, because a
 * failed load still returns a usable object and would otherwise go unseen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "audio_test_util.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/data/resources.hpp"
#include "engine/testing/test_world.hpp"

namespace {

// The shipped audio data loads cleanly, and the mixer has what the sound controller drives.
TEST(AudioAssets, TheMixerHasTheGameParametersAndSnapshots) {
    engine::TestWorld tw;
    auto m = engine::AudioMixer::Load(engine::Resources::AssetsRoot() + "/audio/main.mixer.json");
    ASSERT_TRUE(tw.log().Entries().empty()) << tw.log().Entries()[0].text;
    for (const char* p : {"VolumeFX", "VolumeMusic", "VolumeMaster"}) {
        // Starts at 1 so that a lookup which leaves it untouched can't pass the check against 0.
        float v = 1;
        EXPECT_TRUE(m->GetFloat(p, v)) << p;
        EXPECT_EQ(v, 0) << p;
    }
    for (const char* g : {"Master", "Music", "GalaxyMusic", "FinalRoomMusic", "FX", "UI", "Game",
                          "NewMonkey", "Cinematic"})
        EXPECT_TRUE(m->FindGroup(g)) << g;
    ASSERT_TRUE(m->FindSnapshot("NormalRoom"));
    ASSERT_TRUE(m->FindSnapshot("FinalRoom"));
    EXPECT_EQ(m->currentSnapshot().name(), "NormalRoom");
    EXPECT_EQ(m->FindGroup("FinalRoomMusic").gain(), 0);
    m->TransitionTo(m->FindSnapshot("FinalRoom"), 0);
    EXPECT_EQ(m->FindGroup("GalaxyMusic").gain(), 0);
    EXPECT_EQ(m->FindGroup("FinalRoomMusic").gain(), 1);
}

TEST(AudioAssets, EverySoundRendersWithoutErrors) {
    engine::TestWorld tw;
    int count = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(
             engine::Resources::AssetsRoot() + "/audio")) {
        const std::string path = e.path().string();
        // Whatever is left counts as a sound, so a stray file of another type in this folder fails
        // the test.
        if (!e.is_regular_file() || path.ends_with(".mixer.json") || path.ends_with(".md"))
            continue;
        engine::AudioClip clip = engine::AudioClip::Load(path);
        EXPECT_FALSE(clip.empty()) << path;
        EXPECT_GT(clip.length(), 0.01f) << path;
        ++count;
    }
    // Without this, an empty folder would pass with nothing checked.
    EXPECT_GT(count, 0);
    EXPECT_TRUE(tw.log().Entries().empty()) << tw.log().Entries()[0].text;
}

}  // namespace
