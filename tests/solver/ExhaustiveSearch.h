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
#include "solver/Talon.h"

namespace brimlow::solver::testing {

// Every move the rules allow, with talon cards played wherever turning the stock brings them.
inline std::vector<Move> EveryMove(const Position& p) {
    std::vector<Move> out;
    auto accepts = [&p](int d, CardId c, int n) {
        if (p.PileSize(d) + n > Position::MAX_PILE) return false;
        return p.PileSize(d) == 0 ? RankOf(c) == KING : FitsOn(c, p.Top(d));
    };
    auto add = [&out](MoveKind kind, int from, int to, int count) {
        Move m;
        m.kind = kind;
        m.from = static_cast<std::uint8_t>(from);
        m.to = static_cast<std::uint8_t>(to);
        m.count = static_cast<std::uint8_t>(count);
        out.push_back(m);
    };
    for (int s = 0; s < TABLEAU_COUNT; ++s) {
        for (int i = p.FaceDown(s); i < p.PileSize(s); ++i) {
            const int n = p.PileSize(s) - i;
            if (n == 1 && p.FitsFoundation(p.At(s, i))) add(MoveKind::TableauToFoundation, s, 0, 1);
            for (int d = 0; d < TABLEAU_COUNT; ++d) {
                if (d != s && accepts(d, p.At(s, i), n)) add(MoveKind::TableauToTableau, s, d, n);
            }
        }
    }
    for (std::uint32_t mask = ReachFrom(p.Draw(), p.TalonSize(), p.Waste()).mask; mask != 0; mask &= mask - 1) {
        const int j = __builtin_ctz(mask);
        if (p.FitsFoundation(p.TalonAt(j))) add(MoveKind::TalonToFoundation, j, 0, 1);
        for (int d = 0; d < TABLEAU_COUNT; ++d) {
            if (accepts(d, p.TalonAt(j), 1)) add(MoveKind::TalonToTableau, j, d, 1);
        }
    }
    for (int s = 0; s < SUIT_COUNT; ++s) {
        if (p.Foundation(s) == 0) continue;
        for (int d = 0; d < TABLEAU_COUNT; ++d) {
            if (accepts(d, MakeCard(s, p.Foundation(s)), 1)) add(MoveKind::FoundationToTableau, s, d, 1);
        }
    }
    return out;
}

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
    std::vector<Frame> frames{{EveryMove(p)}};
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
        frames.push_back({EveryMove(p)});
    }
    return false;
}

}  // namespace brimlow::solver::testing
