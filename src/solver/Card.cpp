// SPDX-License-Identifier: MIT
#include "solver/Card.h"

#include <cctype>

namespace brimlow::solver {

namespace {
// Converts between card text and ids through two tables whose order must follow the id layout: a
// suit letter's index is its block, a rank name's index its value less one.
constexpr std::string_view SUIT_LETTERS = "CHSD";
constexpr std::string_view RANK_NAMES[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
}  // namespace

std::optional<CardId> ParseCard(std::string_view text) {
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    const char suitChar = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    const auto suit = SUIT_LETTERS.find(suitChar);
    if (suit == std::string_view::npos) return std::nullopt;
    std::string rank;
    for (char ch : text.substr(0, text.size() - 1)) rank += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (rank == "T") rank = "10";
    for (int r = 0; r < 13; ++r) {
        // For "10h", suit is 1 and r is 9, giving id 1 * 13 + 10 - 1 = 22.
        if (rank == RANK_NAMES[r]) return MakeCard(static_cast<int>(suit), r + 1);
    }
    return std::nullopt;
}

std::string CardName(CardId c) {
    // Ids past the last card would index beyond both tables.
    if (c >= CARD_COUNT) return "??";
    return std::string(RANK_NAMES[RankOf(c) - 1]) + SUIT_LETTERS[SuitOf(c)];
}

}  // namespace brimlow::solver
