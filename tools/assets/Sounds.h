// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace brimlow::bake {

// The names of the game's sound effects (file Sound/<name>.wav).
const std::vector<std::string>& SoundNames();

// Synthesises every sound effect into <outDir>/Sound/.
bool BakeSounds(const std::string& outDir);

}  // namespace brimlow::bake
