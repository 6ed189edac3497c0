// SPDX-License-Identifier: MIT
#include "solver/Dominance.h"

#include "solver/Talon.h"

namespace brimlow::solver {

namespace {

// Could the top of pile `j`, once home, be put straight back where it lies?
bool CanComeBack(const Position& p, int j) {
    const int size = p.PileSize(j);
    const CardId c = p.Top(j);
    if (size == 1) return RankOf(c) == KING;
    return size - 2 >= p.FaceDown(j) && FitsOn(c, p.At(j, size - 2));
}

}  // namespace

void ApplySafeMoves(Position& p, std::vector<Move>& trail, bool returnable) {
    // Kept current as cards go home, so that most cards are turned down by a bit test.
    std::uint64_t next = p.NextHomeCards();
    // Most often no card at all may go home: seen at once from the tops, before the loop below
    // (whose moves are calls) has to keep its state in memory.
    std::uint64_t tops = 0;
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        if (p.PileSize(j) > p.FaceDown(j)) tops |= CardBit(p.Top(j));
    }
    const bool talonToo = p.Draw() == DrawMode::One;
    if (!(next & (tops | (talonToo ? p.TalonCards() : 0)))) return;
    auto playHome = [&](Move m) {
        p.Apply(m);
        trail.push_back(m);
        next &= ~CardBit(m.card);
        if (RankOf(m.card) < KING) next |= CardBit(static_cast<CardId>(m.card + 1));
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (int j = 0; j < TABLEAU_COUNT; ++j) {
            while (p.PileSize(j) > p.FaceDown(j)) {
                const CardId c = p.Top(j);
                if (!(next >> c & 1) || !(IsSafeHome(p, c) || (returnable && CanComeBack(p, j)))) break;
                playHome(Move{.kind = MoveKind::TableauToFoundation, .from = static_cast<std::uint8_t>(j)});
                changed = true;
            }
        }
        // In draw one every talon card can be brought up; most often none fits home.
        if (p.Draw() != DrawMode::One || !(next & p.TalonCards())) continue;
        for (int i = 0; i < p.TalonSize();) {
            const CardId c = p.TalonAt(i);
            if ((next >> c & 1) && IsSafeHome(p, c)) {
                playHome(Move{.kind = MoveKind::TalonToFoundation, .from = static_cast<std::uint8_t>(i)});
                changed = true;
            } else {
                ++i;
            }
        }
    }
}

}  // namespace brimlow::solver
