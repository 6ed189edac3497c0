// SPDX-License-Identifier: MIT
#include "CardDeck.h"

#include <iostream>
#include <utility>

namespace brimlow::bake {

void CardShape(cairo_t* cr, double inset) {
    RoundedRect(cr, inset, inset, CARD_WIDTH - 2 * inset, CARD_HEIGHT - 2 * inset, CARD_CORNER - inset);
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
    std::string rank = value >= 11 && value <= 13 ? COURTS[value - 11] : std::to_string(value);
    return rank + "_" + suit;
}

std::optional<SurfacePtr> CardDeck::RenderCard(const std::string& elementId) const {
    std::string id = "#" + elementId;
    gdouble docW = 0, docH = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &docW, &docH) || docW <= 0 || docH <= 0) {
        docW = 1000;
        docH = 1000;
    }
    RsvgRectangle document{0, 0, docW, docH};
    RsvgRectangle ink{}, logical{};
    // The logical box is the card's own outline; ink boxes of some decks include stray filter areas.
    if (!rsvg_handle_get_geometry_for_layer(handle, id.c_str(), &document, &ink, &logical, nullptr) ||
        logical.width <= 1 || logical.height <= 1) {
        std::cerr << "asset_baker: " << file << " has no element " << elementId << "\n";
        return std::nullopt;
    }
    SurfacePtr art = NewSurface(CARD_WIDTH, CARD_HEIGHT);
    ContextPtr cr = NewContext(art.get());
    // The chosen decks are within a few percent of our 5:7 card, so a slight stretch keeps full bleed.
    cairo_scale(cr.get(), CARD_WIDTH / logical.width, CARD_HEIGHT / logical.height);
    cairo_translate(cr.get(), -logical.x, -logical.y);
    if (!rsvg_handle_render_layer(handle, cr.get(), id.c_str(), &document, nullptr)) {
        std::cerr << "asset_baker: " << file << " cannot render " << elementId << "\n";
        return std::nullopt;
    }
    return FrameCard(art.get());
}

SurfacePtr FrameCard(cairo_surface_t* art) {
    SurfacePtr card = NewSurface(CARD_WIDTH, CARD_HEIGHT);
    ContextPtr cr = NewContext(card.get());
    CardShape(cr.get());
    cairo_clip(cr.get());
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_set_source_surface(cr.get(), art, 0, 0);
    cairo_paint(cr.get());
    cairo_reset_clip(cr.get());
    // A thin neutral edge so a white card still reads against a light table.
    CardShape(cr.get(), 1.0);
    cairo_set_line_width(cr.get(), 2.0);
    cairo_set_source_rgba(cr.get(), 0.25, 0.25, 0.3, 0.55);
    cairo_stroke(cr.get());
    return card;
}

}  // namespace brimlow::bake
