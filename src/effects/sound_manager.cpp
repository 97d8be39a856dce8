/*
 * Plays music on sources handed in by the caller and effects on objects it creates itself. Both
 * music methods funnel into PlayMusic, each with its own remembered source, so starting one track
 * does not stop the other. Effects come in as direct PlaySound calls or as notifications, which
 * PlayFXEvent unpacks and passes on.
 */
#include "effects/sound_manager.hpp"

#include <any>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"

namespace Misc {

ENGINE_METHODS(SoundManager, ENGINE_M(PlayFXEvent))

void SoundManager::PlayMusic(engine::Ref<engine::AudioSource>& playing,
                             engine::AudioSource* music) {
    // Returns before touching `playing`: a track started earlier keeps running and stays
    // remembered.
    if (!MusicOn) return;
    if (engine::AudioSource* old = playing.get()) old->Stop();
    playing = music;
    // A null source therefore works as a stop: the old track has been silenced and the slot
    // emptied.
    if (!music) return;
    music->SetVolume(MusicVolume);
    music->SetLoop(true);
    music->Play();
}

void SoundManager::PlayBackgroundMusic(engine::AudioSource* music) {
    PlayMusic(_backgroundMusic, music);
}

void SoundManager::PlayFinalRoomMusic(engine::AudioSource* music) {
    PlayMusic(_finalRoomMusic, music);
}

engine::AudioSource* SoundManager::PlaySound(const engine::AudioClip& sfx, engine::Vector3 location,
                                             bool loop) {
    if (!SfxOn) return nullptr;
    engine::GameObject& go = engine::GameObject::Create("TempAudio");
    go.transform().SetPosition(location);
    auto& source = go.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(sfx);
    source.SetVolume(SfxVolume);
    source.SetLoop(loop);
    source.SetOutputAudioMixerGroup(sfxOutput);
    source.Play();
    // A looping sound has no end to wait for, so its object lives until the caller passes the
    // returned source to StopLoopingSound.
    if (!loop) engine::Destroy(go, sfx.length());
    return &source;
}

void SoundManager::StopLoopingSound(engine::AudioSource* source) {
    // Destroys the whole object, not just the source, so pass only what PlaySound returned.
    if (source) engine::Destroy(source->gameObject());
}

void SoundManager::PlayFXEvent(const NotificationCenter::Notification& sfxEvent) {
    if (!sfxEvent.data) return;
    const auto it = sfxEvent.data->find("clip");
    if (it == sfxEvent.data->end()) return;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing.
    const auto* clip = std::any_cast<engine::AudioClip>(&it->second);
    if (!clip) {
        engine::Log::Warning("SoundManager: PlayFXEvent's \"clip\" is not a sound");
        return;
    }
    PlaySound(*clip, transform().position(), false);
}

void SoundManager::OnEnable() {
    NotificationCenter::Instance().AddObserver(this, Save::NotificationKeys::PlayFXEvent);
}

void SoundManager::OnDisable() {
    if (instance_.get() != this || !NotificationCenter::HasInstance()) return;
    NotificationCenter::Instance().RemoveObserver(this, Save::NotificationKeys::PlayFXEvent);
}

}  // namespace Misc
