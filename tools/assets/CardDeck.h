// SPDX-License-Identifier: MIT
#pragma once

#include <librsvg/rsvg.h>

#include <memory>
#include <optional>
#include <string>

#include "Surface.h"

namespace brimlow::bake {

// Pixel size of every baked card picture: twice the design card (96 x 134 units).
inline constexpr int CARD_WIDTH = 192;
inline constexpr int CARD_HEIGHT = 268;
inline constexpr double CARD_CORNER = 13.0;

// Draws the outline every card picture shares (used to clip faces and to frame them).
void CardShape(cairo_t* cr, double inset = 0.0);

// One SVG card deck; element ids are "1_club" … "king_diamond" and "back".
class CardDeck {
public:
    static std::optional<CardDeck> Open(const std::string& file);

    CardDeck(CardDeck&&) noexcept;
    CardDeck& operator=(CardDeck&&) noexcept;
    ~CardDeck();

    // The element stretched onto a card-sized picture with a white face, our rounded
    // corners and a thin border; none when the deck has no such element.
    std::optional<SurfacePtr> RenderCard(const std::string& elementId) const;

    // The SVG id of a card: suit is "club", "heart", "spade" or "diamond", value 1..13.
    static std::string ElementId(const std::string& suit, int value);

private:
    explicit CardDeck(RsvgHandle* handle, std::string file);
    RsvgHandle* handle = nullptr;
    std::string file;
};

// Frames a card-sized picture: clips it to the card shape over a white face and adds a thin edge.
SurfacePtr FrameCard(cairo_surface_t* art);

}  // namespace brimlow::bake
