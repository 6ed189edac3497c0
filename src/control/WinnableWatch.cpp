// SPDX-License-Identifier: MIT
#include "control/WinnableWatch.h"

#include <utility>

#include "control/SolverTable.h"
#include "game/Klondike.h"

namespace brimlow {
namespace {

// Follows one table at a time: its key is looked up among the remembered verdicts, and only an
// unknown table goes to the background solver. Follow and StartRewind hand out work and keep a
// ticket; Poll trades the ticket for a report, stores what was decided and updates what is shown.
// A table search and a rewind search are never awaited together, since starting either drops the
// other's ticket. Results are stored by table key, so both kinds of search feed the same memory.
solver::Budget InGameBudget() {
    solver::Budget budget;
    budget.time = WinnableWatch::SEARCH_TIME;
    budget.memoryBytes = WinnableWatch::SEARCH_MEMORY;
    return budget;
}

Winnability VerdictOf(solver::Status status) {
    switch (status) {
        case solver::Status::Solved: return Winnability::Winnable;
        case solver::Status::Impossible: return Winnability::Lost;
        case solver::Status::Unknown: break;
    }
    return Winnability::Unknown;
}

}  // namespace

WinnableWatch::WinnableWatch() = default;
WinnableWatch::~WinnableWatch() = default;

// Creates the solver on first use. Code that only cancels, waits or polls tests the pointer
// instead, so it does not create one for nothing.
solver::BackgroundSolver& WinnableWatch::Solver() {
    if (!solver) solver = std::make_unique<solver::BackgroundSolver>();
    return *solver;
}

void WinnableWatch::Follow(const Klondike& game) {
    const solver::Table table = SolverTableOf(game);
    std::string key = TableKey(table);
    // The same table is skipped while its search runs and after it ended, even undecided. This
    // return comes before the rewind ticket is dropped, so such a repeat leaves a rewind search
    // going.
    if (key == current && (ticket || currentSearched)) return;
    current = std::move(key);
    currentSearched = false;
    // An empty history means that this is the deal's first position. The key is set once per deal,
    // until Forget clears it.
    if (game.GetRecordList().IsEmpty() && startKey.empty()) startKey = current;
    rewindTicket.reset();
    if (const auto it = known.find(current); it != known.end()) {
        ticket.reset();
        if (solver) solver->Cancel();
        Show(it->second);
        currentSearched = true;
        return;
    }
    // The previous table's verdict must not be shown for this one while the search runs.
    shown = {};
    ticket = Solver().Start(table, InGameBudget());
    // A table the solver refuses (a damaged restore) stays unknown.
    if (!ticket && solver) solver->Cancel();
}

// The start key has to go too: Follow sets it only when it is empty, so a kept key would tie the
// start verdict to the former deal.
void WinnableWatch::Forget() {
    if (solver) solver->Cancel();
    known.clear();
    current.clear();
    startKey.clear();
    ticket.reset();
    rewindTicket.reset();
    rewind.reset();
    currentSearched = false;
    shown = {};
    startVerdict = Winnability::Unknown;
}

void WinnableWatch::Show(const Known& k) {
    shown = k;
    // The first position can also be answered from memory, without a search of its own, so the
    // start verdict is taken here as well as in Learn.
    if (current == startKey) startVerdict = shown.verdict;
}

void WinnableWatch::Learn(const std::string& key, const solver::Result& result) {
    const Winnability v = VerdictOf(result.status);
    // An undecided table may be decided by a later search with more luck; nothing is kept.
    if (v == Winnability::Unknown) return;
    Known k{v, nullptr, 0};
    if (v == Winnability::Winnable) k.line = std::make_shared<const std::vector<solver::Step>>(result.steps);
    known[key] = std::move(k);
    if (key == startKey) startVerdict = v;
}

bool WinnableWatch::Poll(const Klondike& game) {
    if (!solver) return false;
    // While this search is unfinished the rewind branch is not reached, which loses nothing
    // because only one of the two tickets can be set.
    if (ticket) {
        const auto report = solver->ReportOf(*ticket);
        if (!report) return false;
        ticket.reset();
        currentSearched = true;
        Learn(current, report->result);
        const auto it = known.find(current);
        // Learn stores nothing for an undecided table, so a missing entry shows as unknown.
        Show(it != known.end() ? it->second : Known{});
        // The game may have changed since it was last followed; the line fits only the table it
        // was found for.
        if (shown.line && TableKey(SolverTableOf(game)) == current) {
            const std::vector<solver::Table> along = TablesAlong(game, *shown.line);
            // For a line of three steps, the table after the first step gets from = 1 and the one
            // after the last gets from = 3, where NextStep has nothing left to give.
            for (std::size_t i = 0; i < along.size(); ++i)
                known[TableKey(along[i])] = Known{Winnability::Winnable, shown.line, i + 1};
        }
        return true;
    }
    if (rewindTicket) {
        const auto report = solver->ReportOf(*rewindTicket);
        if (!report) return false;
        FinishRewind(*report);
        return true;
    }
    return false;
}

std::optional<solver::Step> WinnableWatch::NextStep() const {
    if (shown.verdict != Winnability::Winnable || !shown.line || shown.from >= shown.line->size())
        return std::nullopt;
    return (*shown.line)[shown.from];
}

// If the timeout passes first, the ticket stays and the verdict is still unknown; a later Poll can
// pick it up.
Winnability WinnableWatch::WaitVerdict(const Klondike& game, std::chrono::milliseconds timeout) {
    if (ticket && solver) solver->Wait(*ticket, timeout);
    Poll(game);
    return shown.verdict;
}

bool WinnableWatch::StartRewind(const Klondike& game) {
    rewind.reset();
    const std::vector<solver::Table> tables = HistoryTables(game);
    // One table alone is the present one with no action to take back; an empty list means that the
    // history could not be replayed.
    if (tables.size() < 2) return false;
    rewindKeys.clear();
    for (const solver::Table& t : tables) rewindKeys.push_back(TableKey(t));
    if (startKey.empty()) startKey = rewindKeys.front();
    // Back from the newest: the positions known lost are passed over, one known to be winnable
    // ends the search at once, and only the rest is handed to the solver.
    std::size_t end = rewindKeys.size();
    // With five tables of which the newest two are known lost, end goes from 5 to 3 and index 2 is
    // the newest one still open.
    while (end > 0) {
        const auto it = known.find(rewindKeys[end - 1]);
        if (it == known.end() || it->second.verdict != Winnability::Lost) break;
        --end;
    }
    if (end == 0) {
        rewind = Rewind{Rewind::Outcome::NeverWinnable, 0};
        return true;
    }
    if (const auto it = known.find(rewindKeys[end - 1]); it != known.end() && it->second.verdict == Winnability::Winnable) {
        // In that example index 2 is known to be winnable, and 5 - 3 = 2 actions lead back to it
        // from index 4.
        rewind = Rewind{Rewind::Outcome::Found, static_cast<int>(rewindKeys.size() - end)};
        return true;
    }
    std::vector<solver::Position> positions;
    positions.reserve(end);
    for (std::size_t i = 0; i < end; ++i) {
        auto p = solver::Position::FromTable(tables[i]);
        // Leaving here, before the table's ticket is dropped, keeps a search of the current table
        // alive.
        if (!p) return false;
        positions.push_back(std::move(*p));
    }
    // Kept for FinishRewind: the keys from here on were already known lost and were not handed
    // over.
    rewindSearched = end;
    ticket.reset();
    rewindTicket = Solver().StartLatestWinnable(std::move(positions), InGameBudget());
    return true;
}

void WinnableWatch::FinishRewind(const solver::BackgroundSolver::Report& report) {
    rewindTicket.reset();
    const std::size_t searched = rewindSearched;
    if (report.index) {
        // The positions were handed over from the oldest on, so the solver's index is also the
        // index into rewindKeys.
        const std::size_t found = *report.index;
        // Everything after the winnable position was searched and proved lost.
        for (std::size_t i = found + 1; i < searched; ++i) known[rewindKeys[i]] = Known{Winnability::Lost, nullptr, 0};
        Learn(rewindKeys[found], report.result);
        // With five keys and found = 1, three actions are taken back: from index 4 to index 1.
        rewind = Rewind{Rewind::Outcome::Found, static_cast<int>(rewindKeys.size() - 1 - found)};
        return;
    }
    if (report.result.status == solver::Status::Impossible) {
        for (std::size_t i = 0; i < searched; ++i) known[rewindKeys[i]] = Known{Winnability::Lost, nullptr, 0};
        // The oldest key was among those searched, so when it is the deal's start, the start is
        // lost too.
        if (!startKey.empty() && startKey == rewindKeys.front()) startVerdict = Winnability::Lost;
        rewind = Rewind{Rewind::Outcome::NeverWinnable, 0};
        return;
    }
    rewind = Rewind{Rewind::Outcome::Undecided, 0};
}

std::optional<WinnableWatch::Rewind> WinnableWatch::TakeRewind(const Klondike& game) {
    if (rewindTicket) Poll(game);
    // Emptying the member hands the answer out once. StartRewind may have set it without a search,
    // in which case there was no ticket to poll.
    return std::exchange(rewind, std::nullopt);
}

void WinnableWatch::WaitRewind(const Klondike& game, std::chrono::milliseconds timeout) {
    if (rewindTicket && solver) solver->Wait(*rewindTicket, timeout);
    Poll(game);
}

}  // namespace brimlow
