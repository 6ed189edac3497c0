// SPDX-License-Identifier: MIT
// The exact Klondike solver: depth-first search over canonical positions with safe moves applied
// automatically, bounded by time, states and memory, cancellable, and free of shared state so any
// number of solves may run at once on different threads. Positions are remembered whole, never by
// a hash alone, so "impossible" is a proof; a solution is a line of legal moves.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string_view>
#include <vector>

#include "solver/Position.h"
#include "solver/Solution.h"

namespace brimlow::solver {

struct Budget {
    std::chrono::milliseconds time{10'000};     // zero or less: no time limit
    // Positions searched (once more for one a cache forgot); 0: no limit.
    std::uint64_t states = 0;
    std::size_t memoryBytes = 512u << 20;       // tables of positions searched and search stack
    // Cut positions that `HasBlockedCard` or `IsDeadlocked` prove lost (tests switch it off to
    // cross-check them).
    bool deadlockCuts = true;
    // Skip a position reached with a demanded follow-up when it is known without one, and one
    // known with a waste from which turning the stock leads to this one's (likewise).
    bool coverCuts = true;
    // Send home every tableau top that could come straight back, so that the search meets such
    // twin positions once (likewise).
    bool returnableHome = true;
    // Test hooks (`TableTestHooks`): fewer hash bits force positions into the same probe runs of
    // the table; comparing hashes only shows what keeping positions whole rules out.
    int tableHashBits = 64;
    bool tableHashesOnly = false;
};

enum class Status { Solved, Impossible, Unknown };

enum class StopReason {
    Won,          // a winning line was found
    Exhausted,    // every reachable position was searched (or a blocked card or a deadlock proves the loss)
    TimeLimit,
    StateLimit,
    MemoryLimit,
    Cancelled,
};

struct Result {
    Status status = Status::Unknown;
    StopReason reason = StopReason::Exhausted;
    std::vector<Step> steps;   // the winning line when solved
    std::uint64_t states = 0;  // positions searched
    std::chrono::microseconds elapsed{0};
    std::size_t peakBytes = 0;
};

// The solver sees every card, face-down ones included.
Result Solve(const Position& start, const Budget& budget = {}, std::stop_token stop = {});

std::string_view StatusName(Status s);      // "solved", "impossible", "unknown"
std::string_view ReasonName(StopReason r);  // "won", "exhausted", "time", "states", "memory", "cancelled"

// A card that can never leave its pile: not a king, a lower card of its own suit lies under it in
// the same pile, and so do both cards it could be put on, or one of them while its twin (the other
// card of its value and colour) lies above it with a lower card of its own suit under it as well.
// Such a position is lost whatever is played.
bool HasBlockedCard(const Position& p);

}  // namespace brimlow::solver
