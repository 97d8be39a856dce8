#pragma once
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer_group.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/singleton.hpp"

namespace Misc {

// Plays the two music tracks, looping at a fixed volume, and one-shot sounds on objects of their
// own that go away when the sound ends.
class SoundManager : public Singletons::PersistentSingleton<SoundManager> {
    ENGINE_BEHAVIOUR(SoundManager, Singletons::PersistentSingleton<SoundManager>)
public:
    bool MusicOn = true;
    float MusicVolume = 0.3f;
    bool SfxOn = true;
    float SfxVolume = 1;
    // Where one-shot sounds go, so the player's effects switch reaches them; none: straight out.
    engine::AudioMixerGroup sfxOutput;

    engine::Ref<engine::AudioSource> _backgroundMusic;
    engine::Ref<engine::AudioSource> _finalRoomMusic;

    virtual void PlayBackgroundMusic(engine::AudioSource* music);
    virtual void PlayFinalRoomMusic(engine::AudioSource* music);
    // A new "TempAudio" object at `location` playing `sfx`; none while effects are off.
    virtual engine::AudioSource* PlaySound(const engine::AudioClip& sfx, engine::Vector3 location,
                                           bool loop);
    virtual void StopLoopingSound(engine::AudioSource* source);
    // Plays the notification's "clip" entry (an AudioClip) here, once.
    virtual void PlayFXEvent(const NotificationCenter::Notification& sfxEvent);

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayMusic(engine::Ref<engine::AudioSource>& playing, engine::AudioSource* music);
};

}  // namespace Misc
