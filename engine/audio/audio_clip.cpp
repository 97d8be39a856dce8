/*
 * Builds clips from files, bytes or raw samples. Load() checks the size and reads the file,
 * Decode() picks a decoder by extension, and Create() checks and clamps the samples, then puts
 * them behind a shared pointer to const. A failure found here is logged and ends in Silent(), so
 * the caller still gets a named clip. The getters also work on a default-made clip, which has no
 * data.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/audio/audio_decoder.hpp"
#include "engine/audio/tone_generator.hpp"
#include "engine/core/log.hpp"
#include "engine/sys/file_io.hpp"

namespace engine {

namespace {
// Larger files are refused before they are read.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// name() returns a reference, so a clip without data needs a string that outlives the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

std::string Extension(std::string_view fileName) {
    // The directory part goes first, so a dot in a folder name is not taken for an extension:
    // "a.b/coin" has none.
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string_view base =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string ext(base.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Lower case lets Decode() compare exactly, so "COIN.WAV" is read as wav.
    return ext;
}
}  // namespace

std::string AudioClip::NameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot while Extension() uses the last: "coin.tone.json" is named "coin" but
    // has the extension "json".
    return std::string(base.substr(0, base.find('.')));
}

AudioClip AudioClip::Load(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Error("Audio clip '" + path + "': can't read the file");
        return Silent(NameOf(path));
    }
    if (size > kMaxFileBytes) {
        Log::Error("Audio clip '" + path + "': the file is too large");
        return Silent(NameOf(path));
    }
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) {
        Log::Error("Audio clip '" + path + "': can't read the file");
        return Silent(NameOf(path));
    }
    return Decode(*bytes, path);
}

AudioClip AudioClip::Decode(std::string_view bytes, std::string_view fileName) {
    const std::string ext = Extension(fileName);
    std::string name = NameOf(fileName);
    if (ext == "json") return ToneGenerator::Parse(bytes, fileName);
    DecodedAudio d;
    if (ext == "wav") {
        d = AudioDecoder::Wav(bytes);
    } else if (ext == "ogg") {
        d = AudioDecoder::Ogg(bytes);
    } else {
        d.error = "unknown sound format (use .wav, .ogg or .json)";
    }
    if (!d.error.empty()) {
        Log::Error("Audio clip '" + std::string(fileName) + "': " + d.error);
        return Silent(std::move(name));
    }
    return Create(std::move(name), d.channels, d.frequency, std::move(d.samples));
}

AudioClip AudioClip::Create(std::string name, int channels, int frequency,
                            std::vector<float> samples) {
    std::string why;
    // The channel test has to come first: with 0 channels the remainder taken below would divide
    // by zero.
    if (channels < 1 || channels > 2) {
        why = "only mono and stereo clips are supported";
    } else if (frequency < kMinFrequency || frequency > kMaxFrequency) {
        why = "sample rate " + std::to_string(frequency) + " is out of range";
    } else if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        why = "the sample count is not a whole number of frames";
    } else if (samples.size() > kMaxSamples) {
        why = "the sound is too long";
    }
    if (!why.empty()) {
        Log::Error("Audio clip '" + name + "': " + why);
        return Silent(std::move(name));
    }
    // NaN and infinities become 0, since clamp would let NaN through; 1.5 becomes 1.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->channels = channels;
    data->frequency = frequency;
    data->samples = std::move(samples);
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

AudioClip AudioClip::Silent(std::string name) {
    // Keeps the defaults of Data, so a silent clip reports one channel at 44100 Hz but zero frames
    // and zero length.
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

const std::string& AudioClip::name() const {
    return data_ ? data_->name : EmptyName();
}

float AudioClip::length() const {
    if (!data_ || data_->frequency <= 0) return 0;
    // Frames over rate, divided as doubles: 22050 frames at 44100 Hz last 0.5 seconds.
    return static_cast<float>(static_cast<double>(samples()) / data_->frequency);
}

int AudioClip::samples() const {
    if (!data_ || data_->channels <= 0) return 0;
    return static_cast<int>(data_->samples.size() / static_cast<std::size_t>(data_->channels));
}

int AudioClip::channels() const {
    return data_ ? data_->channels : 0;
}
int AudioClip::frequency() const {
    return data_ ? data_->frequency : 0;
}

std::span<const float> AudioClip::data() const {
    if (!data_) return {};
    return data_->samples;
}

}  // namespace engine
