/*
 * Turns descriptions of notes into mono sample buffers. JSON text enters through Parse, where
 * ReadDescription checks the fields and ParseNotes splits the note text; the tracks that result go
 * to Render, which adds them up sample by sample. Tone skips the text and hands Render a single
 * one-note track. Render checks its tracks itself, since callers can reach it without the parser.
 * The helpers below report a problem as a return value, and only Parse and Render log it and fall
 * back to a silent clip.
 */
#include "engine/audio/tone_generator.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/core/log.hpp"

namespace engine {

namespace {

// CheckTrack and Pitch share these limits, so a frequency the parser accepts also passes Render.
// The rest value 0 lies outside them and is let through separately.
constexpr float kMinHz = 10;
constexpr float kMaxHz = 20000;

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f appears as 0.1 in messages whatever the locale.
std::string Fmt(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

// Level of the envelope at t seconds into a note of `length` seconds.
float EnvelopeAt(const Envelope& e, double t, double length) {
    double a = std::max(0.0f, e.attack), d = std::max(0.0f, e.decay), r = std::max(0.0f, e.release);
    const double s = std::clamp(e.sustain, 0.0f, 1.0f);
    const double total = a + d + r;
    if (total > length && total > 0) {
        // With attack 0.005, no decay and release 0.01, a 0.006 s note gives k = 0.4: attack 0.002
        // and release 0.004, which fill it exactly.
        const double k = length / total;
        a *= k;
        d *= k;
        r *= k;
    }
    double level;
    // A stage of zero length fails its comparison, so neither division below can be by zero.
    if (t < a) {
        level = t / a;
    } else if (t < a + d) {
        // Falls in a straight line from 1 to the sustain level: with sustain 0.6, halfway through
        // the decay the level is 0.8.
        level = 1 - (1 - s) * (t - a) / d;
    } else {
        level = s;
    }
    const double untilEnd = length - t;
    // The release scales the level already found instead of replacing it, so it starts without a
    // jump from wherever the note stands.
    if (untilEnd < r) level *= std::max(0.0, untilEnd / r);
    return static_cast<float>(level);
}

// A small fixed-seed generator: the same description always gives the same noise.
struct Noise {
    std::uint32_t state;
    float Next() {
        // Unsigned arithmetic wraps modulo 2^32, which this generator relies on and the language
        // defines.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly. Dividing by 2^23 gives [0, 2), and the shift by
        // one gives [-1, 1).
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

// Returns the first problem found, or an empty string when the track can be rendered.
std::string CheckTrack(const ToneTrack& t) {
    // The ranges are tested as "not inside" because every comparison with NaN is false; written
    // the other way round, a NaN would pass.
    if (!(t.volume >= 0 && t.volume <= 1)) return "volume " + Fmt(t.volume) + " is not in [0, 1]";
    if (!(t.duty > 0 && t.duty < 1)) return "duty " + Fmt(t.duty) + " is not in (0, 1)";
    const Envelope& e = t.envelope;
    for (float v : {e.attack, e.decay, e.release})
        if (!(v >= 0 && v <= 60)) return "envelope time " + Fmt(v) + " is not in [0, 60] seconds";
    if (!(e.sustain >= 0 && e.sustain <= 1))
        return "envelope sustain " + Fmt(e.sustain) + " is not in [0, 1]";
    if (t.notes.size() > ToneGenerator::kMaxNotes) return "more than 4096 notes";
    for (std::size_t i = 0; i < t.notes.size(); ++i) {
        const ToneNote& n = t.notes[i];
        const std::string at = "note " + std::to_string(i + 1) + ": ";
        // Zero is valid in both places: a rest as the frequency, no glide as the end frequency.
        for (float f : {n.frequency, n.endFrequency})
            if (!(f == 0 || (f >= kMinHz && f <= kMaxHz)))
                return at + "frequency " + Fmt(f) + " Hz is out of range";
        if (!(n.duration > 0 && n.duration <= 60))
            return at + "length " + Fmt(n.duration) + " s is not in (0, 60]";
        if (!(n.volume >= 0 && n.volume <= 1))
            return at + "volume " + Fmt(n.volume) + " is not in [0, 1]";
    }
    return {};
}

// One sample in [-1, 1] for a phase in [0, 1). The noise generator and the held value belong to
// the caller, since they must last from one sample to the next.
float Wave(Waveform w, double phase, float duty, Noise& noise, float& held, bool wrapped) {
    switch (w) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * phase));
        case Waveform::Square:
            return phase < duty ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Starts at -1, crosses 0 at phase 0.25, peaks at 1 at 0.5 and comes back down.
            return static_cast<float>(1 - 4 * std::abs(phase - 0.5));
        case Waveform::Sawtooth:
            return static_cast<float>(2 * phase - 1);
        case Waveform::Noise:
            // Sample and hold: a new value every period, so the pitch sets the noise's colour.
            if (wrapped) held = noise.Next();
            return held;
    }
    return 0;
}

}  // namespace

AudioClip ToneGenerator::Render(std::string name, std::span<const ToneTrack> tracks,
                                int sampleRate) {
    // The lambda refers to `name`, so the name must not be moved from before the last use of fail.
    auto fail = [&](const std::string& why) {
        Log::Error("Tone '" + name + "': " + why);
        return AudioClip::Silent(name);
    };
    if (sampleRate < kMinRate || sampleRate > kMaxRate)
        return fail("sample rate " + std::to_string(sampleRate) + " is not in [8000, 48000]");
    if (tracks.size() > kMaxTracks) return fail("more than 8 tracks");
    double longest = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (std::string why = CheckTrack(tracks[i]); !why.empty())
            return fail("track " + std::to_string(i + 1) + ": " + why);
        double sum = 0;
        for (const ToneNote& n : tracks[i].notes) sum += n.duration;
        longest = std::max(longest, sum);
    }
    // Checked before the buffer is allocated, which bounds it at 120 * 48000 = 5,760,000 samples.
    if (longest > kMaxSeconds) return fail("longer than 120 seconds");

