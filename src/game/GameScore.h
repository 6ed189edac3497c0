// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/Card.h"
#include "game/Stack.h"

namespace brimlow {

class Game;

// Points, elapsed seconds, steps and the win flag of the current game. Points per move come
// from the game's rule (Game::AddPointsToScore).
class GameScore {
public:
    explicit GameScore(Game& game) : game(game) {}

    // Books a move before the cards change piles: origins are the cards' piles now.
    void Move(std::span<Card* const> cards, std::span<Stack* const> stacks);
    void Move(Card& card, Stack& stack);
    // Takes back the points of a move that is being undone (cards already on their new pile
    // are going back to stacks); never below 0.
    void Undo(std::span<Card* const> cards, std::span<Stack* const> stacks);
    void Undo(Card& card, Stack& stack);
    // The charge for one undo: UndoCostScore() points (never below 0) and one step.
    void Undo();
    void AddStep();
    void AddTime(int value) { time += value; }
    // The one-time end-of-game bonus for few steps and a short time.
    void AddExtraScore();
    std::string TimeString() const;

    // A new game or replay.
    void Reset();

    bool IsWin() const { return isWin; }
    void SetIsWin(bool win) { isWin = win; }
    int Score() const { return score; }
    void SetScore(int value) { score = value; }
    int Time() const { return time; }
    void SetTime(int value) { time = value; }
    int Step() const { return step; }
    void SetStep(int value) { step = value; }
    bool ExtraScoreAdded() const { return addExScore; }
    void SetExtraScoreAdded(bool added) { addExScore = added; }

private:
    Game& game;
    bool isWin = false;
    int score = 0;
    int time = 0;
    int step = 0;
    bool addExScore = false;
};

}  // namespace brimlow
