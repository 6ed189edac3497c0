// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Pictures that come from outside the packaged resources (downloads) are PNG only, and are
// checked from their header before anything decodes them.
struct PictureLimits {
    std::uintmax_t maxBytes = 16u << 20;
    int maxSide = 4096;
};

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG's header declares, or none (with the reason) when the bytes are not a PNG
// or the size breaks the limits.
std::optional<PictureSize> ReadPngSize(std::string_view bytes, const PictureLimits& limits,
                                       std::string* problem = nullptr);

// The same for a file: missing, too large or not an acceptable PNG gives none.
std::optional<PictureSize> CheckPictureFile(const std::filesystem::path& file, const PictureLimits& limits,
                                            std::string* problem = nullptr);

}  // namespace engine
