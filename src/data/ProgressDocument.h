// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/JsonRecord.h"
#include "data/ProgressImage.h"

namespace brimlow {

// The progress file: one JSON object
//   {"format":"org.brimlow.solitaire.progress","version":1,
//    "player":{...},"settings":{...},"statistics":{...},"daily":{...},"themes":{...},"freeGift":{...}}
// whose sections map stored keys to their stored values (ProgressKeys): integers as numbers, texts as
// strings, records as the JSON they are stored as. A key the store lacks is left out, and is deleted by
// an import, so the game's defaults apply.
namespace ProgressDocument {

inline constexpr std::string_view FORMAT = "org.brimlow.solitaire.progress";
inline constexpr int VERSION = 1;
// Real files nest four levels; the limit keeps hostile nesting away from the recursive readers.
inline constexpr int MAX_DEPTH = 16;

JsonRecord::Json Build(const ProgressImage& image);
// Build() as compact text with a final newline.
std::string Text(const ProgressImage& image);

// Parses with the nesting bounded; none and the reason for text that is not JSON or nests too deep.
std::optional<JsonRecord::Json> Parse(std::string_view text, std::string& why);
// Checks the whole document before anything is taken from it: the format and its version (a later
// version is refused), every section and member, every value's type and range, every record as its
// reader takes it. None and the first problem found.
std::optional<ProgressImage> Check(const JsonRecord::Json& document, std::string& why);
// Parse() then Check().
std::optional<ProgressImage> Read(std::string_view text, std::string& why);

}  // namespace ProgressDocument
}  // namespace brimlow
