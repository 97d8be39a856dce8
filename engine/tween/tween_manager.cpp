/*
 * Stores a world's tweens in reusable slots and advances the playing ones from Tweens(). Each step
 * hands an absolute position to Render, which turns it into a loop index and a progress, applies
 * the track and fires the callbacks; for a sequence it goes through RenderSequence and
 * MoveChildren, which call Render again for the children. Callbacks can kill, restart or create
 * tweens in the middle of a step. For that reason dead records are only marked and are freed later
 * by Settle, new ones wait in pending_ while a walk is running, and a changed epoch tells callers
 * further up the stack to stop.
 */
#include "engine/tween/tween_manager.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

namespace {

std::atomic<std::uint32_t> gSerial{0};

// More loop callbacks than this in one step are not worth running one by one.
constexpr int kMaxLoopCallbacksPerStep = 1000;
// Loops of a sequence played through in one step, beyond which the rest are skipped.
constexpr int kMaxSequencePassesPerStep = 64;

// Turns negative, infinite and NaN times into 0. A NaN start would break the ordering that
// PlaceEntry's binary search relies on.
double SafeTime(double v) {
    return std::isfinite(v) && v > 0 ? v : 0.0;
}

}  // namespace

// The serial is incremented before use, so the first manager gets 1 and a default handle's 0 does
// not match it. Without a current world the pointer stays null and Tweens() does nothing.
TweenManager::TweenManager()
    : world_(World::HasCurrent() ? &World::Current() : nullptr), serial_(++gSerial) {}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Instance() {
    return World::Current().RequireSubsystem<TweenManager>();
}

// --- records -------------------------------------------------------------------------------------

std::uint32_t TweenManager::NewSlot() {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        // Growing a deque at its end leaves existing records where they are, so references held by
        // a running Render survive a callback that creates a tween.
        records_.emplace_back();
    }
    Record& r = records_[slot];
    r.used = true;
    r.alive = true;
    r.ease = defaultEase_;
    // During a walk roots_ must not change, so the slot waits in pending_ until Settle moves it
    // over.
    if (busy_ > 0) {
        pending_.push_back(slot);
    } else {
        roots_.push_back(slot);
    }
    return slot;
}

Tween TweenManager::Create(std::unique_ptr<TweenTrack> track, double duration,
                           const Object* target) {
    const std::uint32_t slot = NewSlot();
    Record& r = records_[slot];
    r.track = std::move(track);
    // A negative or non-finite duration becomes 0, which Render treats as finished on the first
    // step after the delay.
    r.duration = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
    if (target) {
        r.target.Reset(const_cast<Object*>(target));
        // Remembered separately because a null target reference alone can't tell a tween that
        // never had a target from one whose target was destroyed.
        r.hasTarget = true;
    }
    Tween t;
    t.slot_ = slot;
    t.generation_ = r.generation;
    t.serial_ = serial_;
    return t;
}

Tween TweenManager::CreateSequence() {
    Tween t = Create(nullptr, 0, nullptr);
    Record& r = records_[t.slot_];
    r.seq = std::make_unique<SequenceData>();
    // The time line runs unshaped unless an ease is set, whatever the default ease is; the
    // duration grows from 0 as entries are placed.
    r.ease = Ease::Linear;
    return t;
}

