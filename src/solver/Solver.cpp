// SPDX-License-Identifier: MIT
// Sections: settled positions and their play-out; the blocked-card proof; the search loop.
#include "solver/Solver.h"

#include <algorithm>
#include <optional>

#include "solver/Deadlock.h"
#include "solver/Deal.h"
#include "solver/Dominance.h"
#include "solver/MoveGenerator.h"
#include "solver/Talon.h"
#include "solver/TranspositionTable.h"

namespace brimlow::solver {

namespace {

using Clock = std::chrono::steady_clock;

// Restart rounds: positions allowed in the first and the growth per round; once rounds are larger
// than RELAX_AFTER_STATES a draw-three deal is searched in draw one as well. NOISE is the score range of
// the shuffle.
constexpr std::uint64_t FIRST_ROUND_STATES = 1000;
// The draw-one search starts early: it proves most lost draw-three deals many times faster.
constexpr std::uint64_t RELAX_AFTER_STATES = 5000;
// Rounds grow by 30 %: with the finished positions kept, a restart costs little, and frequent
// ones find more of the hard wins.
constexpr std::uint64_t ROUND_GROWTH_PERCENT = 130;
constexpr std::uint32_t NOISE = 80;
constexpr int TALON_FIRST_BONUS = 100;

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
            const CardId twin = MakeCard(SuitOf(x) ^ 2, rank);
            int hostsBelow = 0;
            bool lowerBelow = false, twinLowerBelow = false;
            for (int i = 0; i < q; ++i) {
                const CardId c = p.At(j, i);
                if (FitsOn(x, c)) ++hostsBelow;
                if (SuitOf(c) == SuitOf(x) && RankOf(c) < rank) lowerBelow = true;
                if (SuitOf(c) == SuitOf(twin) && RankOf(c) < rank) twinLowerBelow = true;
            }
            if (!lowerBelow) continue;
            if (hostsBelow == 2) return true;
            // With one host under it, it needs the other; its twin above it (which cannot ride on
            // the card under it, nor go home before it) leaves first, onto that same host, and
            // can never leave it again: its only other host is under this card too.
            if (hostsBelow == 1 && twinLowerBelow) {
                for (int r = q + 1; r < p.PileSize(j); ++r) {
                    if (p.At(j, r) == twin && !(r - 1 >= p.FaceDown(j) && FitsOn(twin, p.At(j, r - 1)))) return true;
                }
            }
        }
    }
    return false;
}

namespace {

enum class RoundEnd { Won, Exhausted, RoundLimit, TimeLimit, StateLimit, MemoryLimit, Cancelled };

struct SearchContext {
    const Budget& budget;
    std::stop_token stop;
    Clock::time_point deadline;
    bool timed;
    Result& result;  // states and peak memory add up over the rounds
    DeadlockMemo deadlocks{};
};

// The key of `p`, reached by `m`, with the follow-up `m` demands. A demand names a pile; it is
// keyed by that pile's top card, as piles are interchangeable.
TableKey DemandedKey(const Position& p, const TableKey& plain, const Move& m) {
    const int pile = m.follow == FOLLOW_USE_FROM ? m.from : m.to;
    return plain.WithDemand(m.follow, p.PileSize(pile) > 0 ? p.Top(pile) : CARD_COUNT);
}

// What one search (of a deal in one draw mode) knows: the positions searched without a demand,
// and a cache of those searched with one.
struct Known {
    Known(std::size_t tableBytes, const TableTestHooks& hooks)
        : table(tableBytes, hooks), demanded(tableBytes / DEMANDED_SHARE) {}
    std::size_t Bytes() const { return table.Bytes() + demanded.Bytes(); }

