// SPDX-License-Identifier: MIT
#include "data/ProgressExport.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

#include "data/DataClock.h"
#include "data/ProgressDocument.h"
#include "data/ProgressImage.h"
#include "engine/Log.h"

namespace brimlow::ProgressExport {
namespace {

namespace fs = std::filesystem;

// WriteDated builds its names from these and DatedName takes them off again, so Latest recognises
// what WriteDated wrote.
constexpr std::string_view PREFIX = "progress-";
constexpr std::string_view SUFFIX = ".json";
// Two digits, the longest number DatedName accepts after the stamp.
constexpr int MAX_SAME_MINUTE = 99;

// Always false, so a bool function can return the call itself; a function returning an optional
// puts a comma and nullopt after it.
bool Fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

// "yyyy-MM-dd-HHmm" and the number after it (1 when there is none) of a dated export's file name.
std::optional<std::pair<std::string, int>> DatedName(std::string_view name) {
    // A ".json.part" file left by an interrupted write fails the suffix test, so Latest passes
    // over it.
    if (!name.starts_with(PREFIX) || !name.ends_with(SUFFIX)) return std::nullopt;
    name.remove_prefix(PREFIX.size());
    name.remove_suffix(SUFFIX.size());
    // A d stands for one digit and a dash for itself: 2024-07-05-0930 fits, 2024-7-5-0930 does
    // not. Only the shape is tested, not whether the date exists.
    constexpr std::string_view SHAPE = "dddd-dd-dd-dddd";
    if (name.size() < SHAPE.size()) return std::nullopt;
    for (size_t i = 0; i < SHAPE.size(); ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        if (SHAPE[i] == 'd' ? !digit : name[i] != SHAPE[i]) return std::nullopt;
    }
    const std::string_view rest = name.substr(SHAPE.size());
    int number = 1;
    if (!rest.empty()) {
        if (rest.size() < 2 || rest.size() > 3 || rest[0] != '-') return std::nullopt;
        number = 0;
        for (char c : rest.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + (c - '0');
        }
        // The first export of a minute carries no number and counts as 1, so "-0" and "-1" are not
        // names WriteDated makes.
        if (number < 2) return std::nullopt;
    }
    return std::pair<std::string, int>(std::string(name.substr(0, SHAPE.size())), number);
}

}  // namespace

bool Write(const fs::path& file, std::string& why) {
    const std::string text = ProgressDocument::Text(ProgressImage::Current());
    // Being in the same folder, the part file can be renamed without crossing file systems, and a
    // failed write leaves the older file intact.
    fs::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return Fail(why, fmt::format("cannot write {}: {}", file.string(), std::strerror(errno)));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Brings buffered write errors, such as a full disk, into the stream's state while they
        // can still stop the rename; the destructor that closes the file would report nothing.
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(part, ignored);
            return Fail(why, fmt::format("cannot write {}", file.string()));
        }
    }
    std::error_code ec;
    fs::rename(part, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(part, ignored);
        return Fail(why, fmt::format("cannot write {}: {}", file.string(), ec.message()));
    }
    engine::Log::Info("progress exported to " + file.string());
    return true;
}

std::optional<fs::path> WriteDated(const fs::path& dataDir, std::string& why) {
    const std::time_t now = DataClock::Now();
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return Fail(why, "the clock gives no local time"), std::nullopt;
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 6 give 2024-07. The zero padding
    // makes text order the same as time order, which Latest relies on.
    const std::string stem = fmt::format("{}{:04}-{:02}-{:02}-{:02}{:02}", PREFIX, local.tm_year + 1900,
                                         local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    const fs::path folder = dataDir / EXPORTS_FOLDER;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Fail(why, fmt::format("cannot make {}: {}", folder.string(), ec.message())), std::nullopt;
    for (int n = 1; n <= MAX_SAME_MINUTE; ++n) {
        const fs::path file =
            folder / (n == 1 ? stem + std::string(SUFFIX) : fmt::format("{}-{}{}", stem, n, SUFFIX));
        if (fs::exists(file, ec)) continue;
        // A failed write ends the search, since the next number would go to the same folder.
        if (!Write(file, why)) return std::nullopt;
        return file;
    }
    return Fail(why, "too many exports in this minute"), std::nullopt;
}

std::optional<fs::path> Latest(const fs::path& dataDir) {
    // Compared by stamp, then by number as an integer, so "-10" is newer than "-2". File times
    // play no part.
    std::optional<std::pair<std::pair<std::string, int>, fs::path>> newest;
    std::error_code ec;
    // A missing folder sets ec, so the loop does not run and the answer is none.
    for (fs::directory_iterator it(dataDir / EXPORTS_FOLDER, ec), end; !ec && it != end; it.increment(ec)) {
        const auto dated = DatedName(it->path().filename().string());
        std::error_code statError;
        if (!dated || !it->is_regular_file(statError)) continue;
        if (!newest || *dated > newest->first) newest.emplace(*dated, it->path());
    }
    if (!newest) return std::nullopt;
    return newest->second;
}

}  // namespace brimlow::ProgressExport