    const auto frames = static_cast<std::size_t>(std::llround(longest * sampleRate));
    std::vector<float> out(frames, 0.0f);
    for (std::size_t ti = 0; ti < tracks.size(); ++ti) {
        const ToneTrack& track = tracks[ti];
        // The seed depends on the track's index, so two noise tracks in one clip do not play the
        // same sequence.
        Noise noise{0x9E3779B9u + static_cast<std::uint32_t>(ti) * 7919u};
        // Drawn in advance because Wave returns the held value until the phase wraps for the first
        // time.
        float held = noise.Next();
        // Carried from note to note within the track, so the waveform continues where the last
        // note left it.
        double phase = 0;
        double begin = 0;  // seconds; note starts are rounded from the running sum, so no drift
        for (const ToneNote& n : track.notes) {
            const double end = begin + n.duration;
            // At 8000 Hz, notes of 0.0303 s are 242.4 samples long. They start at 0, 242, 485 and
            // 727, whereas adding up rounded lengths would put the last at 726.
            const auto first = static_cast<std::size_t>(std::llround(begin * sampleRate));
            const auto last =
                std::min(frames, static_cast<std::size_t>(std::llround(end * sampleRate)));
            // Moved on before the skip below, so a rest or a note too short for one sample still
            // takes its time.
            begin = end;
            if (n.frequency <= 0 || last <= first) continue;
            // Taken from the rounded sample count, not from n.duration, so the envelope ends with
            // the samples really written. It is above zero here because last > first.
            const double length = static_cast<double>(last - first) / sampleRate;
            const double f0 = n.frequency;
            const double ratio = n.endFrequency > 0 ? n.endFrequency / f0 : 1.0;
            const float gain = track.volume * n.volume;
            for (std::size_t i = first; i < last; ++i) {
                const double t = static_cast<double>(i - first) / sampleRate;
                // The glide is exponential, so equal times cover equal musical intervals: from 220
                // to 880 Hz the midpoint is 440, not 550.
                const double f = ratio == 1.0 ? f0 : f0 * std::pow(ratio, t / length);
                // Summing the steps, instead of computing the phase from t, keeps the wave
                // continuous while the frequency changes.
                phase += f / sampleRate;
                const bool wrapped = phase >= 1;
                // A step can exceed a whole period (20000 Hz at 8000 samples per second advances
                // 2.5), so subtracting 1 would not be enough.
                phase -= std::floor(phase);
                const float s = Wave(track.wave, phase, track.duty, noise, held, wrapped);
                out[i] += s * gain * EnvelopeAt(track.envelope, t, length);
            }
        }
    }
    return AudioClip::Create(std::move(name), 1, sampleRate, std::move(out));
}

AudioClip ToneGenerator::Tone(std::string name, Waveform wave, float frequency, float seconds,
                              float volume, Envelope envelope) {
    ToneTrack t;
    t.wave = wave;
    t.volume = volume;
    t.envelope = envelope;
    // The note's own volume stays at 1 because Render multiplies it by the track's volume. The 0
    // means no glide.
    t.notes.push_back({frequency, 0, seconds, 1});
    return Render(std::move(name), std::span<const ToneTrack>(&t, 1));
}

