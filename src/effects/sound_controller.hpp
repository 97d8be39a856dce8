#pragma once
#include <memory>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_mixer_snapshot.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"

namespace Misc {
class SaveManager;
}

// Owns the mixer: the player's music and effects switches (saved), the master switch, the
// quieter music of cinematic moments and the crossfade between the normal-room and final-room
// mixes as the camera changes room.
class SoundController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SoundController, engine::Behaviour)
public:
    static inline engine::Ref<SoundController> instance;

    static constexpr float kOnDb = 0;
    static constexpr float kOffDb = -80;
    static constexpr float kCinematicMusicDb = -4;
    static constexpr float kSnapshotTransitionSeconds = 0.2f;
    // The final-room mix waits this long (game time) for a launch animation to show up.
    static constexpr float kFinalRoomCheckDelay = 0.1f;

    std::shared_ptr<engine::AudioMixer> masterAudioMixer;
    engine::AudioMixerSnapshot DefaultNormalRoomSnapshot;
    engine::AudioMixerSnapshot DefaultFinalRoomSnapshot;
    bool fxEnabled = true;
    bool musicEnabled = true;
    bool masterEnabled = true;
    engine::Ref<Misc::SaveManager> saveManager;
    engine::Ref<engine::AudioSource> musicSource;

    // The options popup's switches: flip, save, apply.
    void ToggleFXVolume();
    void ToggleMusicVolume();
    void ToggleMasterVolume();
    void SetFXVolume();
    void SetMusicVolume();
    void SetMasterVolume();
    bool GetMusicEnabled() const { return musicEnabled; }
    bool GetFXEnabled() const { return fxEnabled; }

    // Silences the music for a moment (false) or gives it back when the player's switch is on.
    void TurnOnOffMusic(bool isEnabled);
    void TurnOnOffCinematicMusicMode(bool isCinematic);

    void OnRoomChanged(int newRoom);
    void SetRoomMusicSnapshot(bool isFinalRoom);
    void CheckForRocketAnimation();
    engine::Task WaitForRocketAnimationToFinish();

    void ChangeMusic(const engine::AudioClip& newMusic);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetParameter(const char* name, float db);
    void TransitionTo(const engine::AudioMixerSnapshot& snapshot);

    engine::Connection roomChanged_;
};
