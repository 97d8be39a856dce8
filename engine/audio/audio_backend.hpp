#pragma once
#include <cstdint>
#include <span>

#include "engine/audio/audio_voice.hpp"

namespace engine {

// Where the mixed state goes: a sound device. Without one audio is silent, with the same state.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Once a frame: every voice now, and the ids of voices cut off since the last call (stopped,
    // restarted, destroyed). A voice that is simply gone ended on its own.
    virtual void Submit(std::span<const AudioVoice> voices,
                        std::span<const std::uint64_t> stopped) = 0;
    // Output frames the device has taken so far (it runs on its own clock).
    virtual std::uint64_t framesPlayed() const = 0;
};

}  // namespace engine
