#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

// Loudness over one note, in seconds and a sustain level in [0, 1]. When a note is shorter than
// attack + decay + release, the three shrink in proportion.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
};

struct ToneNote {
    float frequency = 0;     // Hz; 0 is a rest
    float endFrequency = 0;  // Hz; a glide over the note when not 0
    float duration = 0.1f;   // seconds
    float volume = 1;        // [0, 1]
};

// A voice playing its notes one after the other.
struct ToneTrack {
    Waveform wave = Waveform::Sine;
    float volume = 0.5f;  // [0, 1]
    float duty = 0.5f;    // share of each period a square wave is high
    Envelope envelope;
    std::vector<ToneNote> notes;
};

// Authors sounds without binary assets: tracks of notes on simple waveforms, mixed to one mono
// clip. The same description renders the same samples (the noise has a fixed seed), so tests can
// rely on generated sounds.
//
// Data form (a .json file, loaded by AudioClip::Load):
//   { "sampleRate": 22050,   optional, 8000..48000
//     "tempo": 120,          optional; with it note lengths count beats, without it seconds
//     "tracks": [ { "wave": "square",     sine | square | triangle | sawtooth | noise
//                   "volume": 0.4, "duty": 0.5,
//                   "envelope": { "attack": 0.005, "decay": 0.05, "sustain": 0.7, "release": 0.02
//                   }, "notes": "C5:0.1 E5:0.1 -:0.05 G5>C6:0.2:0.8" } ] }
// A note is pitch[>endPitch][:length[:volume]]; a pitch is a note name (A4, C#5, Bb3; octaves
// 0..9), a frequency in Hz, or "-" for a rest; the length defaults to 1.
class ToneGenerator {
public:
    static constexpr int kDefaultRate = 22050;
    static constexpr int kMinRate = 8000;
    static constexpr int kMaxRate = 48000;
    static constexpr float kMaxSeconds = 120;
    static constexpr std::size_t kMaxTracks = 8;
    static constexpr std::size_t kMaxNotes = 4096;  // per track

    // The tracks mixed (the longest sets the length). Bad values: a logged error, a silent clip.
    static AudioClip Render(std::string name, std::span<const ToneTrack> tracks,
                            int sampleRate = kDefaultRate);
    // One note.
    static AudioClip Tone(std::string name, Waveform wave, float frequency, float seconds,
                          float volume = 0.5f, Envelope envelope = {});
    // A description in the data form above. Errors name the file and the field.
    static AudioClip Parse(std::string_view json, std::string_view fileName);

    // "A4" is 440 Hz; nullopt when the text is not a note name.
    static std::optional<float> NoteFrequency(std::string_view note);
    // Notes in the text form above, each length multiplied by unitSeconds; nullopt and the reason
    // in *error when a note is malformed.
    static std::optional<std::vector<ToneNote>> ParseNotes(std::string_view text, float unitSeconds,
                                                           std::string* error = nullptr);
};

}  // namespace engine
