// SPDX-License-Identifier: MIT
#include "data/ThemeData.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/Log.h"

namespace brimlow {

namespace {

// Turns comma-separated catalogue text into a sorted list of entries. LoadCatalogue splits the
// text into lines and each line into columns, and Load turns the columns into an entry, reading
// its numbers with ParseInt. A short line is logged and skipped, so the rest of the catalogue
// still loads.
int ParseInt(std::string_view text) {
    // Tolerate a trailing carriage return of a file saved with Windows line ends.
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is compared too: "12a"
    // gives 0, not 12.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// Keeps empty pieces, so columns hold their positions: "a,,b" gives three pieces. A newline at the
// end of a text gives a last empty line, which LoadCatalogue skips.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        pieces.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return pieces;
}

}  // namespace

std::optional<ThemeData> ThemeData::Load(const std::vector<std::string>& rows) {
    if (rows.size() < 5) return std::nullopt;
    ThemeData data;
    data.id = rows[0];
    data.sort = ParseInt(rows[1]);
    data.res = rows[2];
    data.isLock = ParseInt(rows[3]);
    data.star = ParseInt(rows[4]);
    return data;
}

std::vector<ThemeData> ThemeData::LoadCatalogue(std::string_view text) {
    std::vector<ThemeData> list;
    const auto lines = Split(text, '\n');
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (auto entry = Load(Split(line, ','))) {
            list.push_back(std::move(*entry));
        } else {
            // Index 1 is the second line of the text, hence the + 1.
            engine::Log::Warning(fmt::format("catalogue line {} has fewer than five columns", i + 1));
        }
    }
    engine::Log::Debug(fmt::format("list : {}", list.size()));
    // Stable, so entries with equal sort values stay in the order of the text.
    std::stable_sort(list.begin(), list.end(),
                     [](const ThemeData& a, const ThemeData& b) { return a.sort < b.sort; });
    return list;
}

}  // namespace brimlow
