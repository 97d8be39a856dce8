#pragma once
#include <cstdint>

#include "engine/audio/audio_clip.hpp"

namespace engine {

// One sound playing, as the audio system hands it to the output each frame: the level it is heard
// at with every factor applied (source volume and mute, mixer groups, listener volume), where it
// is in its clip, and how it goes on. A new id means a new start (a Play, a seek).
struct AudioVoice {
    std::uint64_t id = 0;
    int sourceId = 0;  // instance id of the source that plays it
    AudioClip clip;
    double startPosition = 0;  // frames into the clip where this start began
    double position = 0;       // frames into the clip now
    float gain = 0;            // linear
    float pitch = 1;
    bool loop = false;
    bool paused = false;  // by the source or by the listener's global pause
    bool oneShot = false;

    double time() const { return clip.frequency() > 0 ? position / clip.frequency() : 0; }
};

}  // namespace engine
