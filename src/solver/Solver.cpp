// SPDX-License-Identifier: MIT
// Sections: settled positions and their play-out; the blocked-card proof; the search loop.
#include "solver/Solver.h"

#include "solver/Dominance.h"
#include "solver/MoveGenerator.h"
#include "solver/Talon.h"
#include "solver/TranspositionTable.h"

namespace brimlow::solver {

namespace {

using Clock = std::chrono::steady_clock;

// Every tableau card is face up (and in draw three the talon is gone): the lowest card still in play
// is then always free to go home, so the game is won by playing cards home in any order.
bool IsSettled(const Position& p) {
    if (p.IsWon()) return true;
    if (p.FaceDownTotal() != 0) return false;
    return p.Draw() == DrawMode::One || p.TalonSize() == 0;
}

void PlayOut(Position& p, std::vector<Move>& trail) {
    while (!p.IsWon()) {
        bool moved = false;
        for (int j = 0; j < TABLEAU_COUNT && !moved; ++j) {
            if (p.PileSize(j) > 0 && p.FitsFoundation(p.Top(j))) {
                Move m{.kind = MoveKind::TableauToFoundation, .from = static_cast<std::uint8_t>(j)};
                p.Apply(m);
                trail.push_back(m);
                moved = true;
            }
        }
        for (int i = 0; i < p.TalonSize() && !moved; ++i) {
            if (p.FitsFoundation(p.TalonAt(i)) && (ReachFrom(p.Draw(), p.TalonSize(), p.Waste()).mask >> i & 1)) {
                Move m{.kind = MoveKind::TalonToFoundation, .from = static_cast<std::uint8_t>(i)};
                p.Apply(m);
                trail.push_back(m);
                moved = true;
            }
        }
        if (!moved) return;
    }
}

}  // namespace

bool HasBlockedCard(const Position& p) {
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        for (int q = 1; q < p.PileSize(j); ++q) {
            const CardId x = p.At(j, q);
            const int rank = RankOf(x);
            if (rank == KING) continue;
            const CardId under = p.At(j, q - 1);
            if (q - 1 >= p.FaceDown(j) && FitsOn(x, under)) continue;  // may leave as part of a run
            int hostsBelow = 0;
            bool lowerBelow = false;
            for (int i = 0; i < q; ++i) {
                const CardId c = p.At(j, i);
                if (FitsOn(x, c)) ++hostsBelow;
                if (SuitOf(c) == SuitOf(x) && RankOf(c) < rank) lowerBelow = true;
            }
            if (hostsBelow == 2 && lowerBelow) return true;
        }
    }
    return false;
}

