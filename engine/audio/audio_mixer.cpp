/*
 * Loads a mixer from JSON and works out one linear gain per group. Parse() fills groups, exposed
 * parameters and snapshots in that order, as the later parts look groups up by name. Each group
 * has a snapshot level, written by Apply() and Advance(), and an optional held level, written by
 * SetFloat() and ClearFloat(), which wins while set. A change to either must be followed by
 * UpdateGains(), because GroupGain() only returns the stored product. TransitionTo() starts a
 * blend and hands the mixer to the audio system; Advance() moves the blend on.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/sys/file_io.hpp"

namespace engine {

namespace {

constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

// Not for NaN, which clamp passes through; SetFloat() rejects it beforehand.
float ClampDb(float db) {
    return std::clamp(db, Audio::kSilenceDb, Audio::kMaxDb);
}

using nlohmann::json;

// Says which place in the JSON is wrong, as a path like "groups[2].volume", and why. The fail
// helper in Parse() turns it into the log line.
struct FieldError {
    std::string field;
    std::string why;
};

// Returns nothing on success. On an error, out keeps its old value.
std::optional<FieldError> ReadDb(const json& v, const std::string& field, float& out) {
    if (!v.is_number()) return FieldError{field, "must be a number of decibels"};
    const double db = v.get<double>();
    // Tested as a double before narrowing, so a value slightly over 20 can't round into range.
    if (!(db >= Audio::kSilenceDb && db <= Audio::kMaxDb)) {
        char buf[32];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, db);
        return FieldError{
            field, std::string(buf, ec == std::errc() ? p : buf) + " dB is not in [-80, 20]"};
    }
    out = static_cast<float>(db);
    return std::nullopt;
}

}  // namespace

// --- loading -------------------------------------------------------------------------------------

std::shared_ptr<AudioMixer> AudioMixer::Fallback(std::string name) {
    // Failed loads end here, so callers get a working mixer with the one group "Master" rather
    // than a null pointer.
    auto m = std::make_shared<AudioMixer>(Key{});
    m->name_ = std::move(name);
    Group master;
    master.name = "Master";
    m->groups_.push_back(std::move(master));
    m->UpdateGains();
    return m;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::optional<std::string> text;
    if (!ec && size <= kMaxFileBytes) text = ReadFile(path);
    if (!text) {
        // On an error file_size gives the largest possible value, so ec is looked at first;
        // otherwise a missing file would be reported as too large.
        Log::Error(
            "Audio mixer '" + path +
            (ec || size <= kMaxFileBytes ? "': can't read the file" : "': the file is too large"));
        return Fallback(AudioClip::NameOf(path));
    }
    return Parse(*text, path);
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view text, std::string_view fileName) {
    const std::string name = AudioClip::NameOf(fileName);
    auto fail = [&](const FieldError& e) {
        Log::Error("Audio mixer '" + std::string(fileName) + "': " + e.field + ": " + e.why);
        return Fallback(name);
    };
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        return fail({"(file)", "not valid JSON (byte " + std::to_string(e.byte) + ")"});
    }
    if (!root.is_object()) return fail({"(top level)", "must be an object"});

    // Filled locally and returned only when everything has passed; a failure on the way drops it
    // and returns the fallback, never a half-filled mixer.
    auto m = std::make_shared<AudioMixer>(Key{});
    m->name_ = name;
    // Sees only the groups added so far. In the loop below this is what limits a parent to earlier
    // groups; after the loop it finds them all.
    auto findGroup = [&](std::string_view n) {
        for (std::size_t i = 0; i < m->groups_.size(); ++i)
            if (m->groups_[i].name == n) return static_cast<int>(i);
        return -1;
    };

    // Groups: the root first, every parent before its children, so the tree has no cycles.
    auto groups = root.find("groups");
    if (groups == root.end()) return fail({"groups", "is missing"});
    if (!groups->is_array() || groups->empty()) return fail({"groups", "must be a list of groups"});
    if (groups->size() > kMaxGroups) return fail({"groups", "has more than 64 groups"});
    for (std::size_t i = 0; i < groups->size(); ++i) {
        const json& g = (*groups)[i];
        const std::string at = "groups[" + std::to_string(i) + "]";
        if (!g.is_object()) return fail({at, "must be an object"});
        auto n = g.find("name");
        if (n == g.end() || !n->is_string() || n->get_ref<const std::string&>().empty())
            return fail({at + ".name", "must be a non-empty text"});
        const std::string& gname = n->get_ref<const std::string&>();
        if (findGroup(gname) >= 0)
            return fail({at + ".name", "a second group named '" + gname + "'"});
        Group group;
        group.name = gname;
        auto p = g.find("parent");
        if (i == 0) {
            if (p != g.end())
                return fail({at + ".parent", "the first group is the root and has no parent"});
        } else {
            if (p == g.end() || !p->is_string())
                return fail({at + ".parent", "must name an earlier group"});
            // A group isn't in the list yet while it is being read, so one that names itself as
            // parent fails here, as does one that names a later group.
            group.parent = findGroup(p->get_ref<const std::string&>());
            if (group.parent < 0)
                return fail(
                    {at + ".parent", "no earlier group named '" + p->get<std::string>() + "'"});
        }
        if (auto v = g.find("volume"); v != g.end())
            if (auto e = ReadDb(*v, at + ".volume", group.ownDb)) return fail(*e);
        // Gives the group a level to play at when the mixer has no snapshots.
        group.snapshotDb = group.ownDb;
        m->groups_.push_back(std::move(group));
    }

    if (auto ex = root.find("exposed"); ex != root.end()) {
        if (!ex->is_object()) return fail({"exposed", "must map parameter names to group names"});
        for (auto it = ex->begin(); it != ex->end(); ++it) {
            const std::string at = "exposed." + it.key();
            if (it.key().empty()) return fail({"exposed", "a parameter needs a name"});
            if (!it->is_string()) return fail({at, "must name a group"});
            const int g = findGroup(it->get_ref<const std::string&>());
            if (g < 0) return fail({at, "no group named '" + it->get<std::string>() + "'"});
            // A group has a single held level, so two parameters on it would overwrite and clear
            // each other's values.
            for (const Parameter& q : m->parameters_)
                if (q.group == g)
                    return fail({at, "group '" + m->groups_[g].name + "' is already exposed as '" +
                                         q.name + "'"});
            m->parameters_.push_back({it.key(), g});
        }
    }

    if (auto snaps = root.find("snapshots"); snaps != root.end()) {
        if (!snaps->is_array()) return fail({"snapshots", "must be a list of snapshots"});
        if (snaps->size() > kMaxSnapshots) return fail({"snapshots", "has more than 64 snapshots"});
        for (std::size_t i = 0; i < snaps->size(); ++i) {
            const json& s = (*snaps)[i];
            const std::string at = "snapshots[" + std::to_string(i) + "]";
            if (!s.is_object()) return fail({at, "must be an object"});
            auto n = s.find("name");
            if (n == s.end() || !n->is_string() || n->get_ref<const std::string&>().empty())
                return fail({at + ".name", "must be a non-empty text"});
            Snapshot snap{n->get<std::string>(), {}};
            for (const Snapshot& o : m->snapshots_)
                if (o.name == snap.name)
                    return fail({at + ".name", "a second snapshot named '" + snap.name + "'"});
            // Starts from every group's own level, so a snapshot lists only what differs. With
            // Master at 0 and Music at -6, volumes of {"Master": -10} give [-10, -6]. It also
            // keeps db as long as groups_, which Apply() and Advance() rely on when they index it.
            for (const Group& g : m->groups_) snap.db.push_back(g.ownDb);
            if (auto v = s.find("volumes"); v != s.end()) {
                if (!v->is_object())
                    return fail({at + ".volumes", "must map group names to decibels"});
                for (auto it = v->begin(); it != v->end(); ++it) {
                    const std::string field = at + ".volumes." + it.key();
                    const int g = findGroup(it.key());
                    if (g < 0) return fail({field, "no group named '" + it.key() + "'"});
                    if (auto e = ReadDb(*it, field, snap.db[static_cast<std::size_t>(g)]))
                        return fail(*e);
                }
            }
            m->snapshots_.push_back(std::move(snap));
        }
    }

    // The first snapshot is the default start, and -1 means there are none. Once startSnapshot is
    // given it must match a name; a wrong one fails the load instead of falling back to the first.
    int start = m->snapshots_.empty() ? -1 : 0;
    if (auto st = root.find("startSnapshot"); st != root.end()) {
        start = -1;
        if (st->is_string())
            for (std::size_t i = 0; i < m->snapshots_.size(); ++i)
                if (m->snapshots_[i].name == *st) start = static_cast<int>(i);
        if (start < 0) return fail({"startSnapshot", "must name one of the snapshots"});
    }
    if (start >= 0) m->Apply(start);
    // Apply() has already done this when there is a start snapshot; without one, this call is what
    // fills the gains.
    m->UpdateGains();
    return m;
}

// --- parameters ----------------------------------------------------------------------------------

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
    const Parameter* p = FindParameter(name);
    if (!p) return false;
    if (std::isnan(db)) {
        Log::Warning("Audio mixer '" + name_ + "': " + std::string(name) + " can't be set to NaN");
        return false;
    }
    // The held level stays through snapshot changes and transitions, which write only snapshotDb.
    // A request for 35 dB is stored as 20.
    groups_[static_cast<std::size_t>(p->group)].heldDb = ClampDb(db);
    UpdateGains();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
    const Parameter* p = FindParameter(name);
    if (!p) return false;
    // Gives the held level if one is set, otherwise the snapshot level, which moves during a
    // transition. For an unknown name db is left alone.
    db = GroupVolume(p->group);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Parameter* p = FindParameter(name);
    if (!p) return false;
    // The group drops back to its snapshot level as it is now, including any transition that ran
    // while the level was held.
    groups_[static_cast<std::size_t>(p->group)].heldDb.reset();
    UpdateGains();
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (const Parameter& p : parameters_) out.push_back(p.name);
    return out;
}

// --- groups and snapshots ------------------------------------------------------------------------

AudioMixerGroup AudioMixer::FindGroup(std::string_view name) {
    // Names are unique, so the first match is the only one; no match gives an empty handle.
    // shared_from_this() works because Parse() and Fallback() create mixers with make_shared.
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name)
            return AudioMixerGroup(shared_from_this(), static_cast<int>(i));
    return {};
}

std::vector<AudioMixerGroup> AudioMixer::groups() {
    std::vector<AudioMixerGroup> out;
    for (std::size_t i = 0; i < groups_.size(); ++i)
        out.emplace_back(shared_from_this(), static_cast<int>(i));
    return out;
}

AudioMixerSnapshot AudioMixer::FindSnapshot(std::string_view name) {
    for (std::size_t i = 0; i < snapshots_.size(); ++i)
        if (snapshots_[i].name == name)
            return AudioMixerSnapshot(shared_from_this(), static_cast<int>(i));
    return {};
}

std::vector<AudioMixerSnapshot> AudioMixer::snapshots() {
    std::vector<AudioMixerSnapshot> out;
    for (std::size_t i = 0; i < snapshots_.size(); ++i)
        out.emplace_back(shared_from_this(), static_cast<int>(i));
    return out;
}

AudioMixerSnapshot AudioMixer::currentSnapshot() {
    if (current_ < 0) return {};
    return AudioMixerSnapshot(shared_from_this(), current_);
}

float AudioMixer::GroupVolume(int group) const {
    // 0 dB is a gain of 1, so a bad index gets the same neutral answer here as from GroupGain().
    if (group < 0 || group >= groupCount()) return 0;
    const Group& g = groups_[static_cast<std::size_t>(group)];
    return g.heldDb ? *g.heldDb : g.snapshotDb;
}

float AudioMixer::GroupGain(int group) const {
    if (group < 0 || group >= groupCount()) return 1;
    return groups_[static_cast<std::size_t>(group)].gain;
}

const std::string& AudioMixer::NoName() {
    static const std::string empty;
    return empty;
}

const std::string& AudioMixer::GroupName(int group) const {
    if (group < 0 || group >= groupCount()) return NoName();
    return groups_[static_cast<std::size_t>(group)].name;
}

const std::string& AudioMixer::SnapshotName(int snapshot) const {
    if (snapshot < 0 || snapshot >= static_cast<int>(snapshots_.size())) return NoName();
    return snapshots_[static_cast<std::size_t>(snapshot)].name;
}

void AudioMixer::UpdateGains() {
    // Parents come before their children, so one pass in order fills the chain products.
    for (Group& g : groups_) {
        // A group at -20 dB under a parent at -20 dB gets 0.1 * 0.1 = 0.01. A parent at -80 dB has
        // gain 0 and silences everything below it.
        const float own = Audio::DecibelToLinear(g.heldDb ? *g.heldDb : g.snapshotDb);
        g.gain = g.parent >= 0 ? own * groups_[static_cast<std::size_t>(g.parent)].gain : own;
    }
}

// --- transitions ---------------------------------------------------------------------------------

void AudioMixer::Apply(int snapshot) {
    // Needs a valid index: TransitionTo() checks it, and Parse() passes one it has just found.
    const Snapshot& s = snapshots_[static_cast<std::size_t>(snapshot)];
    for (std::size_t i = 0; i < groups_.size(); ++i) groups_[i].snapshotDb = s.db[i];
    current_ = snapshot;
    // A jump ends any running blend, which would otherwise overwrite these levels on the next
    // Advance().
    transition_.reset();
    UpdateGains();
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    if (!snapshot || snapshot.audioMixer().get() != this || snapshot.index() < 0 ||
        snapshot.index() >= static_cast<int>(snapshots_.size())) {
        Log::Error("Audio mixer '" + name_ + "': TransitionTo needs one of this mixer's snapshots");
        return;
    }
    // Without a world there are no frames to blend over.
    if (!(seconds > 0) || !World::HasCurrent()) {
        Apply(snapshot.index());
        return;
    }
    Transition t{snapshot.index(), 0, seconds, {}};
    t.fromGain.reserve(groups_.size());
    // Starts from the present snapshot levels, so a transition begun in the middle of another goes
    // on from where that one had got to, without a jump. Held levels are left out, as the blend
    // runs underneath them.
    for (const Group& g : groups_) t.fromGain.push_back(Audio::DecibelToLinear(g.snapshotDb));
    transition_ = std::move(t);
    // The target counts as current from the start of the blend, not from its end.
    current_ = snapshot.index();
    AudioSystem::Current().Track(shared_from_this());
}

void AudioMixer::Advance(double realSeconds) {
    if (!transition_) return;
    Transition& t = *transition_;
    // A negative or NaN step leaves the blend where it is.
    if (realSeconds > 0) t.elapsed += realSeconds;
    // The slack lets a sum of frame times that rounding left just short of the duration count as
    // finished. Ending through Apply() sets the exact target levels instead of ones converted to
    // gain and back.
    if (t.elapsed + kTimeSlack >= t.duration) {
        // Apply() resets transition_, so t refers to nothing after this call and must not be used
        // again.
        Apply(t.target);
        return;
    }
    // The duration is above zero, since TransitionTo() applies other values at once, and the test
    // above keeps k below 1.
    const double k = t.elapsed / t.duration;
    const Snapshot& s = snapshots_[static_cast<std::size_t>(t.target)];
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const double from = t.fromGain[i];
        const double to = Audio::DecibelToLinear(s.db[i]);
        // Blends linear gain rather than decibels. Halfway from 0 dB to -80 dB the gain is 0.5, or
        // about -6 dB, where blending decibels would already be at -40 dB and nearly silent.
        groups_[i].snapshotDb = Audio::LinearToDecibel(static_cast<float>(from + (to - from) * k));
    }
    UpdateGains();
}

}  // namespace engine