std::optional<float> ToneGenerator::NoteFrequency(std::string_view note) {
    // Semitones above C, because octave numbers change at C and not at A.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
    int semitone = kSemitone[note[0] - 'A'];
    std::size_t at = 1;
    if (note[at] == '#') {
        ++semitone;
        ++at;
    } else if (note[at] == 'b') {
        --semitone;
        ++at;
    }
    // The length is compared first, so for "A#" the index past the end is not read.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '9') return std::nullopt;
    const int octave = note[at] - '0';
    // The MIDI note number: A4 is 12 * 5 + 9 = 69, and C4 is 60. A flat on C gives semitone -1, so
    // Cb4 becomes 59, the same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    // Twelve equal steps double the frequency; C4 lies nine below A4, about 261.63 Hz.
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

namespace {

std::optional<float> Number(std::string_view s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up, so "1.5x" fails, as does empty text. from_chars also reads
    // "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Zero stands for a rest and nullopt for bad text, so callers must tell the two apart.
std::optional<float> Pitch(std::string_view s) {
    if (s == "-") return 0.0f;
    // No range check is needed: note names run from Cb0, about 15.4 Hz, to B#9, about 16744 Hz.
    if (auto f = ToneGenerator::NoteFrequency(s)) return f;
    // A typed "0" fails the lower limit, leaving "-" as the one way to write a rest.
    if (auto hz = Number(s); hz && *hz >= kMinHz && *hz <= kMaxHz) return hz;
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<ToneNote>> ToneGenerator::ParseNotes(std::string_view text,
                                                               float unitSeconds,
                                                               std::string* error) {
    // Text that is empty or only whitespace leaves this list empty, which counts as success.
    std::vector<ToneNote> notes;
    int index = 0;
    auto fail = [&](std::string_view token,
                    const std::string& why) -> std::optional<std::vector<ToneNote>> {
        if (error)
            *error = "note " + std::to_string(index) + " '" + std::string(token) + "': " + why;
        return std::nullopt;
    };
    std::size_t at = 0;
    while (at < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        const std::string_view token = text.substr(at, end - at);
        at = end;
        ++index;
        if (notes.size() >= kMaxNotes) return fail(token, "more than 4096 notes");

        std::string_view parts[3];
        std::size_t count = 0, from = 0;
        // Runs one step past the end so that the end closes the last field: "G5>C6:0.2:0.8" splits
        // into "G5>C6", "0.2" and "0.8". An empty field is kept and fails when it is read.
        for (std::size_t i = 0; i <= token.size(); ++i) {
            if (i == token.size() || token[i] == ':') {
                // Tested before the store, since a fourth field would be written beyond the array.
                if (count == 3) return fail(token, "too many ':' fields");
                parts[count++] = token.substr(from, i - from);
                from = i + 1;
            }
        }
        ToneNote n;
        const std::string_view pitch = parts[0];
        const std::size_t glide = pitch.find('>');
        // Without a '>' the position is npos and substr takes the whole field. A second '>' ends
        // up in the right-hand part, where Pitch rejects it.
        const auto start = Pitch(pitch.substr(0, glide));
        if (!start) return fail(token, "not a note name, a frequency in Hz or '-'");
        n.frequency = *start;
        if (glide != std::string_view::npos) {
            const auto to = Pitch(pitch.substr(glide + 1));
            // A rest at either end is refused because Render needs a ratio between two real
            // frequencies.
            if (!to || *to == 0 || n.frequency == 0)
                return fail(token, "a glide goes between two pitches");
            n.endFrequency = *to;
        }
        float length = 1;
        if (count >= 2) {
            const auto v = Number(parts[1]);
            if (!v || *v <= 0) return fail(token, "the length must be a positive number");
            length = *v;
        }
        // At tempo 120 a unit is 0.5 s, so a length of 1.5 lasts 0.75 s.
        n.duration = length * unitSeconds;
        if (!(n.duration > 0 && n.duration <= 60))
            return fail(token, "the note lasts more than 60 seconds");
        if (count == 3) {
            const auto v = Number(parts[2]);
            if (!v || *v < 0 || *v > 1) return fail(token, "the volume must be in [0, 1]");
            n.volume = *v;
        }
        notes.push_back(n);
    }
    return notes;
}

namespace {

using nlohmann::json;

// Where a description is wrong, as a path such as "tracks[0].envelope.attack", and why.
struct FieldError {
    std::string field;
    std::string why;
};

// A number field in [lo, hi]: absent keeps the default; anything else is an error.
bool ReadNumber(const json& obj, const char* key, float lo, float hi, float& out,
                const std::string& path, std::optional<FieldError>& err) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) {
        err = FieldError{path + key, "must be a number"};
        return false;
    }
    // Compared as a double, before narrowing, so the range test sees the value as written.
    const double v = it->get<double>();
    if (!(v >= lo && v <= hi)) {
        err = FieldError{path + key, Fmt(static_cast<float>(v)) + " is not in [" + Fmt(lo) + ", " +
                                         Fmt(hi) + "]"};
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// Returns nullopt on success. After an error `tracks` may hold the ones read so far, so the caller
// must drop them.
std::optional<FieldError> ReadDescription(const json& root, int& rate,
                                          std::vector<ToneTrack>& tracks) {
    std::optional<FieldError> err;
    if (!root.is_object()) return FieldError{"(top level)", "must be an object"};
    float r = ToneGenerator::kDefaultRate;
    if (!ReadNumber(root, "sampleRate", ToneGenerator::kMinRate, ToneGenerator::kMaxRate, r, "",
                    err))
        return err;
    rate = static_cast<int>(r);
    // Zero marks an absent tempo; it cannot be confused with a given one, which must be at least
    // 1.
    float tempo = 0;
    if (!ReadNumber(root, "tempo", 1, 1000, tempo, "", err)) return err;
    const float unit = tempo > 0 ? 60.0f / tempo : 1.0f;

    auto list = root.find("tracks");
    if (list == root.end()) return FieldError{"tracks", "is missing"};
    if (!list->is_array() || list->empty()) return FieldError{"tracks", "must be a list of tracks"};
    if (list->size() > ToneGenerator::kMaxTracks)
        return FieldError{"tracks", "has more than 8 tracks"};
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& t = (*list)[i];
        const std::string path = "tracks[" + std::to_string(i) + "].";
        // Drops the path's trailing dot, since the track itself is at fault and not one of its
        // fields.
        if (!t.is_object()) return FieldError{path.substr(0, path.size() - 1), "must be an object"};
        ToneTrack track;
        if (auto w = t.find("wave"); w != t.end()) {
            static const std::pair<const char*, Waveform> kWaves[] = {
                {"sine", Waveform::Sine},
                {"square", Waveform::Square},
                {"triangle", Waveform::Triangle},
                {"sawtooth", Waveform::Sawtooth},
                {"noise", Waveform::Noise}};
            // The array's end pointer doubles as "not found", so a value that is not a string and
            // an unknown name share one error.
            const auto* found = w->is_string()
                                    ? std::find_if(std::begin(kWaves), std::end(kWaves),
                                                   [&](const auto& p) { return *w == p.first; })
                                    : std::end(kWaves);
            if (found == std::end(kWaves))
                return FieldError{path + "wave",
                                  "must be sine, square, triangle, sawtooth or noise"};
            track.wave = found->second;
        }
        if (!ReadNumber(t, "volume", 0, 1, track.volume, path, err)) return err;
        // Narrower than the open range (0, 1) that CheckTrack allows.
        if (!ReadNumber(t, "duty", 0.01f, 0.99f, track.duty, path, err)) return err;
        if (auto e = t.find("envelope"); e != t.end()) {
            if (!e->is_object()) return FieldError{path + "envelope", "must be an object"};
            const std::string ep = path + "envelope.";
            Envelope& env = track.envelope;
            // The chain stops at the first bad field, so err describes that one.
            if (!ReadNumber(*e, "attack", 0, 60, env.attack, ep, err) ||
                !ReadNumber(*e, "decay", 0, 60, env.decay, ep, err) ||
                !ReadNumber(*e, "sustain", 0, 1, env.sustain, ep, err) ||
                !ReadNumber(*e, "release", 0, 60, env.release, ep, err))
                return err;
        }
        auto n = t.find("notes");
        if (n == t.end()) return FieldError{path + "notes", "is missing"};
        if (!n->is_string())
            return FieldError{path + "notes", "must be text such as \"C4:1 E4:1\""};
        std::string why;
        auto notes = ToneGenerator::ParseNotes(n->get_ref<const std::string&>(), unit, &why);
        if (!notes) return FieldError{path + "notes", why};
        track.notes = std::move(*notes);
        tracks.push_back(std::move(track));
    }
    return std::nullopt;
}

}  // namespace

AudioClip ToneGenerator::Parse(std::string_view text, std::string_view fileName) {
    const std::string name = AudioClip::NameOf(fileName);
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        Log::Error("Tone '" + std::string(fileName) + "': not valid JSON (byte " +
                   std::to_string(e.byte) + ")");
        return AudioClip::Silent(name);
    }
    int rate = kDefaultRate;
    std::vector<ToneTrack> tracks;
    if (auto err = ReadDescription(root, rate, tracks)) {
        Log::Error("Tone '" + std::string(fileName) + "': " + err->field + ": " + err->why);
        return AudioClip::Silent(name);
    }
    // The total length is first checked in Render, whose messages carry the clip's name instead of
    // the file's.
    return Render(name, tracks, rate);
}

}  // namespace engine
