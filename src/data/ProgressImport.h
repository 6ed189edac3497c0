// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/ProgressImage.h"

namespace brimlow {

// Taking a progress file (ProgressDocument) in place of the player's progress, in two steps so that a
// confirmation can stand between them: Read checks the whole file and changes nothing; Apply replaces.
class ProgressImport {
public:
    // Real files are a few kilobytes; anything much larger is not one of ours.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 4u * 1024 * 1024;

    // None and why when the file cannot be read, is larger than MAX_FILE_BYTES, or is not a progress
    // file this game can take whole (damaged, cut short, foreign, of a later version, out of range).
    static std::optional<ProgressImport> Read(const std::filesystem::path& file, std::string& why);
    static std::optional<ProgressImport> FromText(std::string_view text, std::string& why);

    // The two sides of the confirmation.
    ProgressSummary FileSummary() const { return image.Summary(); }
    static ProgressSummary CurrentSummary() { return ProgressImage::Current().Summary(); }

    // Replaces the player's progress with the file's and saves it in one flush; then the running
    // managers read it again and the table and bars are told. The game in progress is kept. False and
    // why, with the store as it was, when the flush fails.
    bool Apply(std::string& why) const;

    const ProgressImage& Image() const { return image; }

private:
    explicit ProgressImport(ProgressImage image) : image(std::move(image)) {}

    ProgressImage image;
};

}  // namespace brimlow
