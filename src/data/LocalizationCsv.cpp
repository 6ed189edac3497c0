// SPDX-License-Identifier: MIT
#include "data/LocalizationCsv.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace brimlow {

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// The CR of a CRLF line end, or a CR that ends the text.
bool IsLineEndCr(std::string_view text, std::size_t i) {
    return text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n');
}

}  // namespace

std::optional<std::vector<CsvRow>> ParseCsv(std::string_view text) {
    if (text.starts_with(UTF8_BOM)) text.remove_prefix(UTF8_BOM.size());

    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    std::size_t line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();

    bool rowStarted = false;  // something of the current line was read (even an empty "")

    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
    };
    auto endRow = [&] {
        endField();
        rows.push_back(std::move(row));
        row.clear();
        rowStarted = false;
        ++line;
    };

    while (i < n) {
        if (text[i] == '"' && field.empty()) {
            // A quoted field: runs to the quote that is not doubled.
            const std::size_t startLine = line;
            rowStarted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = text[i++];
                if (c == '"') {
                    if (i < n && text[i] == '"') {
                        field.push_back('"');
                        ++i;
                    } else {
                        closed = true;
                        break;
                    }
                } else {
                    if (c == '\n') ++line;
                    field.push_back(c);
                }
            }
            if (!closed) {
                engine::Log::Warning(
                    fmt::format("csv: quoted field opened on line {} is never closed", startLine));
                return std::nullopt;
            }
            // Only a separator or the end of the line may follow.
            if (i < n && text[i] != ',' && text[i] != '\n' && !IsLineEndCr(text, i)) {
                engine::Log::Warning(fmt::format("csv: text after a closing quote on line {}", line));
                return std::nullopt;
            }
            continue;
        }
        const char c = text[i];
        if (c == ',') {
            rowStarted = true;
            endField();
            ++i;
        } else if (c == '\n') {
            endRow();
            ++i;
        } else if (IsLineEndCr(text, i)) {
            ++i;  // the CR of a CRLF ending (or a lone final CR)
        } else {
            rowStarted = true;
            field.push_back(c);
            ++i;
        }
    }
    // The last line may lack its line break; an empty text has no rows at all.
    if (rowStarted) endRow();
    return rows;
}

}  // namespace brimlow
