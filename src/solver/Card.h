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

// Sets of cards are bit masks: bit c for card id c.
constexpr std::uint64_t CardBit(CardId c) { return 1ULL << c; }
constexpr std::uint64_t KINGS = CardBit(MakeCard(0, KING)) | CardBit(MakeCard(1, KING)) |
                                CardBit(MakeCard(2, KING)) | CardBit(MakeCard(3, KING));

// The cards that fit on some card of `hosts` (bit c for card id c), for all of them at once: a
// value lower in the suits of the other colour, so each suit's block moves down a value and over.
constexpr std::uint64_t FitOnAny(std::uint64_t hosts) {
    constexpr std::uint64_t SUIT_CARDS = (1ULL << 13) - 1;
    const std::uint64_t onBlack = ((hosts & SUIT_CARDS) | (hosts >> 26 & SUIT_CARDS)) >> 1;
    const std::uint64_t onRed = ((hosts >> 13 & SUIT_CARDS) | (hosts >> 39 & SUIT_CARDS)) >> 1;
    return onRed | onRed << 26 | onBlack << 13 | onBlack << 39;
}

// The cards on which some card of `guests` fits, for all of them at once: the inverse of
// `FitOnAny`, a value higher in the suits of the other colour.
constexpr std::uint64_t HostsOfAny(std::uint64_t guests) {
    constexpr std::uint64_t SUIT_CARDS = (1ULL << 13) - 1, BELOW_KING = SUIT_CARDS >> 1;
    const std::uint64_t black = (((guests & SUIT_CARDS) | (guests >> 26 & SUIT_CARDS)) & BELOW_KING) << 1;
    const std::uint64_t red = (((guests >> 13 & SUIT_CARDS) | (guests >> 39 & SUIT_CARDS)) & BELOW_KING) << 1;
    return black << 13 | black << 39 | red | red << 26;
}

// Both agree with `FitsOn` for every pair of cards.
constexpr bool HostMasksAgreeWithFitsOn() {
    for (int h = 0; h < CARD_COUNT; ++h) {
        for (int c = 0; c < CARD_COUNT; ++c) {
            const auto fits =
                static_cast<std::uint64_t>(FitsOn(static_cast<CardId>(c), static_cast<CardId>(h)));
            if (((FitOnAny(1ULL << h) >> c) & 1) != fits) return false;
            if (((HostsOfAny(1ULL << c) >> h) & 1) != fits) return false;
        }
    }
    return true;
}
static_assert(HostMasksAgreeWithFitsOn());

// Literals such as "AS", "10H", "KD", "7c" (case-insensitive; "T" also means ten).
std::optional<CardId> ParseCard(std::string_view text);
// "AS", "10H", "KD".
std::string CardName(CardId c);

}  // namespace brimlow::solver
