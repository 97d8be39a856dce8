#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// A handle to one snapshot of a mixer: a stored set of group volumes to blend to.
class AudioMixerSnapshot {
public:
    AudioMixerSnapshot() = default;
    AudioMixerSnapshot(std::shared_ptr<AudioMixer> mixer, int index);

    explicit operator bool() const { return mixer_ != nullptr; }
    bool operator==(const AudioMixerSnapshot& o) const {
        return mixer_ == o.mixer_ && index_ == o.index_;
    }

    const std::string& name() const;
    const std::shared_ptr<AudioMixer>& audioMixer() const { return mixer_; }
    int index() const { return index_; }
    // The mixer blends to this snapshot over `seconds` of real time (AudioMixer::TransitionTo).
    void TransitionTo(float seconds) const;

private:
    std::shared_ptr<AudioMixer> mixer_;
    int index_ = -1;
};

}  // namespace engine
