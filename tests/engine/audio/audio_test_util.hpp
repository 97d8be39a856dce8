/*
 * Builds input for the audio tests: WAV files as byte strings, clips of one constant level, and
 * paths to the repository and to a scratch folder. Wav puts a header made from WavFormat around a
 * payload such as the one Pcm16 packs.
 */
#pragma once
#include <unistd.h>
#include <cstdint>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace audiotest {

// A WAV file's bytes; `payload` is the data chunk as stored.
struct WavFormat {
    int format = 1;
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    bool extensible = false;
};

// Low byte first, as WAV stores numbers. Negative samples come out in two's complement: -2 becomes
// FE FF.
inline void Put16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string Wav(const WavFormat& w, const std::string& payload) {
    std::string fmt;
    Put16(fmt, w.extensible ? 0xFFFE : w.format);
    Put16(fmt, w.channels);
    Put32(fmt, static_cast<std::uint32_t>(w.rate));
    Put32(fmt, static_cast<std::uint32_t>(w.rate * w.channels * w.bits / 8));
    Put16(fmt, w.channels * w.bits / 8);
    Put16(fmt, w.bits);
    if (w.extensible) {
        // The 22 bytes that follow are 2 + 4 + 2 + 14. The real format code moves into this
        // extension, as the first field holds the extensible marker.
        Put16(fmt, 22);
        Put16(fmt, w.bits);
        Put32(fmt, 0);
        Put16(fmt, w.format);
        fmt += std::string(14, '\0');
    }
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    body += "data";
    Put32(body, static_cast<std::uint32_t>(payload.size()));
    body += payload;
    // Chunks are padded to an even length. The pad byte is not in the data chunk's size but is in
    // the RIFF size: a payload of 3 bytes says 3 and takes 4.
    if (payload.size() & 1) body += '\0';
    std::string out = "RIFF";
    Put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

inline std::string Pcm16(const std::vector<int>& samples) {
    std::string s;
    for (int v : samples) Put16(s, v);
    return s;
}

// A clip whose every sample is `value`: levels read straight off the output.
inline engine::AudioClip Constant(float value, int frames, int rate = 22050, int channels = 1,
                                  const char* name = "const") {
    return engine::AudioClip::Create(
        name, channels, rate,
        std::vector<float>(static_cast<std::size_t>(frames * channels), value));
}

inline std::filesystem::path RepoRoot() {
    // Four steps up from this header: audio, engine, tests, root. Moving the header changes the
    // count.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

inline std::filesystem::path TempDir(const std::string& name) {
    const char* base = std::getenv("PV_TEST_TMP");
    std::filesystem::path dir =
        std::filesystem::path(base ? base : std::filesystem::temp_directory_path()) /
        ("audio-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace audiotest
