#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_voice.hpp"
#include "engine/core/safe_list.hpp"
#include "engine/core/subsystem.hpp"

namespace engine {

class AudioBackend;
class AudioMixer;
class AudioSource;

// The world's audio: the sources that play, the listener's global pause and volume, the mixers
// in transition, and the output. Installed with the world. Its frame work runs in the render phase,
// after LateUpdate, so it hands the output what this frame's code asked for: playing sources
// advance by the frame's real time (not while the global pause is on; no frame runs while the
// application is paused), mixer transitions move on, and the voices go to the device.
class AudioSystem final : public Subsystem {
public:
    static AudioSystem& Current();

    AudioSystem();
    ~AudioSystem() override;
    void Render() override;

    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    float volume() const { return volume_; }
    void SetVolume(float volume);

    // Opens or closes the sound device for this world (see Audio::UseDevice). A device that fails
    // to open is logged once; later worlds stay silent without trying until asked again.
    void SetDevice(bool use);
    // The process-wide choice that new audio systems follow; asking for the device again also
    // clears a failed attempt.
    static void SetDeviceWanted(bool use);
    static bool deviceWanted();
    bool deviceOpen() const { return backend_ != nullptr; }
    // Output frames the open device has taken (0 without one): sound is really going out.
    std::uint64_t deviceFramesPlayed() const;

    // The voices handed to the output at the end of the last frame.
    const std::vector<AudioVoice>& voices() const { return voices_; }
    // Sources with something to play (playing or paused).
    int activeSourceCount() const { return static_cast<int>(active_.Size()); }

    // For sources and mixers.
    void Activate(AudioSource& source);
    void Deactivate(AudioSource& source);
    void VoiceStopped(std::uint64_t id) { stopped_.push_back(id); }
    std::uint64_t NewVoiceId() { return ++lastVoiceId_; }
    void Track(const std::shared_ptr<AudioMixer>& mixer);

private:
    SafeList<AudioSource*> active_;  // each removes itself when it stops or dies
    std::vector<std::weak_ptr<AudioMixer>> mixers_;
    std::vector<AudioVoice> voices_;
    std::vector<std::uint64_t> stopped_;
    std::unique_ptr<AudioBackend> backend_;
    std::uint64_t lastVoiceId_ = 0;
    float volume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
