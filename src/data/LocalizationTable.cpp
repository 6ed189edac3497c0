// SPDX-License-Identifier: MIT
#include "data/LocalizationTable.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/LocalizationCsv.h"
#include "data/LocalizationFormat.h"
#include "engine/Log.h"

namespace brimlow {

// Keeps a translation sheet in memory and answers texts from it. Loading clears the old sheet,
// reads the header row into `languages` and stores one vector of cells per key, so an index from
// ColumnOf fits each stored row. Get asks Find for the current language, then for the fallback,
// and ends with the key itself. SetLanguage accepts only a language of the loaded sheet, so a load
// has to come first. It then runs the listeners, while a load runs none.
LocalizationTable::LocalizationTable(std::string fallbackLanguage)
    : fallbackLanguage(std::move(fallbackLanguage)) {}

// The three containers describe one sheet and have to be emptied together. The current language,
// the listeners and the keys already reported missing outlive it.
void LocalizationTable::Clear() {
    languages.clear();
    keys.clear();
    texts.clear();
}

bool LocalizationTable::LoadFromText(std::string_view csv) {
    Clear();
    auto rows = ParseCsv(csv);
    if (!rows || rows->empty()) {
        engine::Log::Warning("localization: the sheet is empty or unreadable");
        return false;
    }
    const CsvRow& header = rows->front();
    if (header.empty() || header.front() != "key") {
        engine::Log::Warning("localization: the sheet's first row must start with \"key\"");
        return false;
    }
    // Column 0 holds "key", so header cell c becomes languages[c - 1]. A repeated name has to be
    // refused because ColumnOf would find only its first column.
    for (std::size_t c = 1; c < header.size(); ++c) {
        if (header[c].empty() ||
            std::find(languages.begin(), languages.end(), header[c]) != languages.end()) {
            engine::Log::Warning(fmt::format("localization: language column {} is empty or repeated", c));
            // Names pushed before the faulty column have to go too, as a failed load leaves the
            // table empty.
            Clear();
            return false;
        }
        languages.push_back(header[c]);
    }

    for (std::size_t r = 1; r < rows->size(); ++r) {
        CsvRow& row = (*rows)[r];
        if (row.empty() || row.front().empty()) continue;  // blank line or a row without a key
        std::string key = row.front();
        if (texts.contains(key)) {
            // Rows are counted from 1 with the header as row 1, so r = 4 is reported as row 5.
            engine::Log::Warning(
                fmt::format("localization: key \"{}\" repeated on row {}; the first one counts", key, r + 1));
            continue;
        }
        if (row.size() > languages.size() + 1) {
            engine::Log::Warning(fmt::format("localization: row {} has more cells than languages", r + 1));
        }
        // Each key gets exactly one cell per language. With en, de and fr, a row "ok,Yes" gives
        // {"Yes", "", ""}, and the empty cells make Get fall back. Find relies on this size when
        // it indexes a row.
        std::vector<std::string> cells(languages.size());
        for (std::size_t c = 0; c < cells.size() && c + 1 < row.size(); ++c) cells[c] = std::move(row[c + 1]);
        // The key is copied here before the next line moves it into the map.
        keys.push_back(key);
        texts.emplace(std::move(key), std::move(cells));
    }
    WarnOfPlaceholderMismatches();
    // An empty current language matches no column, since empty header names are refused, so Get
    // then answers from the fallback.
    if (!currentLanguage.empty() && !HasLanguage(currentLanguage)) currentLanguage.clear();
    return true;
}

// A translation whose placeholders differ from the fallback's would show a raw "{1}" or lose
// a value; the sheet still loads, but the fault is logged for the translator.
void LocalizationTable::WarnOfPlaceholderMismatches() const {
    const int fallback = ColumnOf(fallbackLanguage);
    if (fallback < 0) return;
    for (const auto& key : keys) {
        const auto& cells = texts.at(key);
        const auto expected = PlaceholdersOf(cells[static_cast<std::size_t>(fallback)]);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Sets are compared, so order and repetition do not matter: "{1} of {0}" agrees with
            // "{0}/{1}". Empty cells are skipped because Get replaces them with the fallback text.
            if (!cells[c].empty() && PlaceholdersOf(cells[c]) != expected) {
                engine::Log::Warning(
                    fmt::format("localization: \"{}\" in {} has other placeholders than in {}", key,
                                languages[c], fallbackLanguage));
            }
        }
    }
}

int LocalizationTable::ColumnOf(std::string_view language) const {
    const auto it = std::find(languages.begin(), languages.end(), language);
    return it == languages.end() ? -1 : static_cast<int>(it - languages.begin());
}

bool LocalizationTable::HasLanguage(std::string_view language) const {
    return ColumnOf(language) >= 0;
}

bool LocalizationTable::HasKey(std::string_view key) const {
    return texts.contains(std::string(key));
}

bool LocalizationTable::SetLanguage(std::string_view language) {
    if (!HasLanguage(language)) {
        engine::Log::Warning(fmt::format("localization: the sheet has no language \"{}\"", language));
        return false;
    }
    if (currentLanguage == language) return true;
    // Assigned before the listeners run, so a Get inside one already looks in the new language.
    currentLanguage = std::string(language);
    // A listener may add or remove listeners; notify the ones present now.
    const auto notified = listeners;
    // A listener removed during this loop is still called from the copy, and one added during it
    // first hears the next change.
    for (const auto& [id, listener] : notified) {
        if (listener) listener();
    }
    return true;
}

std::optional<std::string> LocalizationTable::Find(std::string_view key, std::string_view language) const {
    const int column = ColumnOf(language);
    if (column < 0) return std::nullopt;
    const auto it = texts.find(std::string(key));
    if (it == texts.end() || it->second[static_cast<std::size_t>(column)].empty()) return std::nullopt;
    return it->second[static_cast<std::size_t>(column)];
}

std::string LocalizationTable::Get(std::string_view key) const {
    if (auto text = Find(key, currentLanguage)) return *text;
    if (auto text = Find(key, fallbackLanguage)) return *text;
    // A key that exists but has no text in either language is returned without a warning. For an
    // unknown key, emplace reports true only on the first insertion, which limits the log to one
    // line per key.
    if (!HasKey(key) && reportedMissing.emplace(key).second) {
        engine::Log::Warning(fmt::format("localization: no text for key \"{}\"", key));
    }
    return std::string(key);
}

int LocalizationTable::AddLanguageChangedListener(Listener listener) {
    // Ids count upwards and are not handed out again, so removing an old id cannot hit a newer
    // listener.
    const int id = nextListenerId++;
    listeners.emplace_back(id, std::move(listener));
    return id;
}

void LocalizationTable::RemoveLanguageChangedListener(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace brimlow
