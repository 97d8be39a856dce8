#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples, or an error saying what is wrong with the bytes.
struct DecodedAudio {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;
    std::string error;  // empty on success
};

// Decoders for the sound files we ship. Every size and count read from the bytes is checked
// before use, and output stays within AudioClip::kMaxSamples.
class AudioDecoder {
public:
    // RIFF WAVE: integer PCM of 8, 16, 24 or 32 bits or IEEE float of 32 or 64 bits, mono or
    // stereo, plain or extensible format header.
    static DecodedAudio Wav(std::string_view bytes);
    // Ogg Vorbis, mono or stereo.
    static DecodedAudio Ogg(std::string_view bytes);
};

}  // namespace engine
