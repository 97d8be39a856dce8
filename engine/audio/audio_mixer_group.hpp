#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// A handle to one group of a mixer: where a source sends its sound. It keeps its mixer alive,
// as an asset reference does. A default handle is no group: the source goes straight out.
class AudioMixerGroup {
public:
    AudioMixerGroup() = default;
    AudioMixerGroup(std::shared_ptr<AudioMixer> mixer, int index);

    explicit operator bool() const { return mixer_ != nullptr; }
    bool operator==(const AudioMixerGroup& o) const {
        return mixer_ == o.mixer_ && index_ == o.index_;
    }

    const std::string& name() const;
    const std::shared_ptr<AudioMixer>& audioMixer() const { return mixer_; }
    int index() const { return index_; }
    // The linear gain of this group and every group above it; 1 for no group.
    float gain() const;

private:
    std::shared_ptr<AudioMixer> mixer_;
    int index_ = -1;
};

}  // namespace engine
