#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/audio_voice.hpp"

namespace engine {

// Turns the voices the audio system hands out each frame into interleaved stereo samples at the
// output rate. It keeps its own playing positions (the device's clock, not the frames'), so it
// only takes new starts, levels, pitch and pauses from each update:
// - a new id starts where the voice started;
// - levels ramp over one rendered block, so changes do not click; a new voice starts at its level;
// - a voice cut off (in `stopped`) fades out within a block; a looping voice that is gone too;
// - a non-looping voice that is gone without being stopped plays to its end.
// Not thread-safe: a device backend guards it.
class AudioRenderer {
public:
    static constexpr int kMaxVoices = 128;  // past this, the oldest voices are dropped

    explicit AudioRenderer(int outputRate = 48000);

    void Update(std::span<const AudioVoice> voices, std::span<const std::uint64_t> stopped);
    // Overwrites frames x 2 floats. With `hold`, every voice fades to silence and waits (no frames
    // are coming: the game is paused or stalled).
    void Render(float* out, int frames, bool hold = false);

    int outputRate() const { return rate_; }
    int voiceCount() const { return static_cast<int>(playing_.size()); }

private:
    struct Playing {
        std::uint64_t id;
        AudioClip clip;
        double position;
        float gain;    // now
        float target;  // after this block
        float pitch;
        bool loop;
        bool paused;
        bool listed;
        bool stopping;
    };
    int rate_;
    std::vector<Playing> playing_;
};

}  // namespace engine
