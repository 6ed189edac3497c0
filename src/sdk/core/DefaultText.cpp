// SPDX-License-Identifier: MIT
#include "sdk/core/DefaultText.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace QX {

std::vector<DefaultTextLine> ReadDefaultText(std::string_view text) {
    std::vector<DefaultTextLine> lines;
    std::size_t start = 0;
    for (std::size_t index = 0; start <= text.size(); ++index) {
        const auto end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Going to size + 1 ends the loop. A final line feed leaves start equal to size, so one
        // more, empty line is read: "h\na,b,c\n" gives an Entry at index 1 and an Empty at index
        // 2.
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        if (index == 0) continue;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        DefaultTextLine parsed;
        parsed.index = index;
        if (line.empty()) {
            parsed.kind = DefaultTextLine::Kind::Empty;
            lines.push_back(std::move(parsed));
            continue;
        }
        const auto first = line.find(',');
        const auto second = first == std::string_view::npos ? first : line.find(',', first + 1);
        if (second == std::string_view::npos) {
            parsed.kind = DefaultTextLine::Kind::Short;
            lines.push_back(std::move(parsed));
            continue;
        }
        const auto third = line.find(',', second + 1);
        parsed.key = std::string(line.substr(0, first));
        // Runs from the second comma to a third one or the line's end, so "k,d,5,x" gives "5" and
        // drops the rest.
        parsed.value = std::string(
            line.substr(second + 1, third == std::string_view::npos ? third : third - second - 1));
        lines.push_back(std::move(parsed));
    }
    return lines;
}

std::optional<std::string> LoadDefaultText() {
    engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) return std::nullopt;
    return current->GetResources().LoadText(DEFAULT_TEXT_RESOURCE);
}

}  // namespace QX