TweenManager::Record* TweenManager::Find(const Tween& t) {
    // The serial rejects handles made by another manager, whose slot and generation numbers could
    // match a record here by chance.
    if (t.generation_ == 0 || t.serial_ != serial_ || t.slot_ >= records_.size()) return nullptr;
    Record& r = records_[t.slot_];
    // The alive test makes a handle inactive as soon as its tween is marked dead, even though the
    // slot is freed only later.
    return r.used && r.alive && r.generation == t.generation_ ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(const Tween& t) const {
    return const_cast<TweenManager*>(this)->Find(t);
}

TweenManager::Record* TweenManager::FindControllable(const Tween& t) {
    Record* r = Find(t);
    if (r && r->nested) {
        Log::Warning("Tween: a tween inside a sequence is controlled by its sequence");
        return nullptr;
    }
    return r;
}

bool TweenManager::Locked(const Record& r, const char* what) const {
    if (!r.started && !r.nested) return false;
    Log::Warning(std::string("Tween: ") + what +
                 " is ignored once the tween has started or joined a sequence");
    return true;
}

TweenManager::Callbacks& TweenManager::CallbacksOf(Record& r) {
    if (!r.callbacks) r.callbacks = std::make_unique<Callbacks>();
    return *r.callbacks;
}

void TweenManager::MarkDead(Record& r) {
    // Only marks the record. Its track and callbacks may be running further up the stack, so
    // destroying them has to wait for Settle.
    if (!r.alive) return;
    r.alive = false;
    dirty_ = true;
}

void TweenManager::Free(std::uint32_t slot) {
    Record& r = records_[slot];
    if (!r.used) return;
    // A sequence owns its children, so their slots go with it, nested sequences included. Callback
    // entries have no slot to free.
    if (r.seq) {
        for (const SequenceEntry& e : r.seq->entries)
            if (e.slot != kNone) Free(e.slot);
    }
    // The new generation makes every handle to the old tween stale. On wrap-around 0 is skipped,
    // since it means "no tween".
    const std::uint32_t generation = r.generation + 1;
    r = Record{};
    r.generation = generation == 0 ? 1 : generation;
    free_.push_back(slot);
}

void TweenManager::Settle() {
    if (dirty_) {
        dirty_ = false;
        auto drop = [&](std::uint32_t slot) {
            Record& r = records_[slot];
            // Tested before alive: a nested record leaves the root lists but must not be freed
            // here, even when dead, because its sequence still refers to the slot.
            if (r.nested) return true;  // its sequence owns it now
            if (!r.alive) {
                Free(slot);
                return true;
            }
            return false;
        };
        std::erase_if(roots_, drop);
        std::erase_if(pending_, drop);
    }
    if (!pending_.empty()) {
        roots_.insert(roots_.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }
}

// Tweens made by the callbacks f runs are not visited.
template <class F>
void TweenManager::ForEachRoot(F&& f) {
    // The sizes are taken up front and the lists are read by index, because a callback may append
    // to pending_ and reallocate it.
    const std::size_t n = roots_.size();
    const std::size_t m = pending_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t slot = roots_[i];
        if (records_[slot].alive && !records_[slot].nested) f(slot);
    }
    for (std::size_t i = 0; i < m; ++i) {
        const std::uint32_t slot = pending_[i];
        if (records_[slot].alive && !records_[slot].nested) f(slot);
    }
}

// --- the frame -----------------------------------------------------------------------------------

void TweenManager::Tweens() {
    if (!world_) return;
    const TimeState& time = world_->time();
    const double scaled = time.delta;
    const double unscaled = time.unscaledDelta;
    Busy busy(*this);
    const std::size_t n = roots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t slot = roots_[i];
        Record& r = records_[slot];
        if (!r.alive || r.nested || !r.playing) continue;
        const double dt = (r.unscaled ? unscaled : scaled) * static_cast<double>(r.timeScale);
        // Also skips a NaN step. A negative time scale therefore holds the tween still rather than
        // playing it backwards, and a scaled tween waits while the game's delta is 0.
        if (!(dt > 0)) continue;
        // An exception that gets this far, for example from a setter, ends this tween only; the
        // rest of the walk goes on.
        try {
            Render(slot, r.position + dt);
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween stopped: ") + e.what());
            MarkDead(r);
        } catch (...) {
            Log::Error("Tween stopped: unknown exception");
            MarkDead(r);
        }
    }
}

void TweenManager::Fire(std::uint32_t slot, std::function<void()> Callbacks::*which,
                        const char* what) {
    Record& r = records_[slot];
    // silent_ is above zero while a sequence moves its children without callbacks, which mutes the
    // children's own callbacks too.
    if (!r.callbacks || silent_ > 0) return;
    const std::function<void()>& f = (*r.callbacks).*which;
    if (!f) return;
    Guarded(r.target.get(), what, [&] { f(); });
}