Result Solve(const Position& start, const Budget& budget, std::stop_token stop) {
    const auto began = Clock::now();
    const bool timed = budget.time.count() > 0;
    const auto deadline = began + budget.time;
    Result result;
    Position p = start;
    std::vector<Move> trail;

    auto finish = [&](Status status, StopReason reason) {
        result.status = status;
        result.reason = reason;
        if (status == Status::Solved) result.steps = ToSteps(start, trail);
        result.elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);
        return result;
    };
    auto settle = [&]() {
        if (!IsSettled(p)) return false;
        Position copy = p;
        const std::size_t mark = trail.size();
        PlayOut(copy, trail);
        if (copy.IsWon()) return true;
        trail.resize(mark);
        return false;
    };

    ApplySafeMoves(p, trail);
    if (settle()) return finish(Status::Solved, StopReason::Won);
    if (HasBlockedCard(p)) return finish(Status::Impossible, StopReason::Exhausted);

    TranspositionTable seen(budget.memoryBytes);
    seen.Add(p.Key());
    result.states = 1;

    struct Frame {
        std::uint32_t begin, end, next, trailMark;
    };
    std::vector<Move> moves;
    std::vector<Frame> frames;
    // `demand`: the move that led here when it only prepared the next one (see `Follow`).
    auto push = [&](const Move* demand) {
        Frame f{};
        f.begin = static_cast<std::uint32_t>(moves.size());
        SearchMoves(p, moves);
        if (demand) {
            auto kept = moves.begin() + f.begin;
            for (auto it = kept; it != moves.end(); ++it) {
                const bool emptyTarget = it->kind != MoveKind::TableauToFoundation &&
                                         it->kind != MoveKind::TalonToFoundation && p.PileSize(it->to) == 0;
                if (Follows(*demand, *it, emptyTarget)) *kept++ = *it;
            }
            moves.erase(kept, moves.end());
        }
        f.end = static_cast<std::uint32_t>(moves.size());
        f.next = f.begin;
        f.trailMark = static_cast<std::uint32_t>(trail.size());
        frames.push_back(f);
    };
    auto undoTo = [&](std::uint32_t mark) {
        while (trail.size() > mark) {
            p.Undo(trail.back());
            trail.pop_back();
        }
    };
    auto bytesInUse = [&]() {
        return seen.Bytes() + moves.capacity() * sizeof(Move) + frames.capacity() * sizeof(Frame) +
               trail.capacity() * sizeof(Move);
    };
    push(nullptr);

    while (!frames.empty()) {
        Frame& f = frames.back();
        if (f.next == f.end) {
            moves.resize(f.begin);
            frames.pop_back();
            if (!frames.empty()) undoTo(frames.back().trailMark);
            continue;
        }
        const std::uint32_t mark = f.trailMark;
        Move m = moves[f.next++];
        p.Apply(m);
        trail.push_back(m);
        const std::size_t beforeSafe = trail.size();
        ApplySafeMoves(p, trail);
        // Safe moves may already have used what `m` prepared; then nothing is demanded.
        const bool demands = m.follow != FOLLOW_ANY && trail.size() == beforeSafe;
        if (settle()) {
            result.peakBytes = std::max(result.peakBytes, bytesInUse());
            return finish(Status::Solved, StopReason::Won);
        }
        // A demand names a pile; it is keyed by that pile's content, as piles are interchangeable.
        std::uint64_t key = p.Key();
        if (demands) {
            const int pile = m.follow == FOLLOW_USE_FROM ? m.from : m.to;
            key ^= (p.PileKey(pile) + m.follow) * 0x9e3779b97f4a7c15ULL;
        }
        const auto added = seen.Add(key);
        if (added == TranspositionTable::Result::Present) {
            undoTo(mark);
            continue;
        }
        if (added == TranspositionTable::Result::Full) {
            result.peakBytes = std::max(result.peakBytes, bytesInUse());
            return finish(Status::Unknown, StopReason::MemoryLimit);
        }
        ++result.states;
        if ((result.states & 1023) == 0) {
            result.peakBytes = std::max(result.peakBytes, bytesInUse());
            if (stop.stop_requested()) return finish(Status::Unknown, StopReason::Cancelled);
            if (timed && Clock::now() >= deadline) return finish(Status::Unknown, StopReason::TimeLimit);
            if (result.peakBytes > budget.memoryBytes + (budget.memoryBytes >> 2)) {
                return finish(Status::Unknown, StopReason::MemoryLimit);
            }
        }
        if (budget.states != 0 && result.states >= budget.states) {
            return finish(Status::Unknown, StopReason::StateLimit);
        }
        push(demands ? &m : nullptr);
    }
    result.peakBytes = std::max(result.peakBytes, bytesInUse());
    return finish(Status::Impossible, StopReason::Exhausted);
}

std::string_view StatusName(Status s) {
    switch (s) {
        case Status::Solved: return "solved";
        case Status::Impossible: return "impossible";
        case Status::Unknown: return "unknown";
    }
    return "unknown";
}

std::string_view ReasonName(StopReason r) {
    switch (r) {
        case StopReason::Won: return "won";
        case StopReason::Exhausted: return "exhausted";
        case StopReason::TimeLimit: return "time";
        case StopReason::StateLimit: return "states";
        case StopReason::MemoryLimit: return "memory";
        case StopReason::Cancelled: return "cancelled";
    }
    return "exhausted";
}

}  // namespace brimlow::solver
