#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/method_table.hpp"
#include "engine/core/safe_list.hpp"
#include "engine/core/task.hpp"

namespace engine {

class Behaviour;
class AsyncOperation;

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    Seconds,
    Realtime,
    Until,
    While,
    Operation,
    Coroutine,
    EndOfFrame,
    FixedStep,
};

// One started task. Records are pooled and never freed while the world lives, so list entries
// can name them with an epoch that changes at every suspension and at the end.
struct TaskRecord {
    TaskScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    std::uint64_t nameHash = 0;
    Task::Handle root;
    Task::Handle leaf;  // the innermost suspended frame

    WaitKind wait = WaitKind::None;
    double until = 0;
    std::uint64_t frame = 0;  // frame of the suspension: frame waits resume in a later one
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> op;
    TaskRecord* waitOn = nullptr;
    std::uint32_t waitOnSerial = 0;

    std::uint32_t serial = 0;  // changes each time the record is reused
    std::uint32_t epoch = 0;   // changes at every suspension
    bool live = false;
    bool running = false;
    bool stopRequested = false;

    TaskRecord* prevOfOwner = nullptr;
    TaskRecord* nextOfOwner = nullptr;
};

// Due calls of Invoke and InvokeRepeating.
struct InvokeRecord {
    Behaviour* owner = nullptr;
    const MethodEntry* method = nullptr;
    double due = 0;
    double rate = 0;  // > 0: repeating
    bool cancelled = false;
};

class TaskScheduler {
public:
    explicit TaskScheduler(class World& world) : world_(world) {}
    ~TaskScheduler();

    Coroutine Start(Behaviour& owner, Task task, std::uint64_t nameHash);
    void Stop(const Coroutine& c);
    void StopNamed(Behaviour& owner, std::uint64_t nameHash);
    void StopAll(Behaviour& owner);
    bool IsRunning(const TaskRecord* r, std::uint32_t serial) const {
        return r && r->live && r->serial == serial;
    }

    // Called by the waits when a task suspends.
    void Suspend(TaskRecord& r, Task::Handle leaf, WaitKind kind);

    // Frame phases.
    void RunFrameWaits();
    void RunEndOfFrame();
    void RunFixedStep();

    void AddInvoke(Behaviour& owner, const MethodEntry& m, double delay, double rate);
    void CancelInvokes(const Behaviour& owner, const MethodEntry* only);
    bool IsInvoking(const Behaviour& owner, std::uint64_t nameHash) const;
    void RunInvokes();

    std::size_t LiveTasks() const { return live_; }
    class World& world() {
        return world_;
    }

    // Destroys every task (the world is going away).
    void Shutdown();

private:
    struct Entry {
        TaskRecord* r = nullptr;
        std::uint32_t epoch = 0;
        bool operator==(const Entry&) const = default;
    };
    TaskRecord* Acquire();
    void Resume(TaskRecord& r);
    void Finish(TaskRecord& r);  // destroys the frames and returns the record to the pool
    void RunList(std::vector<Entry>& list);
    bool Ready(TaskRecord& r);
    void StopRecord(TaskRecord& r);
    void Link(TaskRecord& r);
    void Unlink(TaskRecord& r);

    World& world_;
    std::vector<std::unique_ptr<TaskRecord>> pool_;
    std::vector<TaskRecord*> free_;
    std::size_t live_ = 0;
    // Walked with in-place compaction: entries added during a walk wait for the next one, and an
    // entry whose epoch no longer matches its record is dropped.
    std::vector<Entry> frameList_;
    std::vector<Entry> endOfFrameList_;
    std::vector<Entry> fixedList_;
    std::vector<InvokeRecord*> invokes_;
    std::vector<std::unique_ptr<InvokeRecord>> invokePool_;
    std::vector<InvokeRecord*> invokeFree_;
};

}  // namespace engine
