#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Sound data: interleaved float samples in [-1, 1], mono or stereo, at the clip's own rate. A
// clip is a cheap handle to data shared by every copy and never changed after creation, so the
// sound device can read it while the game goes on.
//
// Loading never fails hard: a missing or damaged file is one logged error and a silent clip (named
// after the file, zero samples), which plays as nothing.
class AudioClip {
public:
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 192000;
    // A clip holds at most this many samples (all channels): about 3 minutes of 44.1 kHz stereo.
    static constexpr std::size_t kMaxSamples = std::size_t{1} << 24;

    AudioClip() = default;  // no clip

    // A .wav, .ogg or .json file (a tone description, see ToneGenerator).
    static AudioClip Load(const std::string& path);
    // The same from bytes in memory; fileName gives the format (by extension) and the clip's name.
    static AudioClip Decode(std::string_view bytes, std::string_view fileName);
    // From samples (interleaved when stereo). Bad arguments: a logged error and a silent clip.
    static AudioClip Create(std::string name, int channels, int frequency,
                            std::vector<float> samples);
    static AudioClip Silent(std::string name);

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const AudioClip& o) const { return data_ == o.data_; }

    const std::string& name() const;
    float length() const;  // seconds
    int samples() const;   // frames: samples per channel
    int channels() const;  // 0 for no clip
    int frequency() const;
    // No sound to play: no clip, or a silent stand-in for a bad file.
    bool empty() const { return samples() == 0; }
    std::span<const float> data() const;

    // "coin" for "sounds/coin.tone.json".
    static std::string NameOf(std::string_view path);

private:
    struct Data {
        std::string name;
        int channels = 1;
        int frequency = 44100;
        std::vector<float> samples;
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace engine
