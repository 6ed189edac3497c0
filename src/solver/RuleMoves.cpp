// SPDX-License-Identifier: MIT
#include "solver/RuleMoves.h"

#include "solver/Talon.h"

namespace brimlow::solver {

// Tries the tableau, the talon and the foundations in turn as sources and tests tableau targets
// with one shared check. The position is only read, and moves are listed as found. A move's source
// is a pile, a talon index or a suit, depending on its kind.
std::vector<Move> RuleMoves(const Position& p) {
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
            // Only a pile's top card may go home: with 5 cards, 2 of them face down, index 4 gives
            // n = 1, index 3 a run of 2.
            if (n == 1 && p.FitsFoundation(p.At(s, i))) add(MoveKind::TableauToFoundation, s, 0, 1);
            for (int d = 0; d < TABLEAU_COUNT; ++d) {
                if (d != s && accepts(d, p.At(s, i), n)) add(MoveKind::TableauToTableau, s, d, n);
            }
        }
    }
    // Clearing the lowest set bit visits talon indices in rising order: 0b10100 gives 2, then 4.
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

}  // namespace brimlow::solver
