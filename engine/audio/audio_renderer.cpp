/*
 * Mixes voices into stereo blocks in two steps that share playing_. Update matches incoming voices
 * to entries by id and sets their targets and flags; Render then resamples the clips, ramps the
 * gains, adds the results up and drops finished entries. An entry's position moves only in Render,
 * so a later Update with the same id does not seek. An emptied clip marks an entry for removal at
 * the end of the block.
 */
#include "engine/audio/audio_renderer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A voice first seen this long after its start (a device opened mid-game) joins where it is now.
constexpr double kLateJoinSeconds = 0.25;

// A gain that is not finite becomes silence, because one NaN would spread through the sum to the
// whole mix.
float CleanGain(float g) {
    return std::isfinite(g) ? std::clamp(g, 0.0f, 4.0f) : 0.0f;
}
}  // namespace

AudioRenderer::AudioRenderer(int outputRate) : rate_(outputRate > 0 ? outputRate : 48000) {
    playing_.reserve(kMaxVoices + 1);
}

void AudioRenderer::Update(std::span<const AudioVoice> voices,
                           std::span<const std::uint64_t> stopped) {
    for (Playing& p : playing_) p.listed = false;
    for (const AudioVoice& v : voices) {
        if (v.clip.empty()) continue;
        auto it = std::find_if(playing_.begin(), playing_.end(),
                               [&](const Playing& p) { return p.id == v.id; });
        const float gain = CleanGain(v.gain);
        const float pitch = std::isfinite(v.pitch) ? std::clamp(v.pitch, 0.0f, 3.0f) : 1.0f;
        if (it != playing_.end()) {
            it->target = gain;
            it->pitch = pitch;
            it->loop = v.loop;
            it->paused = v.paused;
            it->listed = true;
            continue;
        }
        const double frames = v.clip.samples();
        // At 48000 Hz the limit is 12000 frames: a voice from 0 now at 800 still starts at 0, so
        // its attack is heard, while one at 20000 joins there.
        const bool late = (v.position - v.startPosition) > kLateJoinSeconds * v.clip.frequency();
        double at = late ? v.position : v.startPosition;
        if (!(at >= 0 && at < frames)) at = 0;
        playing_.push_back(
            {v.id, v.clip, at, v.paused ? 0.0f : gain, gain, pitch, v.loop, v.paused, true, false});
        if (playing_.size() > kMaxVoices) playing_.erase(playing_.begin());
    }
    for (std::uint64_t id : stopped)
        for (Playing& p : playing_)
            if (p.id == id) p.stopping = true;
    for (Playing& p : playing_)
        if (!p.listed && p.loop) p.stopping = true;
}

void AudioRenderer::Render(float* out, int frames, bool hold) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    for (Playing& p : playing_) {
        const float target = (hold || p.paused || p.stopping) ? 0.0f : p.target;
        // Skipping the voice leaves its position untouched, which is how a pause resumes at the
        // same frame once the fade-out block is over.
        if (p.gain == 0 && target == 0) {
            if (p.stopping) p.clip = AudioClip();  // done
            continue;                              // held where it is
        }
        const std::span<const float> data = p.clip.data();
        const int channels = p.clip.channels();
        const auto length = static_cast<std::size_t>(p.clip.samples());
        // Source frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output steps
        // 0.91875.
        const double step = static_cast<double>(p.clip.frequency()) / rate_ * p.pitch;
        const float g0 = p.gain;
        const float dg = target - g0;
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            const auto i0 = static_cast<std::size_t>(p.position);
            // The last frame blends towards frame 0 in a loop, for a seamless wrap, and towards
            // itself otherwise, so the read stays inside the clip.
            const std::size_t i1 = i0 + 1 < length ? i0 + 1 : (p.loop ? 0 : i0);
            const float f = static_cast<float>(p.position - static_cast<double>(i0));
            float l, r;
            if (channels == 2) {
                l = data[i0 * 2] + (data[i1 * 2] - data[i0 * 2]) * f;
                r = data[i0 * 2 + 1] + (data[i1 * 2 + 1] - data[i0 * 2 + 1]) * f;
            } else {
                l = r = data[i0] + (data[i1] - data[i0]) * f;
            }
            // From the level now to the target, reached exactly on the block's last frame.
            const float g = g0 + dg * static_cast<float>(i + 1) / static_cast<float>(frames);
            out[2 * i] += l * g;
            out[2 * i + 1] += r * g;
            p.position += step;
            if (p.position >= static_cast<double>(length)) {
                if (!p.loop) {
                    ended = true;
                    break;
                }
                p.position = std::fmod(p.position, static_cast<double>(length));
            }
        }
        // Storing the target itself, not the last computed ramp value, keeps rounding out, so the
        // comparisons with zero are exact.
        p.gain = target;
        if (ended || (p.stopping && target == 0)) p.clip = AudioClip();
    }
    std::erase_if(playing_, [](const Playing& p) { return !p.clip; });
    // Voices add up without scaling, so two at 0.8 reach 1.6 and are cut to 1.
    for (std::size_t i = 0, n = static_cast<std::size_t>(frames) * 2; i < n; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
