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

// Could the top of pile `j`, once home, be put straight back where it lies?
bool CanComeBack(const Position& p, int j) {
    const int size = p.PileSize(j);
    const CardId c = p.Top(j);
    if (size == 1) return RankOf(c) == KING;
    return size - 2 >= p.FaceDown(j) && FitsOn(c, p.At(j, size - 2));
}

}  // namespace

void ApplySafeMoves(Position& p, std::vector<Move>& trail, bool returnable) {
    for (bool changed = true; changed;) {
        changed = false;
        for (int j = 0; j < TABLEAU_COUNT; ++j) {
            while (p.PileSize(j) > p.FaceDown(j)) {
                const CardId c = p.Top(j);
                if (!p.FitsFoundation(c) || !(IsSafeHome(p, c) || (returnable && CanComeBack(p, j)))) break;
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
