// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace QX {

// A file that takes one line per record and never grows without bound: a line that would take
// it past the size limit first moves it aside to "<name>.1" (replacing the one kept before),
// so at most the current file and the last full one stay. Any thread.
class JsonLinesFile {
public:
    static constexpr std::uintmax_t DEFAULT_LIMIT = 1024 * 1024;

    explicit JsonLinesFile(std::filesystem::path file, std::uintmax_t limitBytes = DEFAULT_LIMIT);

    // Appends `line` and a line feed; false when the file cannot be written (the line is dropped
    // and the caller says so).
    bool Append(std::string_view line);

    const std::filesystem::path& File() const { return file; }
    // Where the previous full file is kept.
    std::filesystem::path Previous() const;

private:
    void RotateIfFullLocked(std::uintmax_t adding);

    const std::filesystem::path file;
    const std::uintmax_t limit;
    std::mutex mutex;
};

}  // namespace QX