bool TweenManager::Start(std::uint32_t slot) {
    Record& r = records_[slot];
    // Set before Begin and OnStart run, so options changed from OnStart are already refused by
    // Locked.
    r.started = true;
    if (r.track && !r.track->Begin()) {
        MarkDead(r);
        return false;
    }
    // Until now the duration held a speed: 5 units per second over a distance of 20 gives 4
    // seconds. A speed of 0 gives duration 0, which finishes at once.
    if (r.speedBased && r.track && !r.nested) {
        const double speed = r.duration;
        const double distance = r.track->Distance();
        r.duration = speed > 0 && std::isfinite(distance) ? distance / speed : 0.0;
    }
    const std::uint32_t epoch = r.epoch;
    Fire(slot, &Callbacks::onStart, "tween OnStart");
    // False tells the caller to stop, because OnStart killed, completed or restarted the tween.
    return r.alive && r.epoch == epoch;
}

void TweenManager::Rewind(std::uint32_t slot) {
    Record& r = records_[slot];
    // A tween that hasn't started has changed nothing, so there is nothing to put back. The
    // started flag is left set: a rewound tween keeps the start value it read and doesn't fire
    // OnStart again.
    if (!r.started) return;
    if (r.seq) {
        if (r.seq->localValid) MoveChildren(slot, r.seq->local, 0, Crossing::Silent);
        r.seq->local = 0;
        r.seq->loop = 0;
        // Makes the next RenderSequence begin a fresh run, which includes the callbacks placed at
        // time 0.
        r.seq->localValid = false;
    } else if (r.track) {
        if (!r.track->Apply(0, 0)) MarkDead(r);
    }
}

// Shows the tween at an absolute position, counted from the start of its delay. The position may
// also go back, as it does for children of a yoyo sequence. After each call that can run user
// code, alive and epoch are checked again before the record is touched.
void TweenManager::Render(std::uint32_t slot, double position) {
    Record& r = records_[slot];
    if (!r.alive) return;
    if (r.hasTarget && !r.target.get()) {  // the target is gone: end quietly
        MarkDead(r);
        return;
    }
    const double old = r.position;
    r.position = position;
    r.rendered = true;
    const std::uint32_t epoch = r.epoch;

    if (position < r.delay) {
        // Stepping back over the end of the delay restores the start value; clearing the two
        // reports below lets the loop and completion callbacks run again on the next pass.
        if (r.started && old >= r.delay) Rewind(slot);
        r.loopsReported = 0;
        r.completeFired = false;
        return;
    }
    if (!r.started && !Start(slot)) return;

    const double T = r.duration;
    const double q = position - r.delay;
    bool finished = false;
    int loop = 0;
    double p = 0;
    const int loops = r.loops;
    // Times are sums of frame deltas: a hair short of a boundary counts as on it.
    const double slack = std::min(1e-6, T * 1e-4);
    // A tween of no length finishes at once, even an endless one, as dividing by T would be
    // meaningless.
    if (!(T > 0)) {
        finished = true;
    } else if (loops >= 0 && q + slack >= T * loops) {
        finished = true;
    } else {
        // With T = 2, four loops and q = 5, whole is 2 and p is 0.5: halfway through the third
        // loop. The cap keeps the cast within int, and the clamp absorbs the slightly negative p
        // that slack can cause.
        const double inv = 1.0 / T;
        const double whole = std::floor((q + slack) * inv);
        loop = whole < 2e9 ? static_cast<int>(whole) : 2000000000;
        p = std::clamp((q - whole * T) * inv, 0.0, 1.0);
    }
    // The end is the last loop at full progress: three loops give loop 2 with p = 1, and completed
    // becomes 3.
    if (finished) {
        loop = std::max(loops, 1) - 1;
        p = 1;
    }
    const int completed = finished ? std::max(loops, 1) : loop;
    // Moving back lowers the reported count, so loops that are crossed again are reported again.
    if (position < old) {
        r.loopsReported = std::min(r.loopsReported, completed);
        if (!finished) r.completeFired = false;
    }

    // Odd yoyo loops run the eased curve in reverse. Two yoyo loops end at loop 1 with p = 1, so
    // the ease gets 0 and the tween rests at its start value.
    const bool backwards = r.loopType == LoopType::Yoyo && (loop % 2) == 1;
    if (r.seq) {
        RenderSequence(slot, loop, p);
    } else if (r.track) {
        const float e =
            EvaluateEase(r.ease, static_cast<float>(backwards ? 1 - p : p), r.overshoot, r.period);
        const int offset =
            r.loopType == LoopType::Incremental && r.track->SupportsIncremental() ? loop : 0;
        if (!r.track->Apply(e, offset)) {
            MarkDead(r);
            return;
        }
    }
    if (!r.alive || r.epoch != epoch) return;
    if (r.callbacks) {
        Fire(slot, &Callbacks::onUpdate, "tween OnUpdate");
        if (!r.alive || r.epoch != epoch) return;
    }
    // After a huge step only the latest callbacks run: with 5000 loops due and none reported, the
    // count jumps to 4000 and 1000 calls follow.
    if (completed - r.loopsReported > kMaxLoopCallbacksPerStep)
        r.loopsReported = completed - kMaxLoopCallbacksPerStep;
    while (r.loopsReported < completed) {
        // Counted before the call, so a callback that completes the tween doesn't get the same
        // loop reported twice.
        ++r.loopsReported;
        Fire(slot, &Callbacks::onLoopComplete, "tween OnLoopComplete");
        if (!r.alive || r.epoch != epoch) return;
    }
    if (finished && !r.completeFired) {
        // Set before the call, so Complete() from inside OnComplete returns at once instead of
        // recursing.
        r.completeFired = true;
        Fire(slot, &Callbacks::onComplete, "tween OnComplete");
        // A finished child stays alive, because its sequence may loop or run back over it; it is
        // freed with the sequence.
        if (!r.alive || r.epoch != epoch || r.nested) return;
        if (r.autoKill) {
            MarkDead(r);
        } else {
            r.playing = false;
        }
    }
}

