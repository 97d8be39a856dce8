#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer_group.hpp"
#include "engine/audio/audio_mixer_snapshot.hpp"

namespace engine {

// A tree of groups with volumes in decibels, named parameters that expose some group volumes to
// code, and snapshots of group volumes that the mix blends between over real time.
//
// A group's volume comes from the snapshots, unless an exposed parameter on it was set: then the
// parameter holds it (snapshot transitions leave it alone) until ClearFloat. Transitions blend
// linear gains, so a crossfade between two groups keeps their sum; they end on the snapshot's
// values exactly.
//
// Asset form (JSON; loading errors name the file and the field, and give a mixer with only a
// "Master" group, so the game goes on silent-safe):
//   { "groups": [ { "name": "Master" },                 the first group is the root
//                 { "name": "Music", "parent": "Master", "volume": 0 } ],   parents come first
//     "exposed": { "VolumeMusic": "Music" },            parameter name -> group name
//     "snapshots": [ { "name": "Normal", "volumes": { "Music": 0 } } ],   groups left out keep
//                                                       their own "volume"
//     "startSnapshot": "Normal" }                       optional; else the first snapshot
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
    struct Key {};

public:
    static constexpr std::size_t kMaxGroups = 64;
    static constexpr std::size_t kMaxSnapshots = 64;

    static std::shared_ptr<AudioMixer> Load(const std::string& path);
    static std::shared_ptr<AudioMixer> Parse(std::string_view json, std::string_view fileName);

    explicit AudioMixer(Key) {}

    const std::string& name() const { return name_; }

    // Exposed parameters, in decibels: -80 is silence; values are clamped to [-80, +20]. False
    // for a name that is not exposed (or a value that is not a number).
    bool SetFloat(std::string_view name, float db);
    bool GetFloat(std::string_view name, float& db) const;
    // Hands the group back to the snapshots.
    bool ClearFloat(std::string_view name);
    std::vector<std::string> exposedParameters() const;

    AudioMixerGroup FindGroup(std::string_view name);
    std::vector<AudioMixerGroup> groups();
    AudioMixerSnapshot FindSnapshot(std::string_view name);
    std::vector<AudioMixerSnapshot> snapshots();

    // Blends every group the parameters do not hold from its current volume to the snapshot's
    // over `seconds` of real time (Time::unscaledDeltaTime: it goes on at a time scale of 0);
    // 0 or less applies it at once. A snapshot of another mixer is refused with a log line.
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    // The snapshot of the last transition (the start snapshot before any).
    AudioMixerSnapshot currentSnapshot();
    bool transitioning() const { return transition_.has_value(); }

    // A group's own volume now, in decibels (parameter or snapshot).
    float GroupVolume(int group) const;
    // A group's linear gain with every group above it.
    float GroupGain(int group) const;
    // The name of a group or snapshot that does not exist: empty.
    static const std::string& NoName();
    const std::string& GroupName(int group) const;
    const std::string& SnapshotName(int snapshot) const;
    int groupCount() const { return static_cast<int>(groups_.size()); }

    // Moves a running transition on; the audio system calls it once a frame.
    void Advance(double realSeconds);

private:
    struct Group {
        std::string name;
        int parent = -1;
        float ownDb = 0;              // used by snapshots that leave the group out
        float snapshotDb = 0;         // what the snapshots give now
        std::optional<float> heldDb;  // set through an exposed parameter
        float gain = 1;               // cached chain gain
    };
    struct Snapshot {
        std::string name;
        std::vector<float> db;  // per group
    };
    struct Parameter {
        std::string name;
        int group;
    };
    struct Transition {
        int target;
        double elapsed = 0;
        double duration;
        std::vector<float> fromGain;  // per group
    };

    static std::shared_ptr<AudioMixer> Fallback(std::string name);
    const Parameter* FindParameter(std::string_view name) const;
    void Apply(int snapshot);
    void UpdateGains();

    std::string name_;
    std::vector<Group> groups_;
    std::vector<Snapshot> snapshots_;
    std::vector<Parameter> parameters_;
    int current_ = -1;
    std::optional<Transition> transition_;
};

}  // namespace engine
