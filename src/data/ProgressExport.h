// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brimlow {

// Writing the player's progress to a progress file (ProgressDocument).
namespace ProgressExport {

inline constexpr std::string_view EXPORTS_FOLDER = "exports";

// Writes the progress now (ProgressImage::Current) to `file`, replacing a file of that name whole:
// the text goes to a file beside it that is then renamed over it. False and why on failure.
bool Write(const std::filesystem::path& file, std::string& why);

// The options screen's export: "exports/progress-yyyy-MM-dd-HHmm.json" in the data folder, named from
// the local clock alone ("...-2.json", "...-3.json" when that name is taken). The path written, for
// the toast; none and why on failure.
std::optional<std::filesystem::path> WriteDated(const std::filesystem::path& dataDir, std::string& why);

// The newest of the dated exports in the data folder's exports/, for the import button.
std::optional<std::filesystem::path> Latest(const std::filesystem::path& dataDir);

}  // namespace ProgressExport
}  // namespace brimlow
