// SPDX-License-Identifier: MIT
#include "solver/BackgroundSolver.h"

#include <utility>

namespace brimlow::solver {

// Runs searches one at a time on a worker thread. `Submit` puts a job in the single `pending` slot
// and stops the running search; `Work` takes the job, runs it unlocked, and publishes the report
// in `done` unless it was overtaken or cancelled. The mutex guards the shared state, and `changed`
// wakes both the worker and callers in `Wait`.
BackgroundSolver::BackgroundSolver(std::function<void(const Report&)> onFinished)
    : finished(std::move(onFinished)), worker([this](std::stop_token quit) { Work(quit); }) {}

BackgroundSolver::~BackgroundSolver() {
    {
        std::lock_guard lock(mutex);
        running.request_stop();
        pending.reset();
    }
    // Ends the worker's loop; the join follows when `worker` is destroyed, before the other
    // members, so the thread never outlives the state it uses.
    worker.request_stop();
    changed.notify_all();
}

BackgroundSolver::Ticket BackgroundSolver::Start(const Position& position, const Budget& budget) {
    return Submit(Job{.positions = {position}, .budget = budget});
}

std::optional<BackgroundSolver::Ticket> BackgroundSolver::Start(const Table& table, const Budget& budget) {
    const auto position = Position::FromTable(table);
    if (!position) return std::nullopt;
    return Start(*position, budget);
}

BackgroundSolver::Ticket BackgroundSolver::StartLatestWinnable(std::vector<Position> history,
                                                               const Budget& budget) {
    return Submit(Job{.positions = std::move(history), .history = true, .budget = budget});
}

BackgroundSolver::Ticket BackgroundSolver::Submit(Job job) {
    std::lock_guard lock(mutex);
    // Tickets count up from 1, which leaves 0 free to mean that no search is running.
    job.ticket = ++latest;
    running.request_stop();
    // A job the worker has not yet taken up is overwritten and never runs.
    pending = std::move(job);
    changed.notify_all();
    return latest;
}

void BackgroundSolver::Cancel() {
    std::lock_guard lock(mutex);
    // `latest` stays as it is, so the worker recognises a cancelled search by its stop token, not
    // by its ticket.
    running.request_stop();
    pending.reset();
    changed.notify_all();
}

std::optional<BackgroundSolver::Report> BackgroundSolver::ReportOf(Ticket ticket) const {
    std::lock_guard lock(mutex);
    if (done && done->ticket == ticket) return done;
    return std::nullopt;
}

std::optional<BackgroundSolver::Report> BackgroundSolver::Wait(Ticket ticket,
                                                               std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex);
    // Over once the search has ended, or will never run: overtaken, or cancelled before it began.
    changed.wait_for(lock, timeout, [&] {
        return ended >= ticket || latest != ticket || (!pending && runningTicket != ticket);
    });
    // Checked whatever ended the wait. After a timeout, a cancel or a newer search, `done`
    // normally holds another ticket or nothing, and the caller gets nullopt.
    if (done && done->ticket == ticket) return done;
    return std::nullopt;
}

void BackgroundSolver::Work(std::stop_token quit) {
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, quit, [this] { return pending.has_value(); });
        if (quit.stop_requested()) return;
        Job job = std::move(*pending);
        pending.reset();
        // A stop source can't be reset once stopped, so each job gets a new one. It is swapped
        // under the same lock that takes the job, so a later `Submit` or `Cancel` stops this
        // search and not the previous one.
        running = std::stop_source();
        const std::stop_token stop = running.get_token();
        runningTicket = job.ticket;
        lock.unlock();
        Report report = Run(job, stop);
        lock.lock();
        const bool current = job.ticket == latest && !stop.stop_requested();
        if (current) done = report;
        // Announced before it counts as ended, so that a waiter finds it announced.
        if (current && finished) {
            // The callback runs unlocked, so it may call `Start`, `Cancel` or `ReportOf` without
            // deadlock. Its own ticket has not ended yet, though, so a `Wait` for it from there
            // would hold up the worker until the timeout or a newer search.
            lock.unlock();
            finished(report);
            lock.lock();
        }
        runningTicket = 0;
        // Set for stopped searches too, so that their waiters return.
        ended = job.ticket;
        changed.notify_all();
    }
}

BackgroundSolver::Report BackgroundSolver::Run(const Job& job, std::stop_token stop) const {
    Report report;
    report.ticket = job.ticket;
    if (!job.history) {
        report.result = Solve(job.positions.front(), job.budget, stop);
        return report;
    }
    // Counts from the last index down to 0 without the unsigned index wrapping; an empty history
    // skips the loop and gives a default result. With 5 positions, 4 and 3 impossible and 2
    // solved, `index` is 2. If 3 is undecided instead, the loop stops there with `index` empty.
    for (std::size_t i = job.positions.size(); i-- > 0;) {
        report.result = Solve(job.positions[i], job.budget, stop);
        if (report.result.status == Status::Solved) report.index = i;
        if (report.result.status != Status::Impossible) break;
    }
    return report;
}

}  // namespace brimlow::solver
