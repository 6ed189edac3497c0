// SPDX-License-Identifier: MIT
#include "CardArt.h"

#include <array>
#include <future>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "Atlas.h"
#include "CardDeck.h"
#include "ColourShift.h"

namespace brimlow::bake {

namespace {

// Front styles by number: a classic French pattern, a bold modern deck with large corner
// marks, and a light cartoon deck; all clear at phone size and distinct from each other.
struct FrontDeck {
    const char* file;
    CardFit fit;          // of the fronts
    CardFit backFit;      // of the back, whose outline may differ from the fronts'
    const char* backBox;  // the element outlining the back, when "back" reaches past its card
    bool silverFace;      // the cards shade to grey; lift them towards white
};
const std::array<FrontDeck, 3> FRONT_DECKS = {{
    {"svg-gm-paris/paris.svgz", {}, {}, nullptr, false},
    // Inside the wide grey bevel of the cards.
    {"svg-jolly-royal/jolly-royal.svgz",
     {0.03, 0.022, 0.03, 0.022, 16},
     {0.07, 0.045, 0.05, 0.06, 16},
     nullptr,
     true},
    // Without the drop shadow.
    {"svg-nicu-white/white.svgz",
     {0.0072, 0.0053, 0.0216, 0.0159, 22},
     {0.0072, 0.0053, 0.0216, 0.0159, 22},
     "g38380",
     false},
}};

const std::array<const char*, 4> SUITS = {"club", "heart", "spade", "diamond"};

// One card back of the catalogue: a deck's back, recoloured (hue, saturation, brightness,
// and the hue range that changes).
struct BackRecipe {
    int deck;  // index into FRONT_DECKS
    ColourShift shift;
};
const std::array<BackRecipe, 8> BACKS = {{
    {0, {0, 1.0, 1.0}},              // navy scrollwork
    {0, {125, 1.5, 1.6, 240, 40}},   // crimson scrollwork
    {1, {0, 1.0, 1.0}},              // red and gold
    {1, {135, 0.85, 0.8, 0, 20}},    // emerald and gold
    {2, {0, 1.0, 1.0}},              // royal blue
    {2, {55, 0.9, 0.9, 225, 35}},    // violet
    {0, {-60, 1.1, 1.25, 240, 40}},  // teal scrollwork
    {1, {-130, 0.75, 0.5, 0, 20}},   // midnight and copper
}};

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

namespace {

// What one deck contributes: its front atlas is written at once; the preview and the backs
// join the shared atlases afterwards.
struct DeckResult {
    bool ok = false;
    SurfacePtr preview;
    std::vector<std::pair<std::size_t, SurfacePtr>> backs;  // catalogue index, picture
};

DeckResult BakeDeck(const std::string& deckDir, std::size_t style, const std::string& outDir) {
    DeckResult result;
    std::optional<CardDeck> deck = CardDeck::Open(deckDir + "/" + FRONT_DECKS[style].file);
    if (!deck) return result;
    std::string number = TwoDigits(static_cast<int>(style) + 1);
    Atlas fronts;
    for (const char* suit : SUITS) {
        for (int value = 1; value <= 13; ++value) {
            std::optional<SurfacePtr> card =
                deck->RenderCard(CardDeck::ElementId(suit, value), FRONT_DECKS[style].fit);
            if (!card) return result;
            if (FRONT_DECKS[style].silverFace) LiftLightGreys(card->get(), 0.74, 0.35);
            fronts.Add("poker_s" + number + "_" + suit + "_" + std::to_string(value), std::move(*card));
        }
    }
    if (!fronts.Write(outDir + "/Textures/Card_s" + number)) return result;
    // The king of hearts shows a style best: court art, colour and corner marks at once.
    std::optional<SurfacePtr> preview = deck->RenderCard("king_heart", FRONT_DECKS[style].fit);
    if (!preview) return result;
    if (FRONT_DECKS[style].silverFace) LiftLightGreys(preview->get(), 0.74, 0.35);
    result.preview = std::move(*preview);
    for (std::size_t i = 0; i < BACKS.size(); ++i) {
        if (static_cast<std::size_t>(BACKS[i].deck) != style) continue;
        const FrontDeck& d = FRONT_DECKS[style];
        std::optional<SurfacePtr> back = d.backBox ? deck->RenderCardInBox("back", d.backBox, d.backFit)
                                                   : deck->RenderCard("back", d.backFit);
        if (!back) return result;
        if (d.silverFace) LiftLightGreys(back->get(), 0.74, 0.35);
        ApplyColourShift(back->get(), BACKS[i].shift);
        result.backs.emplace_back(i, std::move(*back));
    }
    result.ok = true;
    return result;
}

}  // namespace

bool BakeCardArt(const std::string& deckDir, const std::string& outDir) {
    // Decks are independent documents, so each renders on its own thread.
    std::vector<std::future<DeckResult>> pending;
    for (std::size_t style = 0; style < FRONT_DECKS.size(); ++style) {
        pending.push_back(std::async(std::launch::async, BakeDeck, deckDir, style, outDir));
    }
    std::vector<DeckResult> results;
    for (auto& p : pending) results.push_back(p.get());

    Atlas previews;
    std::vector<SurfacePtr> backs(BACKS.size());
    for (std::size_t style = 0; style < results.size(); ++style) {
        if (!results[style].ok) return false;
        previews.Add("cardfront_" + TwoDigits(static_cast<int>(style) + 1),
                     std::move(results[style].preview));
        for (auto& [index, picture] : results[style].backs) backs[index] = std::move(picture);
    }
    if (!previews.Write(outDir + "/Textures/CardFront")) return false;
    Atlas backAtlas;
    for (std::size_t i = 0; i < backs.size(); ++i) {
        backAtlas.Add("cardback_" + TwoDigits(static_cast<int>(i) + 1), std::move(backs[i]));
    }
    return backAtlas.Write(outDir + "/Textures/CardBack");
}

}  // namespace brimlow::bake
