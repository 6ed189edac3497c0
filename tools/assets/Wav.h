// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace brimlow::bake {

inline constexpr int SAMPLE_RATE = 44100;

// Writes mono 16-bit PCM; samples are in [-1, 1] and are clamped. False when the file
// cannot be written.
bool WriteWav(const std::string& path, const std::vector<double>& samples);

}  // namespace brimlow::bake
