// SPDX-License-Identifier: MIT
#include "sdk/core/JsonLinesFile.h"

#include <fstream>
#include <system_error>

#include "engine/Log.h"

namespace QX {

// Appends records to a file under a mutex and moves a full file aside first. Append opens the file
// anew for each line, after the size check, so it holds no open stream during the rename.
JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::uintmax_t limitBytes)
    : file(std::move(path)), limit(limitBytes) {}

std::filesystem::path JsonLinesFile::Previous() const {
    std::filesystem::path previous = file;
    previous += ".1";
    return previous;
}

void JsonLinesFile::RotateIfFullLocked(std::uintmax_t adding) {
    std::error_code ec;
    // A missing file sets ec instead of throwing; there is then nothing to move.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // An empty file takes any line, however long, so nothing is lost to the limit alone.
    if (ec || size == 0 || size + adding <= limit) return;
    std::filesystem::rename(file, Previous(), ec);
    if (ec) engine::Log::Warning("JsonLinesFile: cannot move " + file.string() + " aside: " + ec.message());
}

bool JsonLinesFile::Append(std::string_view line) {
    std::lock_guard lock(mutex);
    // The 1 counts the line feed: with a limit of 100 and 90 bytes stored, a 9-byte line fits
    // exactly and a 10-byte line rotates.
    RotateIfFullLocked(line.size() + 1);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) {
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.put('\n');
        // Closing flushes the buffer, so a failed write shows in the state returned below.
        out.close();
    }
    return static_cast<bool>(out);
}

}  // namespace QX
