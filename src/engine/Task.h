// SPDX-License-Identifier: MIT
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Clock;
class Component;
class TaskScheduler;

namespace detail {
struct TaskPromise;
struct TaskRecord;
}  // namespace detail

struct TaskHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(TaskHandle, TaskHandle) = default;
};

// A resumable task: a lazy C++20 coroutine, started by Component::StartTask. Inside it:
//   co_await Seconds(0.5f);  co_await NextFrame();  co_await EndOfFrame();
//   co_await WaitUntil([&] { return ready; });  co_await ChildTask();
// Write tasks as member functions or functions taking their inputs by value: the captures of
// a coroutine lambda live in the lambda object, not in the task, and die with the lambda.
class Task {
public:
    using promise_type = detail::TaskPromise;

    Task() = default;
    Task(Task&& other) noexcept;
    Task& operator=(Task&& other) noexcept;
    ~Task();

    bool Valid() const { return static_cast<bool>(handle); }

    // Runs the child to completion inside the awaiting task.
    struct ChildAwaiter {
        std::coroutine_handle<detail::TaskPromise> child;
        bool await_ready() const noexcept;
        bool await_suspend(std::coroutine_handle<detail::TaskPromise> parent) noexcept;
        void await_resume() const;
    };
    ChildAwaiter operator co_await() const& noexcept { return {handle}; }

private:
    friend struct detail::TaskPromise;
    friend class TaskScheduler;
    explicit Task(std::coroutine_handle<detail::TaskPromise> h) : handle(h) {}

    std::coroutine_handle<detail::TaskPromise> handle;
};

// Waits this many seconds of game time (at least until the next frame).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::TaskPromise> h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, where tasks resume (after the updates).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::TaskPromise> h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after this frame's LateUpdate (or the next frame's when already past it).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::TaskPromise> h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes once the condition holds, checked where tasks resume; no wait when it holds already.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(std::coroutine_handle<detail::TaskPromise> h);
    void await_resume() const noexcept {}
};

namespace detail {

struct TaskPromise {
    TaskRecord* record = nullptr;          // the running root's record; shared by awaited children
    std::coroutine_handle<> continuation;  // the task awaiting this one
    bool startedInline = false;            // being run by the awaiting task's co_await
    std::exception_ptr error;

    Task get_return_object() { return Task(std::coroutine_handle<TaskPromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise> h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

}  // namespace detail

// Runs the tasks of the engine. Tasks are resumed only from the frame loop (and StartTask).
class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& clock);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // owner may be nullptr for an engine-level task.
    TaskHandle Start(Task task, Component* owner);
    void Stop(TaskHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(TaskHandle handle) const;
    std::size_t Count() const;

    // Frame loop: resumes seconds / next-frame / wait-until tasks that are due.
    void ResumeDue();
    // Frame loop: resumes end-of-frame tasks.
    void ResumeEndOfFrame();

private:
    friend struct Seconds;
    friend struct NextFrame;
    friend struct EndOfFrame;
    friend struct WaitUntil;

    void Resume(detail::TaskRecord& record);
    void Finish(detail::TaskRecord& record);
    void Compact();
    detail::TaskRecord* FindRecord(TaskHandle handle) const;

    const Clock& clock;
    std::vector<std::unique_ptr<detail::TaskRecord>> records;
    std::uint64_t nextId = 1;
    std::uint64_t pass = 0;  // end-of-frame passes run so far
    int iterating = 0;
};

}  // namespace engine
