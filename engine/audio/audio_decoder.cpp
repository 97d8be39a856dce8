/*
 * Turns the bytes of a sound file into interleaved float samples in [-1, 1], or into an error
 * text. Wav() walks the chunks, noting the format and where the data lies, checks the format, and
 * only then converts through Sample() and Clean(). Ogg() feeds libvorbisfile from memory through
 * OggRead, OggSeek and OggTell, which share one Memory cursor, and gathers decoded blocks until
 * the stream ends. A failure in either returns a fresh result from Fail(), so it carries no
 * samples even if some were decoded.
 */
#include "engine/audio/audio_decoder.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/audio/audio_clip.hpp"

namespace engine {

namespace {

// Puts the little-endian value together byte by byte, so neither the alignment of p nor the byte
// order of the machine matters.
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

DecodedAudio Fail(std::string why) {
    DecodedAudio d;
    d.error = std::move(why);
    return d;
}

// Reads one sample of bits / 8 bytes at p. The caller must have checked the pair of bits and
// isFloat, because any other integer size falls into the 32-bit case.
float Sample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            float f;
            std::uint32_t u = U32(p);
            std::memcpy(&f, &u, 4);
            return f;
        }
        std::uint64_t u = std::uint64_t{U32(p)} | std::uint64_t{U32(p + 4)} << 32;
        double d;
        std::memcpy(&d, &u, 8);
        return static_cast<float>(d);
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about
            // 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // Into the top three bytes, then an arithmetic shift extends the sign.
            const std::int32_t v =
                static_cast<std::int32_t>((std::uint32_t{p[0]} << 8) | (std::uint32_t{p[1]} << 16) |
                                          (std::uint32_t{p[2]} << 24)) >>
                8;
            // The bytes FF FF FF become 0xFFFFFF00, then -1 after the shift, so the result is
            // -1/8388608.
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            // Divided as a double, since a float can't hold every 32-bit integer; only the
            // quotient is narrowed.
            return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
}

