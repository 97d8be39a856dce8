// Audio: one frame of many playing sources through a mixer, one device block of many voices, and
// the load-time cost of generated sounds.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "alloc_counter.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_renderer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/tone_generator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/data/resources.hpp"
#include "engine/testing/test_world.hpp"

namespace {

void ReportAllocs(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

const char* kMixer = R"({
  "groups": [ { "name": "Master" }, { "name": "Music", "parent": "Master" },
              { "name": "FX", "parent": "Master" }, { "name": "UI", "parent": "FX" } ],
  "exposed": { "VolumeMusic": "Music", "VolumeFX": "FX" },
  "snapshots": [ { "name": "A", "volumes": { "Music": 0 } }, { "name": "B", "volumes": { "Music": -20 } } ] })";

std::string Asset(const char* rel) {
    return engine::Resources::AssetsRoot() + "/audio/" + rel;
}

// The game's load: six sources, two looping music tracks, a handful of effects at once; here
// scaled to 64 looping sources, each firing a half-second one-shot every 30 frames (so about 128
// voices), with a snapshot crossfade started every 30 frames.
void BM_AudioFrame(benchmark::State& state) {
    engine::TestWorld tw(1.0 / 60.0);
    auto mixer = engine::AudioMixer::Parse(kMixer, "bench.json");
    const engine::AudioClip clip =
        engine::ToneGenerator::Tone("t", engine::Waveform::Sine, 440, 30);
    const engine::AudioClip shot =
        engine::ToneGenerator::Tone("t", engine::Waveform::Square, 880, 0.5f);
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 64; ++i) {
        auto& s = engine::GameObject::Create("s").AddComponent<engine::AudioSource>();
        s.SetClip(clip);
        s.SetLoop(true);
        s.SetOutputAudioMixerGroup(mixer->FindGroup(i % 2 ? "Music" : "UI"));
        s.Play();
        s.PlayOneShot(shot, 0.5f);
        sources.push_back(&s);
    }
    tw.Step(2);
    engine::AudioSystem& audio = engine::AudioSystem::Current();
    const long long before = bench::AllocationCount();
    int n = 0;
    for (auto _ : state) {
        if (++n % 30 == 0) {
            mixer->TransitionTo(mixer->FindSnapshot(n % 60 ? "A" : "B"), 0.2f);
            for (auto* s : sources) s->PlayOneShot(shot, 0.5f);
        }
        audio.Render();
    }
    ReportAllocs(state, before);
    state.counters["voices"] = static_cast<double>(audio.voices().size());
}
BENCHMARK(BM_AudioFrame)->Unit(benchmark::kMicrosecond);

// What the device thread does per block: 32 voices, half stereo, at a pitch that interpolates.
void BM_RenderBlock(benchmark::State& state) {
    engine::AudioRenderer r(48000);
    const engine::AudioClip mono =
        engine::ToneGenerator::Tone("m", engine::Waveform::Square, 220, 5);
    std::vector<float> st(44100 * 2 * 5, 0.25f);
    const engine::AudioClip stereo = engine::AudioClip::Create("s", 2, 44100, std::move(st));
    std::vector<engine::AudioVoice> voices;
    for (int i = 0; i < 32; ++i) {
        engine::AudioVoice v;
        v.id = static_cast<std::uint64_t>(i + 1);
        v.clip = i % 2 ? stereo : mono;
        v.gain = 0.1f;
        v.pitch = 1.0f + 0.01f * static_cast<float>(i);
        v.loop = true;
        voices.push_back(v);
    }
    r.Update(voices, {});
    std::vector<float> out(1024 * 2);
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        r.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    ReportAllocs(state, before);
}
BENCHMARK(BM_RenderBlock)->Unit(benchmark::kMicrosecond);

// Loading a generated music loop (about 17 s of sound) and an effect.
void BM_LoadGeneratedMusic(benchmark::State& state) {
    engine::TestWorld tw;
    const std::string path = Asset("music/galaxy_one.json");
    for (auto _ : state) benchmark::DoNotOptimize(engine::AudioClip::Load(path));
}
BENCHMARK(BM_LoadGeneratedMusic)->Unit(benchmark::kMillisecond);

void BM_LoadGeneratedEffect(benchmark::State& state) {
    engine::TestWorld tw;
    const std::string path = Asset("sounds/new_monkey.json");
    for (auto _ : state) benchmark::DoNotOptimize(engine::AudioClip::Load(path));
}
BENCHMARK(BM_LoadGeneratedEffect)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
