// SPDX-License-Identifier: MIT
// Searches positions of a running game on a worker thread of its own, so that the thread that
// asks never waits: a new search cancels the one under way, and the answer is there to be asked
// for (or announced) once found. One search at a time; the latest started is the one that counts.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "solver/Position.h"
#include "solver/Solver.h"

namespace brimlow::solver {

class BackgroundSolver {
public:
    using Ticket = std::uint64_t;

    struct Report {
        Ticket ticket = 0;
        // The verdict, with the winning line from the position searched when solved.
        Result result;
        // For `StartLatestWinnable`: the index in the history of the position `result` is about
        // (the latest one that can still be won), if any is known to be.
        std::optional<std::size_t> index;
    };

    // `finished`, if given, is called on the worker thread with each search that ends without
    // being overtaken by a newer one (a caller would post it to its own thread from there).
    explicit BackgroundSolver(std::function<void(const Report&)> finished = {});
    // Cancels the search under way and waits for the worker to stop.
    ~BackgroundSolver();
    BackgroundSolver(const BackgroundSolver&) = delete;
    BackgroundSolver& operator=(const BackgroundSolver&) = delete;

    // Searches `position` within `budget`, cancelling the search under way. Returns at once.
    Ticket Start(const Position& position, const Budget& budget = {});
    // The same for a table of the game; nullopt (and the search under way left alone) when the
    // table is refused (`Position::FromTable`).
    std::optional<Ticket> Start(const Table& table, const Budget& budget = {});
    // Finds the latest position of `history` (oldest first, as the game went) that can still be
    // won, each searched within `budget`. Every position after a lost one is lost, so the search
    // goes back from the newest until one is won; it stops at the first it cannot decide.
    Ticket StartLatestWinnable(std::vector<Position> history, const Budget& budget = {});

    // Stops the search under way, if any; it reports nothing.
    void Cancel();
    // The report of search `ticket` once it has ended, else nullopt (still running, overtaken by a
    // newer search, or cancelled).
    std::optional<Report> ReportOf(Ticket ticket) const;
    // Waits at most `timeout` for search `ticket` to end (never call it where waiting is not allowed).
    std::optional<Report> Wait(Ticket ticket, std::chrono::milliseconds timeout) const;

private:
    struct Job {
        Ticket ticket = 0;
        std::vector<Position> positions;  // one, or a history
        bool history = false;
        Budget budget;
    };

    Ticket Submit(Job job);
    void Work(std::stop_token quit);
    Report Run(const Job& job, std::stop_token stop) const;

    std::function<void(const Report&)> finished;
    mutable std::mutex mutex;
    mutable std::condition_variable_any changed;
    std::optional<Job> pending;  // started and not yet taken up by the worker
    Ticket latest = 0;           // the newest ticket handed out
    Ticket runningTicket = 0;    // the search the worker is on, or 0
    Ticket ended = 0;            // the last search to end, reported or not
    std::stop_source running;    // stops the search the worker is on
    std::optional<Report> done;  // the latest report of a search that was not overtaken
    std::jthread worker;         // last: stops first
};

}  // namespace brimlow::solver