// --- sequences -----------------------------------------------------------------------------------

void TweenManager::RenderSequence(std::uint32_t slot, int loop, double p) {
    Record& r = records_[slot];
    SequenceData& s = *r.seq;
    const double D = r.duration;
    const bool yoyo = r.loopType == LoopType::Yoyo;
    // Clamped because an overshooting ease would ask for a time outside the sequence. Yoyo mirrors
    // the eased value: with D = 4, an odd loop and eased 0.25 the target time is 3.
    const double eased = std::clamp(
        static_cast<double>(EvaluateEase(r.ease, static_cast<float>(p), r.overshoot, r.period)),
        0.0, 1.0);
    const double target = (yoyo && loop % 2 == 1 ? 1 - eased : eased) * D;
    auto passStart = [&](int k) { return yoyo && k % 2 == 1 ? D : 0.0; };
    auto passEnd = [&](int k) { return yoyo && k % 2 == 1 ? 0.0 : D; };

    if (!s.localValid) {  // the first step of a run: pass 0 from its start
        s.localValid = true;
        s.loop = 0;
        s.local = 0;
        const double to = loop == 0 ? target : passEnd(0);
        // On false, s.local must stay as it is: the callback that stopped the move may have
        // restarted the sequence and reset it.
        if (!MoveChildren(slot, 0, to, Crossing::IncludeFrom)) return;
        s.local = to;
        if (loop == 0) return;
    }
    if (loop < s.loop) {  // rewound by an outer sequence
        MoveChildren(slot, s.local, target, Crossing::Silent);
        s.loop = loop;
        s.local = target;
        return;
    }
    if (loop == s.loop) {
        if (!MoveChildren(slot, s.local, target, Crossing::Exclusive)) return;
        s.local = target;
        return;
    }
    // Finish the current pass, then play each pass up to the new position. Passes beyond a
    // sane number per step are skipped.
    if (loop - s.loop > kMaxSequencePassesPerStep) s.loop = loop - kMaxSequencePassesPerStep;
    // For restarting loops with D = 4, going from loop 0 at 3 to loop 2 at 1 moves 3 to 4,
    // silently back to 0, 0 to 4, silently back to 0, then 0 to 1.
    for (int k = s.loop; k < loop; ++k) {
        if (!MoveChildren(slot, s.local, passEnd(k), Crossing::Exclusive)) return;
        s.local = passEnd(k);
        const double next = passStart(k + 1);
        // An exact comparison is enough, as both values are either 0 or D. In a yoyo the next pass
        // starts where the last one ended, so nothing has to jump.
        if (next != s.local) {  // a restart: back to the start without callbacks
            if (!MoveChildren(slot, s.local, next, Crossing::Silent)) return;
            s.local = next;
        }
        s.loop = k + 1;
        const double to = k + 1 == loop ? target : passEnd(k + 1);
        // A restarted pass runs the callbacks at its start again; a yoyo pass ran them already.
        if (!MoveChildren(slot, s.local, to, yoyo ? Crossing::Exclusive : Crossing::IncludeFrom))
            return;
        s.local = to;
    }
}

