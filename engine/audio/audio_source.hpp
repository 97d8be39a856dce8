#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer_group.hpp"
#include "engine/audio/audio_voice.hpp"
#include "engine/core/behaviour.hpp"

namespace engine {

class AudioSystem;

// Plays clips on its object: one main clip (play, stop, pause, loop, seek) and any number of
// one-shots laid over it. Sound goes to its output group of a mixer, or straight out.
//
// Playing positions move on in the render phase of each frame by the frame's real time times the
// pitch, so with a fixed frame delta a clip's position is frames x delta. A clip that reaches its
// end stops (time back to 0) unless it loops. Disabling the source or deactivating its object
// stops it; enabling it again plays the clip when playOnAwake is set.
class AudioSource final : public Behaviour {
    ENGINE_BEHAVIOUR(AudioSource, Behaviour)

public:
    static constexpr int kMaxOneShots = 16;  // per source; a new one cuts off the oldest

    AudioSource() = default;
    ~AudioSource() override;

    const AudioClip& clip() const { return clip_; }
    // A new clip stops the main clip (one-shots play on).
    void SetClip(AudioClip clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to [0, 3]; also the speed
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    const AudioMixerGroup& outputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(AudioMixerGroup group) { output_ = std::move(group); }

    // Starts the clip from the beginning (or from the time set while stopped), cutting off what
    // the main clip was playing. Needs an enabled source on an active object: else a warning and
    // nothing, except while the object is still being built, when it plays once it is enabled.
    void Play();
    // Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays, once, at volume x volumeScale; Stop and Pause reach it.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);

    // Something plays and is not paused by the source. The listener's global pause holds the
    // sound but leaves this true.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position in the main clip, in seconds and in frames. Set while stopped, it is where the next
    // Play starts; set while playing, it jumps there.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    // The linear level the source is heard at now: volume, mute, output group and listener volume.
    float effectiveVolume() const;

private:
    friend class AudioSystem;
    struct Voice {
        AudioClip clip;
        std::uint64_t id = 0;
        double start = 0;     // frames
        double position = 0;  // frames
        float volumeScale = 1;
    };

    void OnEnable() override;
    void OnDisable() override;
    // By the audio system.
    void Advance(double seconds);
    void CollectVoices(std::vector<AudioVoice>& out, float listenerVolume,
                       bool listenerPaused) const;
    bool HasVoices() const { return playing_ || !oneShots_.empty(); }
    void Detach() { system_ = nullptr; }

    AudioSystem* Join();
    void EndMain(bool cutOff);
    void Release();

    AudioClip clip_;
    AudioMixerGroup output_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;

    bool playing_ = false;  // the main clip
    bool paused_ = false;
    bool playWhenEnabled_ = false;
    Voice main_;
    double startAt_ = 0;  // frames: where the next Play starts
    std::vector<Voice> oneShots_;
    AudioSystem* system_ = nullptr;  // set while registered as active
};

}  // namespace engine
