// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "solver/BackgroundSolver.h"
#include "solver/Solution.h"

namespace brimlow {

class Klondike;

// Whether the table in front of the player can still be won.
enum class Winnability { Unknown, Winnable, Lost };

// Keeps asking the solver, on its worker thread, whether the game's table can still be won, and
// where the game last could be when it no longer can. The table's thread never waits: it hands
// over the table after each change (`Follow`) and picks the answer up once a frame (`Poll`).
// Verdicts already found are remembered per table, so going back and forth costs no new search.
class WinnableWatch {
public:
    // A search of one table. A table it cannot decide within this stays unknown.
    static constexpr std::chrono::milliseconds SEARCH_TIME{5000};
    static constexpr std::size_t SEARCH_MEMORY = 32u << 20;

    // What a finished rewind search found: how many recorded actions to take back to the latest
    // position from which the deal can be won, or why there is none.
    struct Rewind {
        enum class Outcome {
            Found,         // undo `actions` (0: the table can already be won)
            NeverWinnable, // not even the first position of the deal can be won
            Undecided,     // some position could not be decided in time
        };
        Outcome outcome = Outcome::Undecided;
        int actions = 0;
    };

    WinnableWatch();
    ~WinnableWatch();
    WinnableWatch(const WinnableWatch&) = delete;
    WinnableWatch& operator=(const WinnableWatch&) = delete;

    // Searches the game's table unless it is the one known or searched last; the verdict is
    // unknown until found. Cancels a rewind search under way.
    void Follow(const Klondike& game);
    // A new deal: nothing is known of it yet and every search stops.
    void Forget();
    // Takes the answer of a finished search; true when the verdict or a rewind answer came in.
    // A winning line found for the game's table is followed through it, so that every table on
    // the line keeps the rest of the line: a player (or the hint) keeping to it is never sent
    // along another.
    bool Poll(const Klondike& game);

    Winnability Verdict() const { return shown.verdict; }
    // The table last followed is being searched.
    bool IsSearching() const { return ticket.has_value(); }
    // The verdict on the deal's first position, once it was searched.
    Winnability StartVerdict() const { return startVerdict; }
    // The next step of a winning line from the table last followed, when it can be won.
    std::optional<solver::Step> NextStep() const;
    // Waits up to `timeout` for the verdict on the table last followed (for the driver; never on
    // the window's thread).
    Winnability WaitVerdict(const Klondike& game, std::chrono::milliseconds timeout);

    // Starts looking back through the game's undo history for the latest position that can be
    // won. False when there is nothing to search (no history, or a table the solver refuses).
    bool StartRewind(const Klondike& game);
    bool IsRewindSearching() const { return rewindTicket.has_value(); }
    // The answer of the rewind search, once.
    std::optional<Rewind> TakeRewind(const Klondike& game);
    // Waits up to `timeout` for the rewind search to end (for the driver).
    void WaitRewind(const Klondike& game, std::chrono::milliseconds timeout);

private:
    // A winning line is kept once and shared by every table along it, each from its own step.
    using Line = std::shared_ptr<const std::vector<solver::Step>>;
    struct Known {
        Winnability verdict = Winnability::Unknown;
        Line line;  // when it can be won: the line from step `from` on
        std::size_t from = 0;
    };

    solver::BackgroundSolver& Solver();
    void Learn(const std::string& key, const solver::Result& result);
    void Show(const Known& k);
    void FinishRewind(const solver::BackgroundSolver::Report& report);

    std::unique_ptr<solver::BackgroundSolver> solver;  // made at the first search
    std::unordered_map<std::string, Known> known;      // by table (see TableKey)
    std::string current;                               // the table last followed
    std::optional<solver::BackgroundSolver::Ticket> ticket;
    // The table followed was searched to the end (an undecided table is not searched again).
    bool currentSearched = false;
    Known shown;  // what is known of the table followed
    Winnability startVerdict = Winnability::Unknown;
    std::string startKey;

    // The rewind search: the history's keys (oldest first) and how many of them were handed over.
    std::optional<solver::BackgroundSolver::Ticket> rewindTicket;
    std::vector<std::string> rewindKeys;
    std::size_t rewindSearched = 0;
    std::optional<Rewind> rewind;
};

}  // namespace brimlow
