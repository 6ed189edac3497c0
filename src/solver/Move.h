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
    // Search ordering only.
    std::int16_t score = 0;
};

inline bool IsTalonMove(const Move& m) {
    return m.kind == MoveKind::TalonToTableau || m.kind == MoveKind::TalonToFoundation;
}

}  // namespace brimlow::solver
