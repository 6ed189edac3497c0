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

// Adds the card outline to the path: card-sized, rounded by `corner`, shrunk by `inset`.
void CardShape(cairo_t* cr, double inset = 0.0, double corner = CARD_CORNER);

// How a deck's cards are fitted to ours: the share of the card's box cut from each side (to
// drop a deck's own drop shadow or bevel) and the corner radius matching the deck's faces.
struct CardFit {
    double left = 0, top = 0, right = 0, bottom = 0;
    double corner = CARD_CORNER;
};

// One SVG card deck; element ids are "1_club" … "king_diamond" and "back".
class CardDeck {
public:
    static std::optional<CardDeck> Open(const std::string& file);

    CardDeck(CardDeck&&) noexcept;
    CardDeck& operator=(CardDeck&&) noexcept;
    ~CardDeck();

    // The element stretched onto a card-sized picture with a white face, our rounded
    // corners and a thin border; none when the deck has no such element.
    std::optional<SurfacePtr> RenderCard(const std::string& elementId, const CardFit& fit = {}) const;

    // The same, for a card whose element holds more than the card (a decoration reaching past
    // its edge): the card's box is taken from `boxElement`, its outline inside the element.
    std::optional<SurfacePtr> RenderCardInBox(const std::string& elementId, const std::string& boxElement,
                                              const CardFit& fit = {}) const;

    // The SVG id of a card: suit is "club", "heart", "spade" or "diamond", value 1..13.
    static std::string ElementId(const std::string& suit, int value);

private:
    explicit CardDeck(RsvgHandle* handle, std::string file);
    std::optional<RsvgRectangle> Box(const std::string& elementId) const;
    RsvgRectangle Document() const;
    std::optional<SurfacePtr> Render(const std::string& elementId, RsvgRectangle box,
                                     const CardFit& fit) const;
    RsvgHandle* handle = nullptr;
    std::string file;
};

// Frames a card-sized picture: clips it to the card shape over a white face and adds a thin edge.
SurfacePtr FrameCard(cairo_surface_t* art, double corner = CARD_CORNER);

}  // namespace brimlow::bake
