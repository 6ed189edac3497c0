// SPDX-License-Identifier: MIT
#include "solver/Dominance.h"

#include "solver/Talon.h"

namespace brimlow::solver {

bool IsSafeHome(const Position& p, CardId c) {
    const int rank = RankOf(c);
    if (rank <= 2) return true;
    const int suit = SuitOf(c);
    const int oppA = (suit + 1) & 3, oppB = (suit + 3) & 3, same = suit ^ 2;
    return p.Foundation(oppA) >= rank - 1 && p.Foundation(oppB) >= rank - 1 && p.Foundation(same) >= rank - 2;
}

namespace {

// Can the next card of some suit be played home at all: a face-up tableau top or, in draw one
// (where any talon card can be brought up), in the talon? Most positions have none.
bool SomeCardFitsHome(const Position& p) {
    std::uint64_t next = 0;
    for (int s = 0; s < SUIT_COUNT; ++s) {
        if (p.Foundation(s) < KING) next |= 1ULL << MakeCard(s, p.Foundation(s) + 1);
    }
    std::uint64_t playable = p.Draw() == DrawMode::One ? p.TalonCards() : 0;
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        if (p.PileSize(j) > p.FaceDown(j)) playable |= 1ULL << p.Top(j);
    }
    return (next & playable) != 0;
}

}  // namespace

void ApplySafeMoves(Position& p, std::vector<Move>& trail) {
    if (!SomeCardFitsHome(p)) return;
    for (bool changed = true; changed;) {
        changed = false;
        for (int j = 0; j < TABLEAU_COUNT; ++j) {
            while (p.PileSize(j) > p.FaceDown(j)) {
                const CardId c = p.Top(j);
                if (!p.FitsFoundation(c) || !IsSafeHome(p, c)) break;
                Move m{.kind = MoveKind::TableauToFoundation, .from = static_cast<std::uint8_t>(j)};
                p.Apply(m);
                trail.push_back(m);
                changed = true;
            }
        }
        if (p.Draw() != DrawMode::One) continue;
        for (int i = 0; i < p.TalonSize();) {
            const CardId c = p.TalonAt(i);
            if (p.FitsFoundation(c) && IsSafeHome(p, c)) {
                Move m{.kind = MoveKind::TalonToFoundation, .from = static_cast<std::uint8_t>(i)};
                p.Apply(m);
                trail.push_back(m);
                changed = true;
            } else {
                ++i;
            }
        }
    }
}

}  // namespace brimlow::solver
