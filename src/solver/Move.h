// SPDX-License-Identifier: MIT
// A search move as small data. `Position::Apply` fills in what `Position::Undo` needs to take it back.
#pragma once

#include <cstdint>
#include <string>

namespace brimlow::solver {

enum class MoveKind : std::uint8_t {
    TableauToTableau,     // `count` cards from the top of pile `from` onto pile `to`
    TableauToFoundation,  // the top card of pile `from`
    TalonToTableau,       // the talon card at index `from` (turning the stock until it shows) onto pile `to`
    TalonToFoundation,    // the talon card at index `from`
    FoundationToTableau,  // the top card of the foundation of suit `from` onto pile `to`
};

struct Move {
    MoveKind kind = MoveKind::TableauToTableau;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t count = 1;
    // Undo information, written by Apply.
    std::uint8_t card = 0;  // the moved card (the run's base)
    std::uint8_t revealed = 0;
    std::uint8_t oldWaste = 0;
    // Search only: ordering, and what the next move must do for this one to have been worth it.
    std::int16_t score = 0;
    std::uint8_t follow = 0;  // a `Follow` value
    // Spelled out so that a copy is two whole words: copies of the padded tail overlapped the
    // words before them and stalled the move sort on store forwarding.
    std::uint8_t spare = 0;
};
static_assert(sizeof(Move) == 12);

// A move that only prepares another (uncovering a face-up card, laying a card out to hold another,
// emptying a pile) can always be postponed until right before the move it prepares, so the search
// demands that move next.
enum Follow : std::uint8_t {
    FOLLOW_ANY = 0,
    FOLLOW_USE_FROM,   // the card uncovered on pile `from` goes home or gets a card put on it
    FOLLOW_ONTO_TO,    // a card is put on the card just laid on pile `to`
    FOLLOW_FILL_EMPTY, // a king goes to an empty pile
};

// Does `next` do what `previous` demands? The demanded move may need a card from a foundation
// (`childHome`: a card that fits on the card to be used lies in one), and the cards above it there,
// and perhaps cards they go on, may have to be taken back first; so may the cards after a card
// taken back.
inline bool Follows(const Move& previous, const Move& next, bool nextTargetEmpty, bool childHome) {
    const bool toTableau = next.kind == MoveKind::TableauToTableau || next.kind == MoveKind::TalonToTableau;
    if (next.kind == MoveKind::FoundationToTableau) {
        if (previous.kind == MoveKind::FoundationToTableau) return true;
        return previous.follow == FOLLOW_FILL_EMPTY ? nextTargetEmpty : (previous.follow == FOLLOW_ANY || childHome);
    }
    switch (previous.follow) {
        case FOLLOW_USE_FROM:
            return (toTableau && next.to == previous.from) ||
                   (next.kind == MoveKind::TableauToFoundation && next.from == previous.from);
        case FOLLOW_ONTO_TO: return toTableau && next.to == previous.to;
        case FOLLOW_FILL_EMPTY: return toTableau && nextTargetEmpty;
        default: return true;
    }
}

inline bool IsTalonMove(const Move& m) {
    return m.kind == MoveKind::TalonToTableau || m.kind == MoveKind::TalonToFoundation;
}

}  // namespace brimlow::solver