// Moves the sequence's local time from one point to another, running the callbacks crossed and
// rendering the children at the new time. Returns false once the sequence itself was killed,
// completed or restarted on the way; the caller must then leave its state alone.
bool TweenManager::MoveChildren(std::uint32_t slot, double from, double to, Crossing crossing) {
    Record& seq = records_[slot];
    const std::uint32_t epoch = seq.epoch;
    SequenceData& s = *seq.seq;
    const std::size_t n = s.entries.size();
    // The destructor lowers the counter on early returns and exceptions too; a counter rather than
    // a flag lets silent moves of nested sequences overlap.
    struct Quiet {
        TweenManager& m;
        bool on;
        Quiet(TweenManager& m, bool on) : m(m), on(on) { m.silent_ += on ? 1 : 0; }
        ~Quiet() { m.silent_ -= on ? 1 : 0; }
    } quiet(*this, crossing == Crossing::Silent);
    auto visit = [&](const SequenceEntry& e) {
        if (e.callback >= 0) {
            if (silent_ > 0) return true;
            const double t = e.start;
            // The starting point is excluded and the end included, so a callback at 1.0 runs once
            // when one step goes from 0.9 to 1.0 and the next from 1.0 to 1.1.
            const bool hit =
                to >= from
                    ? (t > from && t <= to) || (crossing == Crossing::IncludeFrom && t == from)
                    : (t >= to && t < from) || (crossing == Crossing::IncludeFrom && t == from);
            if (!hit) return true;
            const auto& f = s.callbacks[static_cast<std::size_t>(e.callback)];
            if (f) Guarded(seq.target.get(), "sequence callback", [&] { f(); });
            return seq.alive && seq.epoch == epoch;
        }
        Record& c = records_[e.slot];
        if (!c.alive) return true;
        // Starting a child only when the time line reaches it lets it read a start value that
        // earlier children have already changed.
        if (!c.started && to < e.start) return true;  // not reached yet
        // A step past the child's end still lands exactly on it: with start 2, span 2 and to = 5,
        // local is 2.
        const double local = std::clamp(to - e.start, 0.0, e.span);
        // The rendered flag matters at local 0, where a child that was never shown already has an
        // equal position.
        if (c.rendered && local == c.position) return true;
        Render(e.slot, local);
        return seq.alive && seq.epoch == epoch;
    };
    if (to >= from) {
        for (std::size_t i = 0; i < n; ++i)
            if (!visit(s.entries[i])) return false;
    } else {
        // Going back, later entries are undone first, so where two children move the same property
        // the earlier one has the last word.
        for (std::size_t i = n; i-- > 0;)
            if (!visit(s.entries[i])) return false;
    }
    return true;
}

