/*
 * Resolves a snapshot handle through its mixer and index. An empty handle has an empty name, and
 * asking it to blend logs an error and changes nothing.
 */
#include "engine/audio/audio_mixer_snapshot.hpp"

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/log.hpp"

namespace engine {

AudioMixerSnapshot::AudioMixerSnapshot(std::shared_ptr<AudioMixer> mixer, int index)
    : mixer_(std::move(mixer)), index_(mixer_ ? index : -1) {}

const std::string& AudioMixerSnapshot::name() const {
    return mixer_ ? mixer_->SnapshotName(index_) : AudioMixer::NoName();
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    if (!mixer_) {
        Log::Error("TransitionTo on an empty mixer snapshot");
        return;
    }
    mixer_->TransitionTo(*this, seconds);
}

}  // namespace engine
