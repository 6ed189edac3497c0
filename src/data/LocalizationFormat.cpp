// SPDX-License-Identifier: MIT
#include "data/LocalizationFormat.h"

#include <optional>

namespace brimlow {

namespace {

// At text[i] == '{': the number of a "{N}" placeholder and its length, or none.
std::optional<std::pair<int, std::size_t>> PlaceholderAt(std::string_view text, std::size_t i) {
    std::size_t j = i + 1;
    long long number = 0;
    // Takes at most six digits, so the number always fits an int. A seventh digit is left at j,
    // where the check for the closing brace then fails.
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - i <= 6) {
        number = number * 10 + (text[j] - '0');
        ++j;
    }
    if (j == i + 1 || j >= text.size() || text[j] != '}') return std::nullopt;
    // The length counts both braces: for "{12}" at i = 0, j stops at 3 and the length is 4.
    return std::make_pair(static_cast<int>(number), j - i + 1);
}

// Walks the text, calling onText for literal pieces and onPlaceholder for "{N}".
template <class OnText, class OnPlaceholder>
void Scan(std::string_view text, OnText onText, OnPlaceholder onPlaceholder) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // A doubled brace stands for one literal brace and is tested before placeholders, so
        // "{{0}}" comes out as "{0}" and takes no argument.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            onText(text.substr(i, 1));
            i += 2;
        } else if (c == '{') {
            if (auto placeholder = PlaceholderAt(text, i)) {
                onPlaceholder(placeholder->first, text.substr(i, placeholder->second));
                i += placeholder->second;
            } else {
                onText(text.substr(i, 1));
                ++i;
            }
        } else {
            // Searching from i + 1 guarantees progress, also when the piece starts with a single
            // '}'.
            const std::size_t next = text.find_first_of("{}", i + 1);
            const std::size_t end = next == std::string_view::npos ? text.size() : next;
            onText(text.substr(i, end - i));
            i = end;
        }
    }
}

}  // namespace

std::string FormatPlaceholders(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size());
    Scan(
        format, [&](std::string_view piece) { out += piece; },
        [&](int index, std::string_view written) {
            // A number without an argument stays in the text as written. Inserted arguments are
            // not scanned, so a "{1}" inside one is kept.
            if (static_cast<std::size_t>(index) < args.size()) {
                out += args[static_cast<std::size_t>(index)];
            } else {
                out += written;
            }
        });
    return out;
}

std::set<int> PlaceholdersOf(std::string_view text) {
    // A set drops repeats: "{1} {0} {1}" gives 0 and 1.
    std::set<int> found;
    Scan(
        text, [](std::string_view) {}, [&](int index, std::string_view) { found.insert(index); });
    return found;
}

}  // namespace brimlow