void TweenManager::AddToSequence(const Tween& sequence, const Tween& child, double at,
                                 Placement placement) {
    Record* s = Find(sequence);
    Record* c = Find(child);
    if (!s || !s->seq) {
        Log::Warning("Sequence: adding to a sequence that is no longer active");
        return;
    }
    if (!c) {
        Log::Warning("Sequence: the tween added is no longer active");
        return;
    }
    // A sequence can't contain itself: Free and Render would recurse without end.
    if (c == s || Locked(*s, "adding to a sequence")) return;
    if (c->started || c->nested) {
        Log::Warning("Sequence: a tween that has started or belongs to a sequence can't be added");
        return;
    }
    // An endless child has no finite span, and the span is needed to place it and to size the
    // sequence.
    if (c->loops < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence plays one loop");
        c->loops = 1;
    }
    if (c->speedBased) {
        Log::Warning("Sequence: speed-based timing is ignored inside a sequence");
        c->speedBased = false;
    }
    c->nested = true;
    c->parent = sequence.slot_;
    // Makes Settle take the child off the root lists. If a walk is running, the nested flag alone
    // keeps it from being advanced twice.
    dirty_ = true;
    if (busy_ == 0) Settle();  // records_ is a deque: s and c stay valid
    SequenceEntry entry;
    entry.slot = child.slot_;
    // The delay counts once and the duration once per loop: delay 0.5, duration 2 and three loops
    // span 6.5.
    entry.span = c->delay + c->duration * std::max(c->loops, 1);
    PlaceEntry(*s, entry, at, placement);
}

void TweenManager::AddCallbackToSequence(const Tween& sequence, std::function<void()> f, double at,
                                         Placement placement) {
    Record* s = Find(sequence);
    if (!s || !s->seq) {
        Log::Warning("Sequence: adding to a sequence that is no longer active");
        return;
    }
    if (Locked(*s, "adding to a sequence")) return;
    SequenceData& d = *s->seq;
    SequenceEntry entry;
    entry.callback = static_cast<std::int32_t>(d.callbacks.size());
    d.callbacks.push_back(std::move(f));
    PlaceEntry(*s, entry, at, placement);  // a callback spans no time
}

void TweenManager::PlaceEntry(Record& s, SequenceEntry entry, double at, Placement placement) {
    SequenceData& d = *s.seq;
    if (placement == Placement::Prepend) {
        // Everything already placed moves back by the new span: entries at 0 and 1 move to 2 and 3
        // when a span of 2 is prepended.
        for (SequenceEntry& e : d.entries) e.start += entry.span;
        s.duration += entry.span;
        entry.start = 0;
        d.entries.insert(d.entries.begin(), entry);
        d.lastStart = 0;
        return;
    }
    at = SafeTime(at);
    entry.start = at;
    // Keeps the entries sorted by start time, which MoveChildren's visiting order depends on;
    // entries with equal starts stay in the order they were added.
    auto pos = std::upper_bound(d.entries.begin(), d.entries.end(), at,
                                [](double t, const SequenceEntry& e) { return t < e.start; });
    d.entries.insert(pos, entry);
    // An entry that fits inside the sequence doesn't lengthen it: duration 3 with a span of 1
    // placed at 1 stays 3.
    s.duration = std::max(s.duration, at + entry.span);
    d.lastStart = at;
}

void TweenManager::AddInterval(const Tween& sequence, double seconds, Placement placement) {
    Record* s = Find(sequence);
    if (!s || !s->seq || Locked(*s, "adding to a sequence")) return;
    seconds = SafeTime(seconds);
    SequenceData& d = *s->seq;
    if (placement == Placement::Prepend) {
        for (SequenceEntry& e : d.entries) e.start += seconds;
        d.lastStart = 0;
    } else {
        // The gap counts as the last entry placed, starting at the old end, although no entry is
        // stored for it.
        d.lastStart = s->duration;
    }
    s->duration += seconds;
}

double TweenManager::SequenceDuration(const Tween& sequence) const {
    const Record* s = Find(sequence);
    return s && s->seq ? s->duration : 0.0;
}

double TweenManager::SequenceLastStart(const Tween& sequence) const {
    const Record* s = Find(sequence);
    return s && s->seq ? s->seq->lastStart : 0.0;
}

// --- control -------------------------------------------------------------------------------------

