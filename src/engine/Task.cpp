// SPDX-License-Identifier: MIT
// Sections: the task record, Task, awaiters, TaskScheduler.
#include "engine/Task.h"

#include <algorithm>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine {
namespace detail {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

struct TaskRecord {
    TaskScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    std::coroutine_handle<TaskPromise> root;
    std::coroutine_handle<> leaf;  // the innermost suspended coroutine, resumed next
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::uint64_t frame = 0;
    std::uint64_t pass = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

std::coroutine_handle<> TaskPromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<TaskPromise> h) noexcept {
    // A child that ends inside its parent's co_await returns there; one that ended after a
    // wait resumes the parent itself.
    if (auto next = h.promise().continuation; next && !h.promise().startedInline) return next;
    return std::noop_coroutine();
}

}  // namespace detail

using detail::TaskRecord;
using detail::WaitKind;

namespace {

void LogTaskException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("task stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("task stopped by an exception");
    }
}

}  // namespace

// --- Task ---------------------------------------------------------------------------------

Task::Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Task::~Task() {
    if (handle) handle.destroy();
}

bool Task::ChildAwaiter::await_ready() const noexcept {
    return !child || child.done();
}

bool Task::ChildAwaiter::await_suspend(std::coroutine_handle<detail::TaskPromise> parent) noexcept {
    // Run here rather than by symmetric transfer, which is not a tail call in every build: a
    // loop over children that end at once would otherwise grow the stack with each one.
    detail::TaskPromise& p = child.promise();
    p.record = parent.promise().record;
    p.continuation = parent;
    p.startedInline = true;
    child.resume();
    p.startedInline = false;
    return !child.done();  // ended already: the parent goes on without suspending
}

void Task::ChildAwaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

// --- Awaiters -----------------------------------------------------------------------------

void Seconds::await_suspend(std::coroutine_handle<detail::TaskPromise> h) const noexcept {
    TaskRecord& r = *h.promise().record;
    r.leaf = h;
    r.wait = WaitKind::Seconds;
    r.until = r.scheduler->clock.Time() + seconds;
    r.frame = r.scheduler->clock.FrameCount();
}

void NextFrame::await_suspend(std::coroutine_handle<detail::TaskPromise> h) const noexcept {
    TaskRecord& r = *h.promise().record;
    r.leaf = h;
    r.wait = WaitKind::NextFrame;
    r.frame = r.scheduler->clock.FrameCount();
}

void EndOfFrame::await_suspend(std::coroutine_handle<detail::TaskPromise> h) const noexcept {
    TaskRecord& r = *h.promise().record;
    r.leaf = h;
    r.wait = WaitKind::EndOfFrame;
    r.pass = r.scheduler->pass;
}

void WaitUntil::await_suspend(std::coroutine_handle<detail::TaskPromise> h) {
    TaskRecord& r = *h.promise().record;
    r.leaf = h;
    r.wait = WaitKind::Until;
    r.condition = std::move(condition);
}

// --- TaskScheduler ------------------------------------------------------------------------

TaskScheduler::TaskScheduler(const Clock& clock) : clock(clock) {}

TaskScheduler::~TaskScheduler() {
    ++iterating;
    // Destroying a frame may stop other tasks; indices stay valid because nothing is erased.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!records[i]->done) Finish(*records[i]);
    --iterating;
    records.clear();
}

TaskHandle TaskScheduler::Start(Task task, Component* owner) {
    if (!task.handle) return {};
    auto record = std::make_unique<TaskRecord>();
    record->scheduler = this;
    record->id = nextId++;
    record->owner = owner;
    record->root = std::exchange(task.handle, {});
    record->root.promise().record = record.get();
    record->leaf = record->root;
    TaskRecord& r = *record;
    records.push_back(std::move(record));
    ++iterating;
    Resume(r);
    --iterating;
    TaskHandle handle{r.id};
    Compact();
    return handle;
}

void TaskScheduler::Resume(TaskRecord& r) {
    r.running = true;
    r.wait = WaitKind::None;
    r.condition = nullptr;
    r.leaf.resume();
    r.running = false;
    if (r.root.done()) {
        if (auto error = r.root.promise().error) LogTaskException(error);
        Finish(r);
    } else if (r.stopped) {
        Finish(r);
    }
}

void TaskScheduler::Finish(TaskRecord& r) {
    r.done = true;
    r.condition = nullptr;
    if (auto root = std::exchange(r.root, {})) root.destroy();
}

void TaskScheduler::Stop(TaskHandle handle) {
    TaskRecord* r = FindRecord(handle);
    if (!r || r->done || r->stopped) return;
    r->stopped = true;
    // A running task is finished when it next suspends; destroying it now would pull its
    // frame from under its own feet.
    if (!r->running) {
        ++iterating;
        Finish(*r);
        --iterating;
        Compact();
    }
}

void TaskScheduler::StopAll(const Component* owner) {
    if (!owner) return;
    ++iterating;
    for (std::size_t i = 0; i < records.size(); ++i) {
        TaskRecord& r = *records[i];
        if (r.owner != owner || r.done || r.stopped) continue;
        r.stopped = true;
        if (!r.running) Finish(r);
    }
    --iterating;
    Compact();
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    TaskRecord* r = FindRecord(handle);
    return r && !r->done && !r->stopped;
}

std::size_t TaskScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [](auto& r) { return !r->done && !r->stopped; }));
}

void TaskScheduler::ResumeDue() {
    ++iterating;
    const double now = clock.Time() + 1e-7;  // frame deltas summed in floating point
    const std::uint64_t frame = clock.FrameCount();
    const std::size_t count = records.size();  // tasks started meanwhile wait for the next pass
    for (std::size_t i = 0; i < count; ++i) {
        TaskRecord& r = *records[i];
        if (r.done || r.stopped || r.running) continue;
        bool due = false;
        switch (r.wait) {
            case WaitKind::Seconds:
                due = now >= r.until && frame > r.frame;
                break;
            case WaitKind::NextFrame:
                due = frame > r.frame;
                break;
            case WaitKind::Until: {
                // Held here while it runs: it may stop its own task, which clears the record.
                auto condition = std::move(r.condition);
                r.condition = nullptr;
                try {
                    due = !condition || condition();
                } catch (...) {
                    // Ends its task like an exception inside the task.
                    LogTaskException(std::current_exception());
                    r.stopped = true;
                    Finish(r);
                    continue;
                }
                if (!due && !r.done) r.condition = std::move(condition);
                break;
            }
            default:
                break;
        }
        if (due && !r.stopped && !r.done) Resume(r);
    }
    --iterating;
    Compact();
}

void TaskScheduler::ResumeEndOfFrame() {
    ++iterating;
    const std::uint64_t current = ++pass;
    const std::size_t count = records.size();
    for (std::size_t i = 0; i < count; ++i) {
        TaskRecord& r = *records[i];
        if (r.done || r.stopped || r.running) continue;
        if (r.wait == WaitKind::EndOfFrame && r.pass < current) Resume(r);
    }
    --iterating;
    Compact();
}

void TaskScheduler::Compact() {
    if (iterating > 0) return;
    std::erase_if(records, [](const auto& r) { return r->done; });
}

TaskRecord* TaskScheduler::FindRecord(TaskHandle handle) const {
    if (!handle) return nullptr;
    for (auto& r : records)
        if (r->id == handle.id) return r.get();
    return nullptr;
}

}  // namespace engine
