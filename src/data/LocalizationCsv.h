// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brimlow {

// Comma-separated text as RFC 4180 has it: fields may be quoted, a quoted field may hold
// commas, line breaks and doubled quotes. Lines end with LF or CRLF; a leading UTF-8 byte
// order mark is skipped. A quote inside an unquoted field is kept as it is (spreadsheets
// write such files), but an unterminated quoted field or text after a closing quote makes
// the whole text unreadable: the result is none, never a half-read table.
using CsvRow = std::vector<std::string>;
std::optional<std::vector<CsvRow>> ParseCsv(std::string_view text);

}  // namespace brimlow
