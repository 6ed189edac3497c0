// SPDX-License-Identifier: MIT
// A plain search for cross-checking the solver: every legal move, no safe moves, no demanded
// follow-ups, no loss proofs, only repeated positions cut. Slow, but simple enough to trust.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "solver/Position.h"
#include "solver/RuleMoves.h"

namespace brimlow::solver::testing {

// Won (true), lost (false), or nullopt when more than `limit` positions would be needed.
inline std::optional<bool> ExhaustiveWin(Position p, std::size_t limit) {
    // Positions kept whole, so that the cross-check never takes two for one.
    struct Hash {
        std::size_t operator()(const std::pair<Position::Code, int>& k) const {
            const std::uint64_t h = (k.first[0] * 31 + k.first[1]) * 31 + k.first[2];
            return static_cast<std::size_t>(h + static_cast<std::uint64_t>(k.second));
        }
    };
    std::unordered_set<std::pair<Position::Code, int>, Hash> seen{{p.Codes(), p.WasteClass()}};
    struct Frame {
        std::vector<Move> moves;
        std::size_t next = 0;
    };
    std::vector<Frame> frames{{RuleMoves(p)}};
    std::vector<Move> trail;
    while (!frames.empty()) {
        Frame& f = frames.back();
        if (f.next == f.moves.size()) {
            frames.pop_back();
            if (!trail.empty()) {
                p.Undo(trail.back());
                trail.pop_back();
            }
            continue;
        }
        Move m = f.moves[f.next++];
        p.Apply(m);
        if (p.IsWon()) return true;
        if (!seen.insert({p.Codes(), p.WasteClass()}).second) {
            p.Undo(m);
            continue;
        }
        if (seen.size() > limit) return std::nullopt;
        trail.push_back(m);
        frames.push_back({RuleMoves(p)});
    }
    return false;
}

}  // namespace brimlow::solver::testing
