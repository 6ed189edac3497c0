// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace brimlow::bake {

inline constexpr int TABLE_WIDTH = 720;
inline constexpr int TABLE_HEIGHT = 1280;

// The resource names of the table backgrounds, one per theme.
const std::vector<std::string>& BackgroundNames();

// Draws every table background into <outDir>/Textures/Background/<name>.png.
bool BakeBackgrounds(const std::string& outDir);

}  // namespace brimlow::bake
