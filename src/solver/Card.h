// SPDX-License-Identifier: MIT
// Card ids as the whole game numbers them: id div 13 picks the block clubs, hearts, spades, diamonds;
// id mod 13 + 1 is the value (1 ace .. 13 king). Colour is the block's parity.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brimlow::solver {

using CardId = std::uint8_t;

inline constexpr int CARD_COUNT = 52;
inline constexpr int SUIT_COUNT = 4;
inline constexpr int KING = 13;

// 0 clubs, 1 hearts, 2 spades, 3 diamonds.
constexpr int SuitOf(CardId c) { return c / 13; }
constexpr int RankOf(CardId c) { return c % 13 + 1; }
// 0 for the black blocks (clubs, spades), 1 for the red ones.
constexpr int ColourOf(CardId c) { return SuitOf(c) & 1; }
constexpr CardId MakeCard(int suit, int rank) { return static_cast<CardId>(suit * 13 + rank - 1); }
// The next card up in the same suit can sit on a foundation holding `c`.
constexpr bool Alternates(CardId a, CardId b) { return ColourOf(a) != ColourOf(b); }
// `c` may be placed on the tableau card `host`.
constexpr bool FitsOn(CardId c, CardId host) { return Alternates(c, host) && RankOf(host) == RankOf(c) + 1; }

// Literals such as "AS", "10H", "KD", "7c" (case-insensitive; "T" also means ten).
std::optional<CardId> ParseCard(std::string_view text);
// "AS", "10H", "KD".
std::string CardName(CardId c);

}  // namespace brimlow::solver
