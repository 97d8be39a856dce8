/*
 * Advances the world by one frame and sends the application-wide pause and quit notices. Step
 * updates the clock first, then runs fixed steps, subsystems, starts, updates, operations and
 * scheduler waits in a set order, with destroys near the end. RunPendingStarts sets the started_
 * flag that the three update passes test, so a behaviour is not updated before its start. A quit
 * requested during a frame is carried out only when that frame is complete.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include "engine/core/guard.hpp"

namespace engine {

void World::Step(double realDelta) {
    if (paused_ || quitDone_) return;
    // The negated test also catches NaN, for which realDelta < 0 would be false.
    if (!(realDelta >= 0)) realDelta = 0;
    inFrame_ = true;
    TimeState& t = time_;
    ++t.frameCount;
    t.unscaledDelta = realDelta;
    t.unscaledTime += realDelta;
    t.realtime += realDelta;
    // The clamp comes before the scale: with maximumDelta 0.1 and timeScale 2, a real delta of 0.5
    // moves time by 0.2 but unscaledTime by the full 0.5.
    t.delta = std::min(realDelta, t.maximumDelta) * t.timeScale;
    t.time += t.delta;

    // 1. input, fixed steps
    ForEachSubsystem(&Subsystem::Input);
    t.fixedAccumulator += t.delta;
    // What is left over stays in the accumulator: with fixedDelta 0.02 and a delta of 0.05, two
    // steps run and 0.01 carries over. The slack lets a step run when rounding leaves the sum just
    // short. Without the test for a positive fixedDelta, a zero would never drain the accumulator.
    while (t.fixedDelta > 0 && t.fixedAccumulator + kTimeSlack >= t.fixedDelta) {
        t.fixedAccumulator -= t.fixedDelta;
        t.fixedTime += t.fixedDelta;
        t.inFixedStep = true;
        RunFixedUpdates();
        ForEachSubsystem(&Subsystem::FixedStep);
        scheduler_.RunFixedStep();
        t.inFixedStep = false;
    }
    // 2. pointer events; 3. tweens
    ForEachSubsystem(&Subsystem::Pointer);
    ForEachSubsystem(&Subsystem::Tweens);
    // 4. starts and updates
    RunPendingStarts();
    RunUpdates();
    // 5. operations, invokes, tasks
    PollOperations();
    scheduler_.RunInvokes();
    scheduler_.RunFrameWaits();
    // 6. animators
    ForEachSubsystem(&Subsystem::Animators);
    // 7. late update, render, end of frame, destroys
    RunLateUpdates();
    ForEachSubsystem(&Subsystem::Render);
    scheduler_.RunEndOfFrame();
    FlushDestroys();
    inFrame_ = false;
    if (quitRequested_) Quit();
}

void World::RunPendingStarts() {
    pendingStarts_.ForEach([&](Behaviour* b) {
        // A cleared flag marks the entry for removal below. A behaviour that is disabled when its
        // turn comes is dropped too, and Activate queues it again when it is next enabled.
        b->inStartQueue_ = false;
        if (b->started_ || !b->enabledState_ || b->destroyed_) return;
        // Set before the call, so a Start that disables and re-enables its own behaviour does not
        // queue it a second time.
        b->started_ = true;
        Guarded(b, "Start", [&] { b->Start(); });
    });
    pendingStarts_.RemoveIf([](Behaviour* b) { return !b->inStartQueue_; });
}

void World::RunUpdates() {
    behaviours_.ForEach([&](Behaviour* b) {
        if (b->enabledState_ && b->started_ && !b->skipUpdate_)
            Guarded(b, "Update", [&] { b->Update(); });
    });
}

void World::RunLateUpdates() {
    behaviours_.ForEach([&](Behaviour* b) {
        if (b->enabledState_ && b->started_ && !b->skipLateUpdate_)
            Guarded(b, "LateUpdate", [&] { b->LateUpdate(); });
    });
}

void World::RunFixedUpdates() {
    behaviours_.ForEach([&](Behaviour* b) {
        if (b->enabledState_ && b->started_ && !b->skipFixedUpdate_)
            Guarded(b, "FixedUpdate", [&] { b->FixedUpdate(); });
    });
}

void World::AddOperation(std::shared_ptr<AsyncOperation> op) {
    if (op && !op->isDone()) operations_.push_back(std::move(op));
}

void World::PollOperations() {
    // Operations added by a Poll or a completed handler land behind the first n: they are first
    // polled in the next frame, and the erase below leaves them in place.
    const std::size_t n = operations_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // This copy keeps the operation alive and reachable even if a push_back moves the vector's
        // storage during Poll.
        std::shared_ptr<AsyncOperation> op = operations_[i];
        // Stays true when Poll ends without returning a value, so a failing operation is dropped
        // instead of being polled again in each frame.
        bool finished = true;
        Guarded(nullptr, "async operation", [&] { finished = op->Poll(); });
        if (finished) {
            if (!op->isDone()) op->MarkDone();
            op->completed.Raise(*op);
            continue;
        }
        // Survivors move to the front in their old order: if only the second of three finishes,
        // kept ends at 2 and the erase removes index 2.
        operations_[kept++] = std::move(op);
    }
    operations_.erase(operations_.begin() + static_cast<std::ptrdiff_t>(kept),
                      operations_.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::Broadcast(const std::function<void(Behaviour&)>& f, const char* hook) {
    behaviours_.ForEach([&](Behaviour* b) {
        // Unlike the update passes, this also reaches behaviours that are disabled or not yet
        // started, provided they are awake on an active object.
        if (!b->awake_ || b->destroyed_ || !b->gameObject().activeInHierarchy()) return;
        Guarded(b, hook, [&] { f(*b); });
    });
}

void World::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Broadcast([paused](Behaviour& b) { b.OnApplicationPause(paused); }, "OnApplicationPause");
    // Saved after the hooks, so settings they write on pause are included.
    if (paused) prefs_.Save();
}

void World::Quit() {
    if (quitDone_) return;
    // Set first, so a hook that calls Quit again returns at once; from here on Step does nothing
    // either.
    quitDone_ = true;
    Broadcast([](Behaviour& b) { b.OnApplicationQuit(); }, "OnApplicationQuit");
    prefs_.Save();
}

}  // namespace engine
