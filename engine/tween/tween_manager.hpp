#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_track.hpp"

namespace engine {

class World;
class Tween;

// How a looping tween starts each loop after the first: from its start again, back the way it
// came (every other loop plays backwards), or from where the last loop ended (values only).
enum class LoopType { Restart, Yoyo, Incremental };

// The world's running tweens. Each tween is a record: its description (timing, easing, loops,
// callbacks, what it animates) fixed once it starts, and its state on a time line from 0 (delay
// first, then the loops). Tweens advance in the frame's tween phase, in creation order; a tween
// made while tweens advance (in a callback) waits for the next frame; killed ones are marked
// and dropped once no tween code is on the stack. Running tweens allocate nothing per frame.
class TweenManager final : public Subsystem {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current world's manager (installed with it).
    static TweenManager& Instance();

    void Tweens() override;

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    struct Callbacks {
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onLoopComplete;
        std::function<void()> onComplete;
    };
    struct SequenceEntry {
        double start = 0;
        double span = 0;
        std::uint32_t slot = kNone;  // a tween, or
        std::int32_t callback = -1;  // a callback
    };
    struct SequenceData {
        std::vector<SequenceEntry> entries;  // by start time, then by order of adding
        std::vector<std::function<void()>> callbacks;
        double lastStart = 0;  // where Join puts the next tween
        double local = 0;      // the last time shown, in the current loop
        int loop = 0;
        bool localValid = false;
    };
    struct Record {
        std::uint32_t generation = 1;
        std::uint32_t epoch = 0;  // bumped by Restart and Complete, so a pass stops after them
        bool used = false;
        bool alive = false;
        bool started = false;
        bool rendered = false;
        bool playing = true;
        bool nested = false;
        bool completeFired = false;
        bool autoKill = true;
        bool hasTarget = false;
        bool unscaled = false;
        bool speedBased = false;
        bool relative = false;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        float overshoot = kEaseDefault;
        float period = 0;
        float timeScale = 1;
        int loops = 1;  // -1: endless
        int loopsReported = 0;
        double duration = 0;  // one loop, in seconds (a speed until a speed-based tween starts)
        double delay = 0;
        double position = 0;  // on the tween's time line, delay included
        std::uint32_t parent = kNone;
        Ref<Object> target;
        std::unique_ptr<TweenTrack> track;  // null for a sequence
        std::unique_ptr<Callbacks> callbacks;
        std::unique_ptr<SequenceData> seq;
    };

    // Used by Tween and Sequence.
    Tween Create(std::unique_ptr<TweenTrack> track, double duration, const Object* target);
    Tween CreateSequence();
    Record* Find(const Tween& t);
    const Record* Find(const Tween& t) const;
    // A live tween that is not part of a sequence (a nested one answers null, with a warning).
    Record* FindControllable(const Tween& t);
    bool Locked(const Record& r, const char* what) const;
    Callbacks& CallbacksOf(Record& r);
    enum class Placement { At, Prepend };
    void AddToSequence(const Tween& sequence, const Tween& child, double at, Placement placement);
    // Puts an entry into a sequence's time line: prepended (shifting the rest by its span), or at
    // a time in start order.
    void PlaceEntry(Record& s, SequenceEntry entry, double at, Placement placement);
    void AddCallbackToSequence(const Tween& sequence, std::function<void()> f, double at,
                               Placement placement);
    void AddInterval(const Tween& sequence, double seconds, Placement placement);
    double SequenceDuration(const Tween& sequence) const;
    double SequenceLastStart(const Tween& sequence) const;

    void Kill(const Tween& t, bool complete);
    void Complete(const Tween& t);
    void Restart(const Tween& t);
    int KillTarget(const Object& target, bool complete);
    int CompleteTarget(const Object& target);
    bool IsTweening(const Object& target) const;
    void KillAll(bool complete);
    int ActiveCount() const;

    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease e) { defaultEase_ = e; }

private:
    // Everything that may run callbacks holds one; dead tweens are dropped when the last ends.
    struct Busy {
        explicit Busy(TweenManager& m) : m(m) { ++m.busy_; }
        ~Busy() {
            if (--m.busy_ == 0) m.Settle();
        }
        TweenManager& m;
    };
    enum class Crossing { Exclusive, IncludeFrom, Silent };

    std::uint32_t NewSlot();
    void Settle();
    void Free(std::uint32_t slot);
    void MarkDead(Record& r);
    bool MatchesTarget(const Record& r, const Object& target) const;
    template <class F>
    void ForEachRoot(F&& f);

    void Render(std::uint32_t slot, double position);
    bool Start(std::uint32_t slot);
    void RenderSequence(std::uint32_t slot, int loop, double p);
    // Moves a sequence's children from one time of its loop to another, firing its callbacks
    // on the way; false when the sequence was killed, restarted or completed meanwhile.
    bool MoveChildren(std::uint32_t slot, double from, double to, Crossing crossing);
    void Rewind(std::uint32_t slot);
    void CompleteSlot(std::uint32_t slot);
    void KillSlot(std::uint32_t slot, bool complete);
    void Fire(std::uint32_t slot, std::function<void()> Callbacks::*which, const char* what);

    World* world_;
    std::uint32_t serial_;
    std::deque<Record> records_;  // stable addresses: callbacks may add tweens mid-walk
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> roots_;    // top-level tweens in creation order
    std::vector<std::uint32_t> pending_;  // made while busy; join roots_ when settled
    int busy_ = 0;
    int silent_ = 0;  // inside a silent rewind: no callbacks
    bool dirty_ = false;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
