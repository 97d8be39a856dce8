#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_renderer.hpp"

namespace engine {

// Plays the voices through SDL2_mixer: the mixer's music hook hands each device block to our
// renderer, so levels, pitch and mixing stay ours and the library only feeds the device. One at a
// time per process. If the game stops handing frames over (the app paused or stalled), the sound
// fades out instead of looping the last state.
class SdlAudioBackend final : public AudioBackend {
    struct Key {};

public:
    // Null, with the reason in `error`, when there is no device (or one is already open).
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);

    SdlAudioBackend(Key, int rate);
    ~SdlAudioBackend() override;

    void Submit(std::span<const AudioVoice> voices,
                std::span<const std::uint64_t> stopped) override;
    std::uint64_t framesPlayed() const override { return framesPlayed_.load(); }
    int outputRate() const { return rate_; }

private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    int rate_;
    std::mutex mutex_;  // guards the renderer between the game thread and the device thread
    AudioRenderer renderer_;
    std::vector<float> scratch_;
    std::atomic<std::uint64_t> lastSubmitMs_{0};
    std::atomic<std::uint64_t> framesPlayed_{0};
};

}  // namespace engine
