// SPDX-License-Identifier: MIT
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace brimlow::bake {

namespace {

// Serialises samples as a RIFF/WAVE file, header first and then data, with every multi-byte number
// split into bytes low end first, as RIFF requires, whatever the host's own byte order.
void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<double>& samples) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 more header bytes plus the samples, so 100
    // samples give 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);  // PCM format chunk size
    Put16(out, 1);   // PCM
    Put16(out, 1);   // mono
    Put32(out, SAMPLE_RATE);
    Put32(out, SAMPLE_RATE * 2);  // bytes per second
    Put16(out, 2);                // block align
    Put16(out, 16);               // bits per sample
    out.write("data", 4);
    Put32(out, dataBytes);
    for (double s : samples) {
        // Scaling by 32767 keeps +1.0 inside the 16-bit range; -1.0 becomes -32767.
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    // Stream errors stick and closing flushes the buffer, so the single check below also covers a
    // failed open or an earlier write.
    out.close();
    if (!out) {
        std::cerr << "asset_baker: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace brimlow::bake