    static constexpr std::size_t DEMANDED_SHARE = 16;  // of the memory, at most
    TranspositionTable table;
    PositionCache demanded;
};

// One complete depth-first search from `p` (safe moves already played, `trail` leading to it),
// stopped after `roundStates` new positions. `noiseSeed` other than 0 shuffles
// moves of similar promise, so that restarts look at different parts of the tree first.
RoundEnd SearchRound(SearchContext& ctx, Known& known, Position& p, std::vector<Move>& trail,
                     std::uint64_t roundStates, std::uint64_t noiseSeed) {
    TranspositionTable& seen = known.table;
    // Every other restart tries talon cards first: the two orders fail on different deals.
    const int talonBonus = noiseSeed % 2 == 1 ? TALON_FIRST_BONUS : 0;
    auto settle = [&]() {
        if (!IsSettled(p)) return false;
        Position copy = p;
        const std::size_t mark = trail.size();
        PlayOut(copy, trail);
        if (copy.IsWon()) return true;
        trail.resize(mark);
        return false;
    };
    const TableKey rootKey = TableKey::Of(p);
    const int rootWaste = p.WasteClass();
    if (seen.Add(rootKey, rootWaste) == TranspositionTable::Result::Full) return RoundEnd::MemoryLimit;
    std::uint64_t roundCount = 1;
    DealRandom noise(noiseSeed);

    struct Frame {
        std::uint32_t begin, end, next, trailMark;
        TableKey key;  // the position's key and waste class in `seen`, or in the cache
        int waste;
        bool demanded;
    };
    std::vector<Move> moves;
    std::vector<Frame> frames;
    // `demand`: the move that led here when it only prepared the next one (see `Follow`).
    auto push = [&](const Move* demand, const TableKey& key, int waste) {
        Frame f{};
        f.demanded = demand != nullptr;
        f.key = key;
        f.waste = waste;
        f.begin = static_cast<std::uint32_t>(moves.size());
        SearchMoves(p, moves, talonBonus, demand);
        if (noiseSeed != 0 && moves.size() - f.begin > 1) {
            for (auto it = moves.begin() + f.begin; it != moves.end(); ++it) {
                it->score = static_cast<std::int16_t>(it->score + static_cast<int>(noise.Below(NOISE)));
            }
            SortBestFirst(moves, f.begin);
        }
        f.end = static_cast<std::uint32_t>(moves.size());
        f.next = f.begin;
        // The children's slots lie far apart in large tables and most children are only looked
        // up: start loading them all now, so that the look-ups wait on memory together, not one
        // after another (safe moves after a move may still lead elsewhere; those wait).
        for (std::uint32_t k = f.begin; k < f.end; ++k) {
            Move child = moves[k];
            p.Apply(child);
            const TableKey childKey = TableKey::Of(p);
            if (child.follow == FOLLOW_ANY) {
                seen.Prefetch(childKey);
            } else {
                known.demanded.Prefetch(DemandedKey(p, childKey, child));
                if (ctx.budget.coverCuts) seen.Prefetch(childKey);
            }
            p.Undo(child);
        }
        f.trailMark = static_cast<std::uint32_t>(trail.size());
        frames.push_back(f);
    };
    const std::uint32_t rootMark = static_cast<std::uint32_t>(trail.size());
    auto undoTo = [&](std::uint32_t mark) {
        while (trail.size() > mark) {
            p.Undo(trail.back());
            trail.pop_back();
        }
    };
    auto bytesInUse = [&]() {
        return known.Bytes() + moves.capacity() * sizeof(Move) + frames.capacity() * sizeof(Frame) +
               trail.capacity() * sizeof(Move);
    };
    auto end = [&](RoundEnd e) {
        ctx.result.peakBytes = std::max(ctx.result.peakBytes, bytesInUse());
        if (e != RoundEnd::Won) undoTo(rootMark);
        return e;
    };
    push(nullptr, rootKey, rootWaste);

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
        // A card just taken back from its foundation stays for what it was taken back for.
        ApplySafeMoves(p, trail, ctx.budget.returnableHome && m.kind != MoveKind::FoundationToTableau);
        // Safe moves may already have used what `m` prepared; then nothing is demanded.
        const bool demands = m.follow != FOLLOW_ANY && trail.size() == beforeSafe;
        const TableKey plainKey = TableKey::Of(p);
        const TableKey key = demands ? DemandedKey(p, plainKey, m) : plainKey;
        // In draw three the same table with a waste from which turning the stock leads to this
        // one's can play all this one can, and more.
        const int waste = p.WasteClass();
        const std::uint32_t covering = ctx.budget.coverCuts ? p.WastesLeadingHere() : 0;
        // The slots looked at next are far apart in large tables: fetch them all at once.
        if (demands) {
            if (ctx.budget.coverCuts) seen.Prefetch(plainKey);
            known.demanded.Prefetch(key);
        } else {
            seen.Prefetch(key);
        }
        // A loss proof is looked for where one can newly appear, as measured over hard deals:
        // after a card is turned over or laid out from the talon, hardly ever after other moves.
        const bool mayDeadlock = ctx.budget.deadlockCuts && (m.kind == MoveKind::TalonToTableau ||
                                                              (m.kind == MoveKind::TableauToTableau && m.revealed));
        if (mayDeadlock) ctx.deadlocks.Prefetch(p);
        if (settle()) return end(RoundEnd::Won);
        // A demand only narrows the moves open in a position, so the same position known without
        // one (searched to the end without a win, or open on the path, where the search from it
        // covers every continuation of this one) leaves nothing new here; so does one known with
        // a waste that leads here.
        if (demands) {
            bool again = known.demanded.Contains(key, waste, covering) ||
                          (ctx.budget.coverCuts && seen.Contains(plainKey, covering));
            // Left by the cache, a position on the path with a demand would be searched again
            // below itself, round and round, if only positions with demands lay between; those
            // are the last frames.
            for (auto it = frames.rbegin(); !again && it != frames.rend() && it->demanded; ++it) {
                again = it->waste == waste && it->key.words == key.words;
            }
            if (again) {
                undoTo(mark);
                continue;
            }
            known.demanded.Put(key, waste);
        } else {
            const auto added = seen.Add(key, waste, covering);
            if (added == TranspositionTable::Result::Present) {
                undoTo(mark);
                continue;
            }
            if (added == TranspositionTable::Result::Full) return end(RoundEnd::MemoryLimit);
        }
        ++ctx.result.states;
        ++roundCount;
        if (mayDeadlock && ctx.deadlocks.IsDeadlocked(p)) {
            undoTo(mark);
            continue;
        }
        if ((ctx.result.states & 1023) == 0) {
            ctx.result.peakBytes = std::max(ctx.result.peakBytes, bytesInUse());
            if (ctx.stop.stop_requested()) return end(RoundEnd::Cancelled);
            if (ctx.timed && Clock::now() >= ctx.deadline) return end(RoundEnd::TimeLimit);
            if (ctx.result.peakBytes > ctx.budget.memoryBytes + (ctx.budget.memoryBytes >> 2)) {
                return end(RoundEnd::MemoryLimit);
            }
        }
        if (ctx.budget.states != 0 && ctx.result.states >= ctx.budget.states) return end(RoundEnd::StateLimit);
        if (roundCount >= roundStates) {
            // Positions left while searched stay known to the next round: whatever wins from
            // them passes through a position still being searched. Those on the path are not
            // finished, so they are forgotten and searched again.
            auto forget = [&](const TableKey& k, int w, bool demanded) {
                if (demanded) {
                    known.demanded.Forget(k);
                } else {
                    seen.Remove(k, w);
                }
            };
            forget(key, waste, demands);
            for (const Frame& open : frames) forget(open.key, open.waste, open.demanded);
            return end(RoundEnd::RoundLimit);
        }
        push(demands ? &m : nullptr, key, waste);
    }
    return end(RoundEnd::Exhausted);
}

}  // namespace