void TweenManager::CompleteSlot(std::uint32_t slot) {
    Record& r = records_[slot];
    if (!r.alive || r.completeFired) return;
    // If this is called from one of the tween's own callbacks, the Render that fired it sees the
    // new epoch and stops.
    ++r.epoch;
    if (!r.started) {
        r.position = r.delay;
        if (!Start(slot)) return;
    }
    // Gives an endless tween a last loop, the current one: at q = 5 with duration 2, whole is 2,
    // loops becomes 3 and the tween ends at 6.
    if (r.loops < 0) {
        const double q = std::max(0.0, r.position - r.delay);
        const double whole = r.duration > 0 ? std::floor(q / r.duration) : 0.0;
        r.loops = whole < 2e9 ? static_cast<int>(whole) + 1 : 2000000000;
    }
    Render(slot, r.delay + r.duration * std::max(r.loops, 1));
}

void TweenManager::KillSlot(std::uint32_t slot, bool complete) {
    Record& r = records_[slot];
    if (!r.alive) return;
    if (complete) CompleteSlot(slot);
    // Needed after completing as well, since a tween with autoKill off would otherwise stay,
    // paused at its end.
    MarkDead(r);
}

void TweenManager::Kill(const Tween& t, bool complete) {
    Record* r = FindControllable(t);
    if (!r) return;
    Busy busy(*this);
    KillSlot(t.slot_, complete);
}

void TweenManager::Complete(const Tween& t) {
    Record* r = FindControllable(t);
    if (!r) return;
    Busy busy(*this);
    CompleteSlot(t.slot_);
}

void TweenManager::Restart(const Tween& t) {
    Record* r = FindControllable(t);
    if (!r) return;
    Busy busy(*this);
    // Lets OnComplete restart its own tween: Render sees the changed epoch and returns before
    // autoKill would drop it.
    ++r->epoch;
    Rewind(t.slot_);
    r->position = 0;
    r->loopsReported = 0;
    r->completeFired = false;
    r->playing = true;
}

bool TweenManager::MatchesTarget(const Record& r, const Object& target) const {
    if (!r.hasTarget) return false;
    const Object* o = r.target.get();
    if (!o) return false;
    if (o == &target) return true;
    // A game object also finds tweens on its components, but not the other way round: a component
    // matches only tweens that target it directly.
    if (const auto* go = dynamic_cast<const GameObject*>(&target)) {
        const auto* c = dynamic_cast<const Component*>(o);
        return c && &c->gameObject() == go;
    }
    return false;
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    Busy busy(*this);
    int count = 0;
    // The target may die in a completion callback: compare against its address only.
    const Ref<Object> keep(const_cast<Object*>(&target));
    ForEachRoot([&](std::uint32_t slot) {
        // Checked again for each tween, because a completion callback run for an earlier one may
        // have destroyed the target.
        if (!keep.get() || !MatchesTarget(records_[slot], *keep.get())) return;
        ++count;
        KillSlot(slot, complete);
    });
    return count;
}

int TweenManager::CompleteTarget(const Object& target) {
    Busy busy(*this);
    int count = 0;
    const Ref<Object> keep(const_cast<Object*>(&target));
    ForEachRoot([&](std::uint32_t slot) {
        if (!keep.get() || !MatchesTarget(records_[slot], *keep.get())) return;
        ++count;
        CompleteSlot(slot);
    });
    return count;
}

bool TweenManager::IsTweening(const Object& target) const {
    auto* self = const_cast<TweenManager*>(this);
    bool found = false;
    self->ForEachRoot([&](std::uint32_t slot) {
        const Record& r = records_[slot];
        // A completed tween kept by SetAutoKill(false) doesn't count here, while a paused or
        // delayed one does.
        if (!found && !r.completeFired && MatchesTarget(r, target)) found = true;
    });
    return found;
}

void TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    ForEachRoot([&](std::uint32_t slot) { KillSlot(slot, complete); });
}

int TweenManager::ActiveCount() const {
    auto* self = const_cast<TweenManager*>(this);
    int count = 0;
    // A sequence counts as one, since nested tweens are not visited; paused tweens and completed
    // ones that were kept count too.
    self->ForEachRoot([&](std::uint32_t) { ++count; });
    return count;
}

}  // namespace engine
