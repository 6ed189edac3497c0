// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QX {

// One parsed option group: name -> value, enumerated in the order the names first appeared
// (a later value replaces an earlier one in place). Groups are a handful of entries, so a
// flat list beats a tree.
class OptionMap {
public:
    using Entry = std::pair<std::string, std::string>;

    void Set(std::string name, std::string value) {
        for (Entry& entry : entries) {
            if (entry.first == name) {
                entry.second = std::move(value);
                return;
            }
        }
        entries.emplace_back(std::move(name), std::move(value));
    }

    const std::string* Find(std::string_view name) const {
        const auto it =
            std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == name; });
        return it == entries.end() ? nullptr : &it->second;
    }

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    friend bool operator==(const OptionMap&, const OptionMap&) = default;

private:
    std::vector<Entry> entries;
};

}  // namespace QX
