// SPDX-License-Identifier: MIT
#include "game/GameScore.h"

#include <array>

#include "game/Game.h"
#include "game/GameLog.h"
#include "game/TRTools.h"

namespace brimlow {

namespace {

// Moves are small (a run of at most 13 cards, a waste pass of 24); keep the ids off the heap.
constexpr size_t MAX_INLINE = 64;

}  // namespace

// Pairs cards[i] with stacks[i] up to the shorter list, at most 64 pairs, and books nothing when
// either list is empty. The rule's points are added as they come, negative ones included.
void GameScore::Move(std::span<Card* const> cards, std::span<Stack* const> stacks) {
    size_t n = std::min({cards.size(), stacks.size(), MAX_INLINE});
    if (n == 0) return;
    std::array<int, MAX_INLINE> origins{};
    std::array<int, MAX_INLINE> destinations{};
    for (size_t i = 0; i < n; ++i) {
        origins[i] = cards[i]->StackId();
        destinations[i] = stacks[i]->Id;
    }
    int points = game.AddPointsToScore(cards.first(n), std::span<const int>(origins.data(), n),
                                       std::span<const int>(destinations.data(), n), false);
    GameLog::DebugLazy([&] { return "Move points : " + std::to_string(points); });
    score += points;
}

void GameScore::Move(Card& card, Stack& stack) {
    Card* c = &card;
    Stack* s = &stack;
    Move(std::span<Card* const>(&c, 1), std::span<Stack* const>(&s, 1));
}

// Rebuilds the pairs of the original move: the pile a card is on now was its destination, and the
// pile it returns to was its origin. Undoing a move from pile 3 to pile 7 therefore asks the rule
// about 3 to 7 again, and the result is subtracted.
void GameScore::Undo(std::span<Card* const> cards, std::span<Stack* const> stacks) {
    size_t n = std::min({cards.size(), stacks.size(), MAX_INLINE});
    if (n == 0) return;
    std::array<int, MAX_INLINE> origins{};
    std::array<int, MAX_INLINE> destinations{};
    for (size_t i = 0; i < n; ++i) {
        origins[i] = stacks[i]->Id;
        destinations[i] = cards[i]->StackId();
    }
    int points = game.AddPointsToScore(cards.first(n), std::span<const int>(origins.data(), n),
                                       std::span<const int>(destinations.data(), n), true);
    GameLog::DebugLazy([&] { return "Undo points : " + std::to_string(points); });
    // With a score of 25, 10 points leave 15; with a score of 5 they leave 0. Negative points are
    // handed back, so -10 turns 20 into 30.
    score = points < score ? score - points : 0;
}

void GameScore::Undo(Card& card, Stack& stack) {
    Card* c = &card;
    Stack* s = &stack;
    Undo(std::span<Card* const>(&c, 1), std::span<Stack* const>(&s, 1));
}

// The step count goes up here too, so each undo can also shrink the step part of the end bonus.
void GameScore::Undo() {
    int cost = game.UndoCostScore();
    score = cost < score ? score - cost : 0;
    AddStep();
    GameLog::DebugLazy([&] { return "Undo cost points : " + std::to_string(cost); });
}

void GameScore::AddStep() {
    ++step;
    GameLog::DebugLazy([&] { return "AddStep : " + std::to_string(step); });
}

void GameScore::AddExtraScore() {
    if (addExScore) return;
    // With 120 steps and 200 seconds, a is 130 and b is 40, so 170 points are added. At 300 steps
    // a is -50 and is left out instead of costing points.
    int a = 250 - step;
    if (a > 0) score += a;
    int b = 240 - time;
    if (b > 0) score += b;
    GameLog::DebugLazy([&] { return "Score : " + std::to_string(a) + ", timeEx :" + std::to_string(b); });
    addExScore = true;
}

std::string GameScore::TimeString() const {
    return TRTools::TimeString(time);
}

void GameScore::Reset() {
    isWin = false;
    addExScore = false;
    score = 0;
    time = 0;
    step = 0;
}

}  // namespace brimlow
