// SPDX-License-Identifier: MIT
#pragma once

// Small helpers for rules tests: readable card literals ("AS", "10H", "#KD" face down) and
// tables built from them.

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/Klondike.h"
#include "support/GameHooks.h"

namespace brimlow::test {

// "AS" ace of spades, "10H", "QD"; a leading '#' means face down.
inline int CardId(const std::string& literal) {
    std::string text = literal[0] == '#' ? literal.substr(1) : literal;
    char suit = text.back();
    std::string rank = text.substr(0, text.size() - 1);
    int value = rank == "A" ? 1 : rank == "J" ? 11 : rank == "Q" ? 12 : rank == "K" ? 13 : std::stoi(rank);
    int block = suit == 'C' ? 0 : suit == 'H' ? 1 : suit == 'S' ? 2 : 3;
    return block * 13 + value - 1;
}

inline bool FaceUp(const std::string& literal) {
    return literal[0] != '#';
}

// Clears every pile and lays out the given ones, bottom card first ("#5C #2D 9H").
inline void SetTable(Klondike& game, const std::map<int, std::string>& piles) {
    for (int id = 0; id < game.GetNumberOfStacks(); ++id) game.GetStack(id)->RemoveAllCard();
    for (int id = 0; id < game.GetNumberOfCards(); ++id) game.GetCard(id)->IsUp = false;
    for (const auto& [pileId, text] : piles) {
        std::istringstream in(text);
        std::string literal;
        while (in >> literal) {
            Card& card = *game.GetCard(CardId(literal));
            card.IsUp = FaceUp(literal);
            game.GetStack(pileId)->AddCard(card);
        }
    }
}

// Pile contents as literals (faces marked), for readable failure messages.
inline std::string Describe(const Stack& stack) {
    static const char* ranks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char suits[] = {'C', 'H', 'S', 'D'};
    std::string out;
    for (const Card* card : stack.GetCards()) {
        if (!out.empty()) out += ' ';
        if (!card->IsUp) out += '#';
        out += ranks[card->Value];
        out += suits[card->Id / 13];
    }
    return out;
}

// A deal order from a seed, by our own Fisher-Yates over mt19937 (same on every platform).
inline std::vector<int> ShuffledOrder(unsigned seed) {
    std::vector<int> order(52);
    for (int i = 0; i < 52; ++i) order[static_cast<size_t>(i)] = i;
    std::mt19937 rng(seed);
    for (size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[rng() % (i + 1)]);
    return order;
}

// A Klondike table without views, dealt from the seed.
struct Table {
    // Declared first so it outlives the game that tells it its events.
    testsupport::GameHooks hooks;
    Klondike game;
    explicit Table(bool draw3 = false, unsigned seed = 1) {
        engine::Log::SetEnabled(false);
        game.SetEvents(&hooks);
        game.Init();
        game.SetDrawMode(DrawModeOf(draw3));
        auto order = ShuffledOrder(seed);
        game.NewGame(order);
    }
    Stack& Pile(int id) { return *game.GetStack(id); }
    Card& C(const std::string& literal) { return *game.GetCard(CardId(literal)); }
};

}  // namespace brimlow::test
