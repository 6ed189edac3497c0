// SPDX-License-Identifier: MIT
#include "solver/Solution.h"

#include <array>

#include "solver/Talon.h"

namespace brimlow::solver {

// Replays the moves on a copy of the start position and writes each as a table step, with stock
// touches put before talon plays. Each step is filled in before its move is applied, because the
// card and its pile are read from the position as it stood. A suit-to-pile map carries foundation
// places from move to move.
std::vector<Step> ToSteps(const Position& start, const std::vector<Move>& moves) {
    std::vector<Step> steps;
    Position p = start;
    std::array<int, SUIT_COUNT> pileOfSuit{};
    for (int s = 0; s < SUIT_COUNT; ++s) pileOfSuit[s] = p.FoundationPile(s);
    auto foundationPile = [&pileOfSuit](int suit) {
        if (pileOfSuit[suit] >= 0) return pileOfSuit[suit];
        for (int pile = FIRST_FOUNDATION_PILE; pile < FIRST_FOUNDATION_PILE + SUIT_COUNT; ++pile) {
            bool used = false;
            for (int s = 0; s < SUIT_COUNT; ++s) used = used || pileOfSuit[s] == pile;
            if (!used) return pileOfSuit[suit] = pile;
        }
        // Not reached: the other three suits can hold at most three of the four piles.
        return -1;
    };
    // A copy, since Apply takes a non-const reference and the list is const.
    for (Move m : moves) {
        Step step{.kind = Step::Kind::MoveCards, .card = p.MovedCard(m)};
        switch (m.kind) {
            case MoveKind::TableauToTableau:
                step.from = m.from;
                step.to = m.to;
                break;
            case MoveKind::TableauToFoundation:
                step.from = m.from;
                step.to = foundationPile(SuitOf(p.Top(m.from)));
                break;
            case MoveKind::TalonToTableau:
            case MoveKind::TalonToFoundation: {
                // Turn the stock until the card shows on the waste.
                int waste = p.Waste();
                // The card at index i is on top when the waste holds i + 1 cards; index 5 needs a
                // waste of 6. The guard ends the loop after 96 touches at most.
                for (int guard = 0; waste != m.from + 1 && guard < 4 * Position::MAX_TALON; ++guard) {
                    steps.push_back(Step{});
                    waste = TurnStock(p.Draw(), p.TalonSize(), waste);
                }
                step.from = NEWEST_WASTE_PILE;
                step.to = m.kind == MoveKind::TalonToTableau ? m.to : foundationPile(SuitOf(p.TalonAt(m.from)));
                break;
            }
            case MoveKind::FoundationToTableau:
                step.from = foundationPile(m.from);
                step.to = m.to;
                break;
        }
        p.Apply(m);
        // A foundation emptied by this move gives up its pile, so its ace may later land on
        // another one.
        for (int s = 0; s < SUIT_COUNT; ++s) {
            if (p.Foundation(s) == 0) pileOfSuit[s] = -1;
        }
        steps.push_back(step);
    }
    return steps;
}

std::string StepText(const Step& step) {
    if (step.kind == Step::Kind::TurnStock) return "T";
    return CardName(static_cast<CardId>(step.card)) + ":" + std::to_string(step.from) + "->" + std::to_string(step.to);
}

}  // namespace brimlow::solver
