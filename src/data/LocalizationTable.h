// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brimlow {

// The translation sheet: one row per text key, one column per language, read from a CSV
// whose first row is "key,<language>,<language>...". Looks texts up in the current language;
// an empty cell falls back to the fallback language's column (English), a key the sheet does
// not hold answers the key itself, so a missing text shows up on screen instead of a blank.
class LocalizationTable {
public:
    static constexpr std::string_view DEFAULT_FALLBACK = "en";

    explicit LocalizationTable(std::string fallbackLanguage = std::string(DEFAULT_FALLBACK));

    // Replaces the sheet with the one in `csv`. A text that is not a readable sheet leaves the
    // table empty and answers false. The current language is kept when the new sheet has it.
    bool LoadFromText(std::string_view csv);

    const std::vector<std::string>& Languages() const { return languages; }
    bool HasLanguage(std::string_view language) const;
    bool HasKey(std::string_view key) const;
    // Keys in sheet order.
    const std::vector<std::string>& Keys() const { return keys; }

    // Refuses (false) a language that is not a column of the sheet. Listeners hear of every
    // change of the current language, not of a set to the language already current.
    bool SetLanguage(std::string_view language);
    const std::string& CurrentLanguage() const { return currentLanguage; }
    const std::string& FallbackLanguage() const { return fallbackLanguage; }

    // Text of `key` in the current language, falling back as described above.
    std::string Get(std::string_view key) const;
    // The cell itself, none when the key, the language or the text is missing.
    std::optional<std::string> Find(std::string_view key, std::string_view language) const;

    using Listener = std::function<void()>;
    int AddLanguageChangedListener(Listener listener);
    void RemoveLanguageChangedListener(int id);

private:
    int ColumnOf(std::string_view language) const;
    void Clear();
    void WarnOfPlaceholderMismatches() const;

    std::string fallbackLanguage;
    std::string currentLanguage;
    std::vector<std::string> languages;
    std::vector<std::string> keys;
    // key -> one text per language column (same order as `languages`).
    std::unordered_map<std::string, std::vector<std::string>> texts;
    std::vector<std::pair<int, Listener>> listeners;
    // Keys already reported missing: a label asked for every frame logs its fault once.
    mutable std::set<std::string, std::less<>> reportedMissing;
    int nextListenerId = 1;
};

}  // namespace brimlow
