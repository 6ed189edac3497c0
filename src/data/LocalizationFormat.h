// SPDX-License-Identifier: MIT
#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

namespace brimlow {

// Fills the numbered placeholders of a translated text: "{0}" takes args[0], "{1}" args[1]...
// "{{" and "}}" stand for literal braces. A placeholder without a matching argument, or a
// brace that opens no placeholder, is kept as written: a faulty translation shows a visible
// "{2}" instead of breaking the screen.
std::string FormatPlaceholders(std::string_view format, std::span<const std::string> args);

// The placeholder numbers a text uses ({0} and {1} in "{1} of {0}"), ignoring "{{" / "}}".
std::set<int> PlaceholdersOf(std::string_view text);

}  // namespace brimlow
