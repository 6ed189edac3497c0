// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace brimlow::bake {

// Bakes the card front atlases (Textures/Card_s01..s03), their previews (Textures/CardFront)
// and the card backs (Textures/CardBack) from the SVG decks found in `deckDir`.
bool BakeCardArt(const std::string& deckDir, const std::string& outDir);

}  // namespace brimlow::bake