// Float files may hold NaN, infinities or values beyond full scale. The finite test comes first
// because clamp would pass NaN on.
float Clean(float v) {
    if (!std::isfinite(v)) return 0;
    return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

DecodedAudio AudioDecoder::Wav(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    // The size test must stay in front, as it keeps both compares within the buffer.
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return Fail("not a RIFF WAVE file");

    bool haveFormat = false;
    int format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t at = 12;
    while (at + 8 <= size) {
        const unsigned char* id = b + at;
        const std::size_t chunk = U32(b + at + 4);
        at += 8;
        // The loop condition keeps at within size here, so the subtraction can't wrap, as a sum of
        // at and a huge chunk size could.
        if (chunk > size - at)
            return Fail("the '" + std::string(reinterpret_cast<const char*>(id), 4) +
                        "' chunk is cut short");
        const unsigned char* body = b + at;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (chunk < 16) return Fail("the format chunk is too short");
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            blockAlign = U16(body + 12);
            bits = U16(body + 14);
            if (format == 0xFFFE) {  // extensible: the real format is the sub-format's first word
                if (chunk < 40) return Fail("the extensible format chunk is too short");
                format = U16(body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // Only the place is noted; conversion waits until after the loop, so the data chunk
            // may come before the format chunk.
            data = body;
            dataSize = chunk;
        }
        // A 5-byte chunk moves on by 6. If the pad byte is missing at the end of the file, at
        // passes size and the loop just ends.
        at += chunk + (chunk & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail("no format chunk");
    if (!data) return Fail("no data chunk");
    const bool isFloat = format == 3;
    if (format != 1 && format != 3)
        return Fail("format " + std::to_string(format) + " is not PCM or float");
    if (channels < 1 || channels > 2)
        return Fail(std::to_string(channels) + " channels (only mono and stereo are supported)");
    if (rate < static_cast<std::uint32_t>(AudioClip::kMinFrequency) ||
        rate > static_cast<std::uint32_t>(AudioClip::kMaxFrequency))
        return Fail("sample rate " + std::to_string(rate) + " is out of range");
    const bool bitsOk = isFloat ? (bits == 32 || bits == 64)
                                : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) return Fail(std::to_string(bits) + " bits per sample is not supported");
    const int bytesPerSample = bits / 8;
    // 24-bit stereo needs 3 * 2 = 6. Passing this test also means blockAlign isn't zero, which the
    // division below relies on.
    if (blockAlign != bytesPerSample * channels)
        return Fail("the block size does not match the format");

    // Rounds down, so an unfinished last frame is dropped: 10 bytes of 16-bit stereo give 2
    // frames, or 4 samples.
    const std::size_t frames = dataSize / static_cast<std::size_t>(blockAlign);
    const std::size_t count = frames * static_cast<std::size_t>(channels);
    if (count > AudioClip::kMaxSamples) return Fail("the sound is too long");
    DecodedAudio out;
    out.channels = channels;
    out.frequency = static_cast<int>(rate);
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        out.samples[i] =
            Clean(Sample(data + i * static_cast<std::size_t>(bytesPerSample), bits, isFloat));
    return out;
}

namespace {

struct Memory {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
};

// Follows the contract of fread: returns whole items, not bytes, and 0 at the end. It relies on at
// never being past size, which OggSeek keeps true.
std::size_t OggRead(void* ptr, std::size_t size, std::size_t n, void* source) {
    auto* m = static_cast<Memory*>(source);
    if (size == 0) return 0;
    const std::size_t want = std::min(n, (m->size - m->at) / size);
    std::memcpy(ptr, m->data + m->at, want * size);
    m->at += want * size;
    return want;
}

int OggSeek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                            : static_cast<ogg_int64_t>(m->size);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    const ogg_int64_t to = base + offset;
    // Seeking exactly to the end is allowed. A refused seek leaves the position as it was.
    if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
    m->at = static_cast<std::size_t>(to);
    return 0;
}

long OggTell(void* source) {
    return static_cast<long>(static_cast<Memory*>(source)->at);
}

}  // namespace

DecodedAudio AudioDecoder::Ogg(std::string_view bytes) {
    Memory m{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    // The close callback is null because the bytes belong to the caller. Memory only points at
    // them, so they must stay alive until decoding is done.
    ov_callbacks callbacks{OggRead, OggSeek, nullptr, OggTell};
    OggVorbis_File file;
    if (ov_open_callbacks(&m, &file, nullptr, 0, callbacks) != 0)
        return Fail("not an Ogg Vorbis file");
    // Made only after a successful open, so that every return below frees the decoder's state.
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&file};

    const vorbis_info* info = ov_info(&file, -1);
    if (!info) return Fail("no stream information");
    if (info->channels < 1 || info->channels > 2)
        return Fail(std::to_string(info->channels) +
                    " channels (only mono and stereo are supported)");
    if (info->rate < AudioClip::kMinFrequency || info->rate > AudioClip::kMaxFrequency)
        return Fail("sample rate " + std::to_string(info->rate) + " is out of range");

    DecodedAudio out;
    out.channels = info->channels;
    out.frequency = static_cast<int>(info->rate);
    // Only a hint for reserving memory: it may be negative on error, and the loop checks the real
    // length block by block.
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0 && static_cast<std::uint64_t>(total) * static_cast<std::uint64_t>(out.channels) <=
                         AudioClip::kMaxSamples)
        out.samples.reserve(static_cast<std::size_t>(total) *
                            static_cast<std::size_t>(out.channels));
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns the frames per channel, at most 4096 here, and points pcm at one array per
        // channel owned by the library.
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the stream: go on with what follows
        if (n < 0) return Fail("the stream is damaged");
        // Chained streams may change their layout; we only take one.
        const vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != out.channels)
            return Fail("the stream changes its channel count");
        if (out.samples.size() +
                static_cast<std::size_t>(n) * static_cast<std::size_t>(out.channels) >
            AudioClip::kMaxSamples)
            return Fail("the sound is too long");
        // Weaves the separate channel arrays together: left 0, right 0, left 1, right 1 and so on.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(Clean(pcm[c][i]));
    }
    // An empty stream is an error here, while Wav() accepts an empty data chunk.
    if (out.samples.empty()) return Fail("no sound in the stream");
    return out;
}

}  // namespace engine