Result Solve(const Position& start, const Budget& budget, std::stop_token stop) {
    const auto began = Clock::now();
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

    ApplySafeMoves(p, trail, budget.returnableHome);
    if (IsSettled(p)) {
        Position copy = p;
        PlayOut(copy, trail);
        if (copy.IsWon()) return finish(Status::Solved, StopReason::Won);
        trail.clear();
        p = start;
        ApplySafeMoves(p, trail, budget.returnableHome);
    }
    if (budget.deadlockCuts && (HasBlockedCard(p) || IsDeadlocked(p))) {
        return finish(Status::Impossible, StopReason::Exhausted);
    }

    // Depth-first search is heavy-tailed: one early wrong turn can hide a win behind millions of
    // positions. Restarts with shuffled move order and a doubling limit find most such wins
    // quickly. The rounds share the positions already finished, so a restart spends its budget
    // on new ground, and a round that runs out of positions proves the loss.
    SearchContext ctx{budget, stop, began + budget.time, budget.time.count() > 0, result};
    std::uint64_t roundStates = FIRST_ROUND_STATES;
    // Draw one can play every sequence of draw three, so a deal lost in draw one is lost in draw
    // three, and draw one is far quicker to search: a draw-three deal that takes long is searched
    // in draw one too, round for round, until that search wins or proves the loss. Its rounds are
    // twice as long: the longer a deal takes, the likelier it is lost (three in four of the deals
    // that take a draw-one search more than a million positions are), and then the draw-three
    // search only spends time; a deal won in draw one only late leaves a third of the time to it.
    bool relaxing = p.Draw() == DrawMode::Three;
    const std::size_t tableBytes = relaxing ? budget.memoryBytes / 2 : budget.memoryBytes;
    const TableTestHooks hooks{budget.tableHashBits, budget.tableHashesOnly};
    std::optional<Known> seen(std::in_place, tableBytes, hooks);
    std::optional<Known> relaxedSeen;
    Position one = p.WithDraw(DrawMode::One);
    auto unknown = [&](RoundEnd e) {
        return finish(Status::Unknown, e == RoundEnd::TimeLimit     ? StopReason::TimeLimit
                                       : e == RoundEnd::StateLimit  ? StopReason::StateLimit
                                       : e == RoundEnd::MemoryLimit ? StopReason::MemoryLimit
                                                                    : StopReason::Cancelled);
    };
    for (std::uint64_t round = 0;; ++round) {
        if (relaxing && roundStates > RELAX_AFTER_STATES) {
            if (!relaxedSeen) relaxedSeen.emplace(seen ? tableBytes : budget.memoryBytes, hooks);
            std::vector<Move> scratch = trail;
            const RoundEnd e = SearchRound(ctx, *relaxedSeen, one, scratch, roundStates * 2, round);
            if (e == RoundEnd::Exhausted) return finish(Status::Impossible, StopReason::Exhausted);
            if (e == RoundEnd::Won || e == RoundEnd::MemoryLimit) {
                relaxing = false;
                relaxedSeen.reset();
                // The draw-three search may now have the whole memory budget, if it is still on.
                if (!seen) return unknown(RoundEnd::MemoryLimit);
                seen->table.Widen(budget.memoryBytes);
            } else if (e != RoundEnd::RoundLimit) {
                return unknown(e);
            }
        }
        if (seen) {
            const RoundEnd e = SearchRound(ctx, *seen, p, trail, roundStates, round);
            if (e == RoundEnd::Won) return finish(Status::Solved, StopReason::Won);
            if (e == RoundEnd::Exhausted) return finish(Status::Impossible, StopReason::Exhausted);
            if (e == RoundEnd::MemoryLimit && relaxing) {
                // Out of room, the draw-three search leaves it to the draw-one one, which may
                // still prove the loss.
                seen.reset();
                if (relaxedSeen) relaxedSeen->table.Widen(budget.memoryBytes);
            } else if (e != RoundEnd::RoundLimit) {
                return unknown(e);
            }
        }
        roundStates = roundStates * ROUND_GROWTH_PERCENT / 100;
    }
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
