/*
 * Runs coroutines and timed method calls on behalf of behaviours. Start ties a task to a pooled
 * TaskRecord and runs it to its first wait; the wait finds that record through the coroutine's
 * promise and calls Suspend, which files an entry in one of three lists. The Run functions later
 * walk a list and resume the entries that Ready accepts, until Finish recycles the record and
 * destroys the coroutine frames. Records are reused, so two counters guard against stale
 * references: the epoch for list entries and the serial for Coroutine handles.
 */
#include "engine/core/task_scheduler.hpp"

#include "engine/core/async_operation.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

namespace {
// Null when the task was given no record, either by Start or by the task that awaits it. The waits
// then register nothing with a scheduler.
TaskRecord* RecordOf(Task::Handle h) {
    return h ? h.promise().record : nullptr;
}

// The exception is rethrown because its type and message can only be reached through a catch
// clause.
void LogTaskError(TaskRecord* r, std::exception_ptr error) {
    const Object* owner = r ? r->owner : nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        detail::LogCallbackError(owner, "task", e.what());
    } catch (...) {
        detail::LogCallbackError(owner, "task", "unknown exception");
    }
}
}  // namespace

// --- the coroutine's own awaiters ---------------------------------------------------------------

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    TaskRecord* r = p.record;
    // An exception in a nested task is not passed to the task awaiting it; it ends the whole
    // chain. With stopRequested set and the leaf at the failing frame, Resume calls Finish as soon
    // as control returns to it.
    if (p.error) {
        LogTaskError(r, p.error);
        if (r) {
            r->stopRequested = true;
            r->leaf = h;
        }
        return std::noop_coroutine();
    }
    // Control passes straight to the awaiting task, whose await_resume then frees this finished
    // child.
    if (p.parent) return p.parent;
    if (r) r->leaf = h;
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle parent) noexcept {
    TaskRecord* r = parent.promise().record;
    // The nested task shares its parent's record, so a wait at any depth suspends the one started
    // task as a whole.
    child.promise().record = r;
    child.promise().parent = parent;
    if (r) r->leaf = child;
    return child;  // the nested task runs now, up to its first wait
}

// The child is null when an empty task was awaited. The leaf moves back to the parent before the
// child is destroyed, so the record does not point at a freed frame.
void Task::Awaiter::await_resume() {
    if (!child) return;
    if (TaskRecord* r = child.promise().record) r->leaf = child.promise().parent;
    child.destroy();
    child = {};
}

// A record is reused after its task ends, so being live is not enough. A handle made with serial 3
// reads as not running once the record is acquired again with serial 4.
bool Coroutine::running() const {
    return record_ && record_->live && record_->serial == serial_;
}

bool Coroutine::Awaiter::await_ready() const noexcept {
    return !target || !target->live || target->serial != serial;
}

void Coroutine::Awaiter::await_suspend(Task::Handle h) noexcept {
    TaskRecord* r = RecordOf(h);
    if (!r) return;
    // The serial is kept with the pointer so that a target whose record is reused during the wait
    // still counts as finished.
    r->waitOn = target;
    r->waitOnSerial = serial;
    r->scheduler->Suspend(*r, h, WaitKind::Coroutine);
}

void WaitForSeconds::await_suspend(Task::Handle h) const noexcept {
    TaskRecord* r = RecordOf(h);
    if (!r) return;
    // Started at time 2.5, a wait of 1 second is due at 3.5 on the world's game clock.
    r->until = r->scheduler->world().time().time + seconds;
    r->scheduler->Suspend(*r, h, WaitKind::Seconds);
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) const noexcept {
    TaskRecord* r = RecordOf(h);
    if (!r) return;
    r->until = r->scheduler->world().time().realtime + seconds;
    r->scheduler->Suspend(*r, h, WaitKind::Realtime);
}

