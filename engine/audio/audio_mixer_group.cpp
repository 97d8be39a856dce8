/*
 * Answers a group handle's queries by passing its index to the mixer, with an empty name and unity
 * gain when there is none.
 */
#include "engine/audio/audio_mixer_group.hpp"

#include "engine/audio/audio_mixer.hpp"

namespace engine {

// The index test reads the member mixer_, which is declared first and so already set; the
// parameter has been moved from by then.
AudioMixerGroup::AudioMixerGroup(std::shared_ptr<AudioMixer> mixer, int index)
    : mixer_(std::move(mixer)), index_(mixer_ ? index : -1) {}

const std::string& AudioMixerGroup::name() const {
    return mixer_ ? mixer_->GroupName(index_) : AudioMixer::NoName();
}
float AudioMixerGroup::gain() const {
    return mixer_ ? mixer_->GroupGain(index_) : 1.0f;
}

}  // namespace engine
