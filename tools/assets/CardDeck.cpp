// SPDX-License-Identifier: MIT
#include "CardDeck.h"

#include <iostream>
#include <utility>

namespace brimlow::bake {

// Turns named elements of an SVG deck into card-sized pictures with librsvg and cairo. Open loads
// the document, and the object then holds one reference to its handle, which a move hands on and
// the destructor drops. RenderCard and RenderCardInBox differ in which element supplies the box;
// after that, Render maps the box, less the CardFit margins, onto the full card and passes the
// picture to FrameCard. Failures go to stderr and come back as an empty optional.
void CardShape(cairo_t* cr, double inset, double corner) {
    // The radius shrinks with the inset so both outlines curve around the same centres: inset 1
    // and corner 13 give 190 by 266 with radius 12.
    RoundedRect(cr, inset, inset, CARD_WIDTH - 2 * inset, CARD_HEIGHT - 2 * inset, corner - inset);
}

std::optional<CardDeck> CardDeck::Open(const std::string& file) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (handle == nullptr) {
        std::cerr << "asset_baker: cannot read deck " << file << ": " << (error ? error->message : "?")
                  << "\n";
        if (error) g_error_free(error);
        return std::nullopt;
    }
    return CardDeck(handle, file);
}

CardDeck::CardDeck(RsvgHandle* h, std::string f) : handle(h), file(std::move(f)) {}
CardDeck::CardDeck(CardDeck&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)), file(std::move(other.file)) {}
CardDeck& CardDeck::operator=(CardDeck&& other) noexcept {
    if (this != &other) {
        // The old deck is released before the new one is taken; without the self check this would
        // free the handle about to be kept.
        if (handle) g_object_unref(handle);
        handle = std::exchange(other.handle, nullptr);
        file = std::move(other.file);
    }
    return *this;
}
CardDeck::~CardDeck() {
    if (handle) g_object_unref(handle);
}

std::string CardDeck::ElementId(const std::string& suit, int value) {
    static const char* const COURTS[] = {"jack", "queen", "king"};
    // Ace and number cards keep their digits, so 1 gives "1_club" and 12 gives "queen_club". The
    // range is tested first because COURTS has just three entries.
    std::string rank = value >= 11 && value <= 13 ? COURTS[value - 11] : std::to_string(value);
    return rank + "_" + suit;
}

// Measures an element in the same viewport that Render draws with, so the box and the drawing
// share coordinates. A box of 1 or less on either side counts as missing, which keeps tiny sizes
// out of the divisions in Render.
std::optional<RsvgRectangle> CardDeck::Box(const std::string& elementId) const {
    std::string id = "#" + elementId;
    RsvgRectangle document = Document();
    RsvgRectangle ink{}, logical{};
    // The logical box is the card's own outline; ink boxes of some decks include stray filter areas.
    if (!rsvg_handle_get_geometry_for_layer(handle, id.c_str(), &document, &ink, &logical, nullptr) ||
        logical.width <= 1 || logical.height <= 1) {
        std::cerr << "asset_baker: " << file << " has no element " << elementId << "\n";
        return std::nullopt;
    }
    return logical;
}

RsvgRectangle CardDeck::Document() const {
    gdouble w = 0, h = 0;
    // A document without a usable pixel size gets a 1000 by 1000 viewport.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) w = h = 1000;
    return {0, 0, w, h};
}

std::optional<SurfacePtr> CardDeck::RenderCard(const std::string& elementId, const CardFit& fit) const {
    std::optional<RsvgRectangle> box = Box(elementId);
    if (!box) return std::nullopt;
    return Render(elementId, *box, fit);
}

std::optional<SurfacePtr> CardDeck::RenderCardInBox(const std::string& elementId,
                                                    const std::string& boxElement, const CardFit& fit) const {
    std::optional<RsvgRectangle> box = Box(boxElement);
    if (!box) return std::nullopt;
    return Render(elementId, *box, fit);
}

std::optional<SurfacePtr> CardDeck::Render(const std::string& elementId, RsvgRectangle box,
                                           const CardFit& fit) const {
    std::string id = "#" + elementId;
    RsvgRectangle document = Document();
    // Margins are shares of the box: with left and right at 0.03, a box 200 wide gives a face
    // starting 6 in and 188 wide.
    RsvgRectangle face{box.x + box.width * fit.left, box.y + box.height * fit.top,
                       box.width * (1 - fit.left - fit.right), box.height * (1 - fit.top - fit.bottom)};
    SurfacePtr art = NewSurface(CARD_WIDTH, CARD_HEIGHT);
    ContextPtr cr = NewContext(art.get());
    // The chosen decks are within a few percent of our 5:7 card, so a slight stretch keeps full bleed.
    cairo_scale(cr.get(), CARD_WIDTH / face.width, CARD_HEIGHT / face.height);
    // cairo applies the latest transform first, so the face's corner moves to the origin and is
    // then scaled. Translating before scaling would shift by card pixels instead of document
    // units.
    cairo_translate(cr.get(), -face.x, -face.y);
    if (!rsvg_handle_render_layer(handle, cr.get(), id.c_str(), &document, nullptr)) {
        std::cerr << "asset_baker: " << file << " cannot render " << elementId << "\n";
        return std::nullopt;
    }
    return FrameCard(art.get(), fit.corner);
}

SurfacePtr FrameCard(cairo_surface_t* art, double corner) {
    SurfacePtr card = NewSurface(CARD_WIDTH, CARD_HEIGHT);
    ContextPtr cr = NewContext(card.get());
    CardShape(cr.get(), 0.0, corner);
    cairo_clip(cr.get());
    // White goes under the art so that its transparent parts become card face.
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_set_source_surface(cr.get(), art, 0, 0);
    cairo_paint(cr.get());
    cairo_reset_clip(cr.get());
    // A thin neutral edge so a white card still reads against a light table.
    CardShape(cr.get(), 1.0, corner);
    cairo_set_line_width(cr.get(), 2.0);
    cairo_set_source_rgba(cr.get(), 0.25, 0.25, 0.3, 0.55);
    cairo_stroke(cr.get());
    return card;
}

}  // namespace brimlow::bake