void WaitForNextFrame::await_suspend(Task::Handle h) const noexcept {
    if (TaskRecord* r = RecordOf(h)) r->scheduler->Suspend(*r, h, WaitKind::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Task::Handle h) const noexcept {
    if (TaskRecord* r = RecordOf(h)) r->scheduler->Suspend(*r, h, WaitKind::EndOfFrame);
}

void WaitForFixedUpdate::await_suspend(Task::Handle h) const noexcept {
    if (TaskRecord* r = RecordOf(h)) r->scheduler->Suspend(*r, h, WaitKind::FixedStep);
}

// An empty condition does not pass here, but Ready treats it as true, so the task goes on in the
// next frame.
bool WaitUntil::await_ready() const {
    return condition && condition();
}
void WaitUntil::await_suspend(Task::Handle h) noexcept {
    TaskRecord* r = RecordOf(h);
    if (!r) return;
    // The condition moves into the record because Ready polls it from there.
    r->condition = std::move(condition);
    r->scheduler->Suspend(*r, h, WaitKind::Until);
}

// An empty condition counts as no longer holding, so there is no wait at all.
bool WaitWhile::await_ready() const {
    return !condition || !condition();
}
void WaitWhile::await_suspend(Task::Handle h) noexcept {
    TaskRecord* r = RecordOf(h);
    if (!r) return;
    r->condition = std::move(condition);
    r->scheduler->Suspend(*r, h, WaitKind::While);
}

bool WaitForOperation::await_ready() const noexcept {
    return !op || op->isDone();
}
void WaitForOperation::await_suspend(Task::Handle h) noexcept {
    TaskRecord* r = RecordOf(h);
    if (!r) return;
    // The record's shared pointer keeps the operation alive while it is being waited for.
    r->op = op;
    r->scheduler->Suspend(*r, h, WaitKind::Operation);
}

WaitForOperation operator co_await(const std::shared_ptr<AsyncOperation>& op) {
    return WaitForOperation{op};
}

// --- the scheduler ------------------------------------------------------------------------------

TaskScheduler::~TaskScheduler() {
    Shutdown();
}

TaskRecord* TaskScheduler::Acquire() {
    TaskRecord* r;
    if (!free_.empty()) {
        r = free_.back();
        free_.pop_back();
    } else {
        // The pool owns its records through unique_ptr, so their addresses stay fixed while the
        // vector grows.
        pool_.push_back(std::make_unique<TaskRecord>());
        r = pool_.back().get();
        r->scheduler = this;
    }
    // A new serial makes all Coroutine handles from the record's earlier use stale.
    ++r->serial;
    r->live = true;
    r->running = false;
    r->stopRequested = false;
    r->wait = WaitKind::None;
    ++live_;
    return r;
}

// Puts the record at the head of the owner's intrusive list, so StopAll and StopNamed meet the
// newest task first.
void TaskScheduler::Link(TaskRecord& r) {
    Behaviour* b = r.owner;
    r.prevOfOwner = nullptr;
    r.nextOfOwner = b->tasks_;
    if (b->tasks_) b->tasks_->prevOfOwner = &r;
    b->tasks_ = &r;
}

void TaskScheduler::Unlink(TaskRecord& r) {
    if (r.prevOfOwner) {
        r.prevOfOwner->nextOfOwner = r.nextOfOwner;
    } else if (r.owner && r.owner->tasks_ == &r) {
        r.owner->tasks_ = r.nextOfOwner;
    }
    if (r.nextOfOwner) r.nextOfOwner->prevOfOwner = r.prevOfOwner;
    r.prevOfOwner = r.nextOfOwner = nullptr;
}

Coroutine TaskScheduler::Start(Behaviour& owner, Task task, std::uint64_t nameHash) {
    Task::Handle h = task.Release();
    if (!h) return {};
    TaskRecord* r = Acquire();
    r->owner = &owner;
    r->nameHash = nameHash;
    r->root = r->leaf = h;
    h.promise().record = r;
    Link(*r);
    // The handle is built before the first run because the task may finish during it, and its
    // record may then be reused under another serial.
    Coroutine c(r, r->serial);
    Resume(*r);
    return c;
}

void TaskScheduler::Resume(TaskRecord& r) {
    r.running = true;
    r.wait = WaitKind::None;
    // The old wait's data is cleared before resuming, since the coroutine may store data for its
    // next wait before resume returns.
    r.condition = nullptr;
    r.op.reset();
    r.leaf.resume();
    r.running = false;
    // The frames can be destroyed here because the coroutine is suspended again, either at a wait
    // or at its final suspension.
    if (r.stopRequested || r.root.done()) Finish(r);
}

void TaskScheduler::Finish(TaskRecord& r) {
    if (!r.live) return;
    r.live = false;
    // Entries still queued for this record carry the older epoch, so RunList drops them without a
    // search here.
    ++r.epoch;
    Task::Handle h = r.leaf;
    r.root = r.leaf = {};
    Unlink(r);
    r.owner = nullptr;
    r.condition = nullptr;
    r.op.reset();
    r.waitOn = nullptr;
    --live_;
    free_.push_back(&r);
    // Frames go last: their locals' destructors may call back into the engine.
    while (h) {
        // The parent is read first because the promise is destroyed with its frame. The walk goes
        // from the innermost task outwards, and Awaiter does not free its child on destruction, so
        // each frame is destroyed once.
        Task::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
}

void TaskScheduler::StopRecord(TaskRecord& r) {
    if (!r.live) return;
    // A running coroutine's frame is in use on the call stack and must not be destroyed yet, so
    // only a flag is set for Resume to act on.
    if (r.running) {
        r.stopRequested = true;  // ends at its next suspension
    } else {
        Finish(r);
    }
}

void TaskScheduler::Stop(const Coroutine& c) {
    if (IsRunning(c.record_, c.serial_)) StopRecord(*c.record_);
}

void TaskScheduler::StopNamed(Behaviour& owner, std::uint64_t nameHash) {
    for (TaskRecord* r = owner.tasks_; r;) {
        // The next record is read first because Finish clears the links of the one it stops.
        TaskRecord* next = r->nextOfOwner;
        if (r->nameHash == nameHash) StopRecord(*r);
        r = next;
    }
}

void TaskScheduler::StopAll(Behaviour& owner) {
    for (TaskRecord* r = owner.tasks_; r;) {
        TaskRecord* next = r->nextOfOwner;
        StopRecord(*r);
        r = next;
    }
}

void TaskScheduler::Suspend(TaskRecord& r, Task::Handle leaf, WaitKind kind) {
    r.leaf = leaf;
    r.wait = kind;
    r.frame = static_cast<std::uint64_t>(world_.time().frameCount);
    // An entry is valid only while its epoch matches: one filed under epoch 7 is void once the
    // record reaches 8.
    ++r.epoch;
    Entry e{&r, r.epoch};
    switch (kind) {
        case WaitKind::EndOfFrame:
            endOfFrameList_.push_back(e);
            break;
        case WaitKind::FixedStep:
            fixedList_.push_back(e);
            break;
        default:
            frameList_.push_back(e);
            break;
    }
}

bool TaskScheduler::Ready(TaskRecord& r) {
    const TimeState& t = world_.time();
    // A task suspended in frame 10 becomes ready in frame 11 at the earliest, so even a wait of 0
    // seconds gives the frame back.
    const bool laterFrame = static_cast<std::uint64_t>(t.frameCount) > r.frame;
    switch (r.wait) {
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::Seconds:
            // The slack lets a clock that falls short of the due time by a rounding error still
            // count as having reached it.
            return laterFrame && t.time + kTimeSlack >= r.until;
        case WaitKind::Realtime:
            return laterFrame && t.realtime + kTimeSlack >= r.until;
        case WaitKind::Until:
        case WaitKind::While: {
            if (!laterFrame) return false;
            bool value = false;
            // Cleared only after the condition has returned normally. If it throws, the flag stays
            // set and the task is stopped instead of being polled again.
            bool failed = true;
            Guarded(r.owner, "wait condition", [&] {
                value = r.condition ? r.condition() : true;
                failed = false;
            });
            if (failed) {
                StopRecord(r);
                return false;
            }
            return r.wait == WaitKind::Until ? value : !value;
        }
        // Operations and coroutines have no later-frame check, so a task can go on in the frame in
        // which it suspended if another pass follows.
        case WaitKind::Operation:
            return !r.op || r.op->isDone();
        case WaitKind::Coroutine:
            return !IsRunning(r.waitOn, r.waitOnSerial);
        case WaitKind::EndOfFrame:
        case WaitKind::FixedStep:
            return true;
        case WaitKind::None:
            return false;
    }
    return false;
}

// Walks only the entries present at the start and packs the ones still waiting to the front. Tasks
// that suspend again are appended behind them for the next pass: with A, B and C where only B
// resumes and waits again, the list ends as A, C, B. Indexing is used because resuming may grow
// the vector and invalidate iterators.
void TaskScheduler::RunList(std::vector<Entry>& list) {
    const std::size_t n = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Entry e = list[i];
        TaskRecord* r = e.r;
        if (!r->live || r->epoch != e.epoch) continue;
        // Ready may run a user condition that stops this very task, so liveness and epoch are
        // checked again before resuming.
        if (Ready(*r) && r->live && r->epoch == e.epoch) {
            Resume(*r);  // it suspends again under a new epoch, or finishes
            continue;
        }
        if (r->live && r->epoch == e.epoch) list[kept++] = e;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(n));
}

void TaskScheduler::RunFrameWaits() {
    RunList(frameList_);
}
void TaskScheduler::RunEndOfFrame() {
    RunList(endOfFrameList_);
}
void TaskScheduler::RunFixedStep() {
    RunList(fixedList_);
}

// Stores a pointer to the method entry, which must therefore outlive the record. At time 4 with a
// delay of 0.5 the call is due at 4.5; a rate of 0 or less means it runs once.
void TaskScheduler::AddInvoke(Behaviour& owner, const MethodEntry& m, double delay, double rate) {
    InvokeRecord* rec;
    if (!invokeFree_.empty()) {
        rec = invokeFree_.back();
        invokeFree_.pop_back();
    } else {
        invokePool_.push_back(std::make_unique<InvokeRecord>());
        rec = invokePool_.back().get();
    }
    *rec = InvokeRecord{&owner, &m, world_.time().time + delay, rate, false};
    ++owner.invokes_;
    invokes_.push_back(rec);
}

// Records are only marked, and RunInvokes removes them later, so a callback can cancel calls while
// that walk is under way. A null method cancels all of the owner's calls.
void TaskScheduler::CancelInvokes(const Behaviour& owner, const MethodEntry* only) {
    for (InvokeRecord* rec : invokes_) {
        if (rec->cancelled || rec->owner != &owner) continue;
        if (only && rec->method->hash != only->hash) continue;
        rec->cancelled = true;
        --rec->owner->invokes_;
    }
}

// The owner's count avoids the search when nothing is pending. A hash of 0 matches any method.
bool TaskScheduler::IsInvoking(const Behaviour& owner, std::uint64_t nameHash) const {
    if (owner.invokes_ == 0) return false;
    for (const InvokeRecord* rec : invokes_) {
        if (!rec->cancelled && rec->owner == &owner &&
            (nameHash == 0 || rec->method->hash == nameHash))
            return true;
    }
    return false;
}

void TaskScheduler::RunInvokes() {
    const double now = world_.time().time;
    const std::size_t n = invokes_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        InvokeRecord* rec = invokes_[i];
        if (!rec->cancelled && now + kTimeSlack >= rec->due) {
            Behaviour* owner = rec->owner;
            const MethodEntry* m = rec->method;
            Guarded(owner, m->name, [&] { m->call(*owner, nullptr); });
            // The callback may have cancelled its own record, which has already lowered the
            // owner's count, so it must not be lowered twice.
            if (!rec->cancelled) {
                if (rec->rate > 0) {
                    // Advancing from the due time and not from now keeps the rhythm steady. With
                    // due 2.0, rate 0.5 and now 2.3 the next call is due at 2.5. An overdue record
                    // runs once per pass, so missed calls are caught up over later passes.
                    rec->due += rec->rate;
                } else {
                    rec->cancelled = true;
                    --owner->invokes_;
                }
            }
        }
        if (rec->cancelled) {
            invokeFree_.push_back(rec);
            continue;
        }
        // Remaining records keep their order, and calls added by callbacks sit beyond the first n,
        // so they are first examined in the next pass.
        invokes_[kept++] = rec;
    }
    invokes_.erase(invokes_.begin() + static_cast<std::ptrdiff_t>(kept),
                   invokes_.begin() + static_cast<std::ptrdiff_t>(n));
}

void TaskScheduler::Shutdown() {
    for (auto& r : pool_)
        if (r->live) Finish(*r);
    frameList_.clear();
    endOfFrameList_.clear();
    fixedList_.clear();
    for (InvokeRecord* rec : invokes_) {
        // Cancelled records were already taken off their owner's count, so only the pending ones
        // lower it here.
        if (!rec->cancelled && rec->owner) --rec->owner->invokes_;
        rec->cancelled = true;
    }
    invokes_.clear();
}

}  // namespace engine
