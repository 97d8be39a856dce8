#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/name.hpp"

namespace engine {

class Behaviour;
class AsyncOperation;
class TaskScheduler;
struct TaskRecord;

// A resumable task: a C++20 coroutine owned by a behaviour once started. It runs synchronously up
// to its first suspension; `co_await` one of the waits below to give the frame back.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskRecord* record = nullptr;
        std::coroutine_handle<promise_type> parent;  // the task that awaits this one, if nested
        std::exception_ptr error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a task runs it as a nested step of the current one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    explicit Task(Handle h) : h_(h) {}
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// A started task, for StopCoroutine and for waiting on it from another task.
class Coroutine {
public:
    Coroutine() = default;
    bool running() const;
    explicit operator bool() const { return record_ != nullptr; }

    struct Awaiter {
        TaskRecord* target;
        std::uint32_t serial;
        bool await_ready() const noexcept;
        void await_suspend(Task::Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {record_, serial_}; }

private:
    friend class TaskScheduler;
    Coroutine(TaskRecord* r, std::uint32_t serial) : record_(r), serial_(serial) {}
    TaskRecord* record_ = nullptr;
    std::uint32_t serial_ = 0;
};

// Waits. Each is an awaitable: `co_await WaitForSeconds(1);`.
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the next frame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, else in the first frame where it does.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const;
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const;
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// An engine operation (scene load, asset load, web request): goes on once it is done.
struct WaitForOperation {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept;
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() const noexcept {}
};
WaitForOperation operator co_await(const std::shared_ptr<AsyncOperation>& op);

}  // namespace engine
