// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace brimlow::bake {

struct PieceFonts {
    std::string iconFont;        // the icon font file
    std::string iconCodepoints;  // its name → code point map
    std::string labelFont;       // the face for letters drawn on pieces
};

// Bakes the atlas Textures/Table: pile outlines, shadow, frames, stars, crowns, coin, wand,
// buttons and the icons (white on transparent, 96 px).
bool BakeTablePieces(const PieceFonts& fonts, const std::string& outDir);

}  // namespace brimlow::bake
