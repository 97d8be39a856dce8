/*
 * Tests decibel conversion, then a small mixer parsed from JSON text: exposed parameters, snapshot
 * crossfades and the handling of bad assets. A group's gain is its own volume turned linear and
 * multiplied by its parents' gains. Parameters hold a group's volume, while snapshots move the
 * groups they name as the world is stepped. Any asset that can't be used must give one logged
 * error and a plain mixer, never a null one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/testing/test_world.hpp"

using engine::Audio;
using engine::AudioMixer;

namespace {

// No snapshot names an exposed group, so held parameters and crossfades can be tested side by
// side. FX has a volume of its own that isn't 0, which shows where an unset parameter gets its
// value.
constexpr const char* kMixer = R"({
  "groups": [
    { "name": "Master" },
    { "name": "Music", "parent": "Master" },
    { "name": "Galaxy", "parent": "Music" },
    { "name": "Final", "parent": "Music", "volume": -80 },
    { "name": "FX", "parent": "Master", "volume": -3 }
  ],
  "exposed": { "VolumeMaster": "Master", "VolumeMusic": "Music", "VolumeFX": "FX" },
  "snapshots": [
    { "name": "Normal", "volumes": { "Galaxy": 0, "Final": -80 } },
    { "name": "FinalRoom", "volumes": { "Galaxy": -80, "Final": 0 } }
  ]
})";

// Gives the group's own level in decibels, without its parents; Gain below includes them. With
// Music at -4, Galaxy still reads 0 here.
float Db(const AudioMixer& m, const char* group) {
    auto& mm = const_cast<AudioMixer&>(m);
    return mm.GroupVolume(mm.FindGroup(group).index());
}
float Gain(AudioMixer& m, const char* group) {
    return m.FindGroup(group).gain();
}

TEST(AudioDecibels, ConvertBothWaysWithMinus80AsSilence) {
    // Each 20 dB is a factor of 10, and -6.0206 is 20 * log10(0.5). Input at or under -80 and NaN
    // give silence, and 35 is held at 20, hence 10.
    const std::pair<float, float> toLinear[] = {
        {-80, 0},    {-120, 0},    {NAN, 0}, {0, 1},   {-6.0206f, 0.5f},
        {-20, 0.1f}, {-40, 0.01f}, {20, 10}, {35, 10},
    };
    for (auto [db, lin] : toLinear) EXPECT_NEAR(Audio::DecibelToLinear(db), lin, 1e-5) << db;
    // Zero and negative gains have no logarithm, so they map to the floor. 1e-5 would be -100 and
    // is raised to -80; 100 would be 40 and is lowered to 20.
    const std::pair<float, float> toDb[] = {
        {0, -80}, {-1, -80},        {NAN, -80},  {1e-5f, -80},
        {1, 0},   {0.5f, -6.0206f}, {0.1f, -20}, {100, 20},
    };
    for (auto [lin, db] : toDb) EXPECT_NEAR(Audio::LinearToDecibel(lin), db, 1e-3) << lin;
    // The plain formula gives 0.0001 at -80. Silence has to be an exact 0, so that a muted group
    // also mutes its children completely.
    EXPECT_EQ(Audio::DecibelToLinear(-80), 0.0f);
    EXPECT_EQ(Audio::DecibelToLinear(0), 1.0f);
}

TEST(AudioMixer, ExposedParametersHoldTheirGroupsUntilCleared) {
    engine::TestWorld tw;
    auto m = AudioMixer::Parse(kMixer, "main.mixer.json");
    EXPECT_TRUE(tw.log().Entries().empty());
    EXPECT_EQ(m->name(), "main");
    EXPECT_THAT(m->exposedParameters(),
                ::testing::UnorderedElementsAre("VolumeMaster", "VolumeMusic", "VolumeFX"));

    float v = 1;
    EXPECT_TRUE(m->GetFloat("VolumeFX", v));
    EXPECT_EQ(v, -3);  // the group's own volume, since no snapshot names it
    EXPECT_TRUE(m->SetFloat("VolumeMusic", -6.0206f));
    EXPECT_TRUE(m->SetFloat("VolumeMaster", -6.0206f));
    // Master 0.5 * Music 0.5 * Galaxy 1 = 0.25.
    EXPECT_NEAR(Gain(*m, "Galaxy"), 0.25f, 1e-5);  // a group's gain carries every parent's
    EXPECT_EQ(Gain(*m, "Final"), 0);

    // Out-of-range values are accepted and clamped to -80..20, and reading back gives the clamped
    // value.
    const std::pair<float, float> clamped[] = {{-200, -80}, {50, 20}, {-4, -4}};
    for (auto [set, got] : clamped) {
        EXPECT_TRUE(m->SetFloat("VolumeMusic", set));
        EXPECT_TRUE(m->GetFloat("VolumeMusic", v));
        EXPECT_EQ(v, got);
    }
    // NaN can't be clamped to anything meaningful, so it is refused, and the parameter keeps its
    // last value.
    EXPECT_FALSE(m->SetFloat("VolumeMusic", NAN));
    EXPECT_FALSE(m->SetFloat("Music", 0));  // a group, not an exposed name
    EXPECT_FALSE(m->GetFloat("VolumeNope", v));
    EXPECT_FALSE(m->ClearFloat("VolumeNope"));

    EXPECT_TRUE(m->SetFloat("VolumeMusic", -80));
    EXPECT_EQ(Gain(*m, "Galaxy"), 0);
    // Clearing drops the held -80 and the group falls back to its own volume, which is 0 as the
    // asset gives none.
    EXPECT_TRUE(m->ClearFloat("VolumeMusic"));
    EXPECT_TRUE(m->GetFloat("VolumeMusic", v));
    EXPECT_EQ(v, 0);
}

TEST(AudioMixer, ATransitionBlendsOverRealTimeAndEndsExactlyOnTheSnapshot) {
    engine::TestWorld tw(0.02);
    auto m = AudioMixer::Parse(kMixer, "main.json");
    ASSERT_EQ(m->currentSnapshot().name(), "Normal");
    engine::Time::SetTimeScale(0);  // real time: a paused game still crossfades
    m->FindSnapshot("FinalRoom").TransitionTo(0.2f);
    // The target counts as current from the start of the blend; transitioning() is what tells
    // whether it has been reached.
    EXPECT_EQ(m->currentSnapshot().name(), "FinalRoom");
    EXPECT_TRUE(m->transitioning());
    // Linear gains blend, so the two tracks' gains always add up to 1.
    const std::pair<int, float> steps[] = {{0, 0}, {1, 0.1f}, {4, 0.5f}, {3, 0.8f}, {1, 0.9f}};
    for (auto [frames, k] : steps) {
        tw.Step(frames);
        EXPECT_NEAR(Gain(*m, "Final"), k, 1e-5) << "after " << frames;
        EXPECT_NEAR(Gain(*m, "Galaxy"), 1 - k, 1e-5);
        EXPECT_TRUE(m->transitioning());
    }
    tw.Step(1);  // 0.2 s
    EXPECT_FALSE(m->transitioning());
    // Exact comparisons: the last step must set the snapshot's own values, not a blend that is
    // merely close to them.
    EXPECT_EQ(Db(*m, "Final"), 0.0f);
    EXPECT_EQ(Db(*m, "Galaxy"), -80.0f);
    EXPECT_EQ(Gain(*m, "Galaxy"), 0.0f);
    tw.Step(5);
    EXPECT_EQ(Db(*m, "Final"), 0.0f);
}

TEST(AudioMixer, ANewTransitionStartsFromWhereTheBlendIsAndParametersStayHeld) {
    engine::TestWorld tw(0.02);
    auto m = AudioMixer::Parse(kMixer, "main.json");
    ASSERT_TRUE(m->SetFloat("VolumeMusic", -4));
    m->TransitionTo(m->FindSnapshot("FinalRoom"), 0.2f);
    tw.Step(5);
    // Dividing by Music's gain takes out the held -4 dB and leaves Final's own share, 5 of 10
    // frames.
    ASSERT_NEAR(Gain(*m, "Final") / Gain(*m, "Music"), 0.5f, 1e-5);
    // Back to normal over 0.1 s, from the half-way blend.
    m->TransitionTo(m->FindSnapshot("Normal"), 0.1f);
    tw.Step(1);
    const float music = Audio::DecibelToLinear(-4);
    // One frame is 0.02 / 0.1 = a fifth of the new blend, so Final goes from 0.5 to 0.5 * 0.8 =
    // 0.4. Starting again from the FinalRoom snapshot would give 0.8 and an audible jump.
    EXPECT_NEAR(Gain(*m, "Final"), music * 0.4f, 1e-5);
    tw.Step(4);
    EXPECT_EQ(Db(*m, "Final"), -80);
    EXPECT_EQ(Db(*m, "Galaxy"), 0);
    float v;
    ASSERT_TRUE(m->GetFloat("VolumeMusic", v));
    EXPECT_EQ(v, -4);  // the snapshots never touched it

    m->TransitionTo(m->FindSnapshot("FinalRoom"), 0);  // at once
    EXPECT_EQ(Db(*m, "Final"), 0);
    EXPECT_FALSE(m->transitioning());

    auto other = AudioMixer::Parse(kMixer, "other.json");
    // The other mixer has a snapshot of the same name, so the refusal rests on which mixer owns
    // it, not on the name.
    m->TransitionTo(other->FindSnapshot("Normal"), 1);
    EXPECT_TRUE(tw.log().Contains("needs one of this mixer's snapshots"));
    EXPECT_EQ(Db(*m, "Final"), 0);
    engine::AudioMixerSnapshot none;
    none.TransitionTo(1);  // logged, nothing else
    // One error for the foreign snapshot and one for the empty handle.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 2);
}

TEST(AudioMixer, AMalformedAssetNamesTheFileAndTheField) {
    engine::TestWorld tw;
    // Each text breaks a single rule, and the message gives the path to the field, with list
    // positions counted from 0. The first group is the root and the others must name a parent
    // listed before them, so a loop of parents can't be written.
    const std::pair<const char*, const char*> cases[] = {
        {"{ \"groups\": [", "(file): not valid JSON"},
        {"[]", "(top level): must be an object"},
        {"{}", "groups: is missing"},
        {R"({"groups": []})", "groups: must be a list"},
        {R"({"groups": [{"name": "Master", "parent": "X"}]})",
         "groups[0].parent: the first group is the root"},
        {R"({"groups": [{"name": ""}]})", "groups[0].name: must be a non-empty text"},
        {R"({"groups": [{"name": "Master"}, {"name": "FX", "parent": "Fx"}]})",
         "groups[1].parent: no earlier group named 'Fx'"},
        {R"({"groups": [{"name": "Master"}, {"name": "FX"}]})",
         "groups[1].parent: must name an earlier group"},
        {R"({"groups": [{"name": "Master"}, {"name": "Master", "parent": "Master"}]})",
         "groups[1].name: a second group"},
        {R"({"groups": [{"name": "Master", "volume": "loud"}]})",
         "groups[0].volume: must be a number"},
        {R"({"groups": [{"name": "Master"}], "exposed": {"VolumeX": "Music"}})",
         "exposed.VolumeX: no group named 'Music'"},
        {R"({"groups": [{"name": "Master"}], "exposed": {"A": "Master", "B": "Master"}})",
         "exposed.B: group 'Master' is already exposed"},
        {R"({"groups": [{"name": "Master"}], "snapshots": [{"name": "S", "volumes": {"Nope": 0}}]})",
         "snapshots[0].volumes.Nope: no group"},
        {R"({"groups": [{"name": "Master"}], "snapshots": [{"name": "S", "volumes": {"Master": 50}}]})",
         "snapshots[0].volumes.Master: 50"},
        {R"({"groups": [{"name": "Master"}], "snapshots": [{"name": "S"}, {"name": "S"}]})",
         "snapshots[1].name: a second snapshot"},
        {R"({"groups": [{"name": "Master"}], "snapshots": [{"volumes": {}}]})",
         "snapshots[0].name"},
        {R"({"groups": [{"name": "Master"}], "snapshots": [{"name": "S"}], "startSnapshot": "T"})",
         "startSnapshot: must name one"},
    };
    for (const auto& [json, field] : cases) {
        engine::LogCapture log;
        auto m = AudioMixer::Parse(json, "assets/audio/bad.json");
        ASSERT_TRUE(m) << json;
        // Loading stops at the first problem, so one mistake doesn't set off a string of follow-up
        // errors.
        ASSERT_EQ(log.Entries().size(), 1u) << json;
        EXPECT_THAT(
            log.Entries()[0].text,
            ::testing::HasSubstr(std::string("Audio mixer 'assets/audio/bad.json': ") + field))
            << json;
        // What is left is a plain mixer the game can keep using.
        EXPECT_EQ(m->groupCount(), 1);
        // The fallback replaces the whole asset, even where its first groups were valid: just
        // Master at full gain, with no parameters or snapshots. Lookups for those report false.
        EXPECT_TRUE(m->FindGroup("Master"));
        EXPECT_EQ(m->FindGroup("Master").gain(), 1);
        EXPECT_FALSE(m->SetFloat("VolumeMusic", 0));
        EXPECT_FALSE(m->FindSnapshot("Normal"));
    }
}

TEST(AudioMixer, AMissingFileIsAnErrorNamingIt) {
    engine::TestWorld tw;
    auto m = AudioMixer::Load("/no/such/dir/main.json");
    ASSERT_TRUE(m);
    EXPECT_EQ(
        tw.log().Count(engine::LogLevel::Error, "Audio mixer '/no/such/dir/main.json': can't read"),
        1);
    // A file that can't be read ends in the same fallback as one that can't be parsed, so callers
    // need no null check.
    EXPECT_TRUE(m->FindGroup("Master"));
}

}  // namespace
