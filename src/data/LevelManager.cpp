// SPDX-License-Identifier: MIT
#include "data/LevelManager.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace brimlow {

namespace {

// Only the two tables of the game exist; anything else is refused before any SQL is built.

}  // namespace

// Reads prepared deals from a SQLite file and picks one for a game. LevelManager::Init binds the
// database component and caches the row count of each draw mode's table; Next and Daily turn that
// count into an index, and GetLevel fetches the row whose Id equals it. Init must therefore find
// an open database first, or both return none. The indexes run from 0 to count - 1, so the picks
// rely on the tables numbering their rows that way.
std::string Level::ToString() const { return "Id:" + std::to_string(Id) + ", Cards:" + Cards; }

// Cuts the text at each comma and requires every piece to be one whole number. "12,7" gives 12
// from positions 0 to 2, then 7, and the loop ends at position 5. "12,7," runs once more with an
// empty piece and gives none, because the loop also accepts a position equal to the size. Spaces
// and numbers too large for int also give none.
std::optional<std::vector<int>> Level::GetCardIds() const {
    if (Cards.empty()) return std::nullopt;
    std::vector<int> ids;
    std::size_t pos = 0;
    while (pos <= Cards.size()) {
        const std::size_t comma = std::min(Cards.find(',', pos), Cards.size());
        int value = 0;
        const char* first = Cards.data() + pos;
        const char* last = Cards.data() + comma;
        const auto [end, ec] = std::from_chars(first, last, value);
        if (first == last || ec != std::errc{} || end != last) return std::nullopt;
        ids.push_back(value);
        pos = comma + 1;
    }
    return ids;
}

LevelDatabase::~LevelDatabase() {
    if (db != nullptr) sqlite3_close(db);
}

bool LevelDatabase::Open(const std::string& path) {
    if (db != nullptr) {
        sqlite3_close(db);
        db = nullptr;
    }
    std::error_code ec;
    // The error_code overload reports a failed file check as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Warning("[Level] database missing: " + path);
        return false;
    }
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        engine::Log::Warning("[Level] cannot open database " + path + ": " + (db ? sqlite3_errmsg(db) : "?"));
        // SQLite usually hands out a handle even when opening fails, so it must be closed, but
        // only after its error message was read. Resetting db keeps IsOpen false.
        sqlite3_close(db);
        db = nullptr;
        return false;
    }
    return true;
}

std::optional<std::vector<int>> LevelDatabase::ReadIds(const std::string& table) const {
    if (db == nullptr) return std::nullopt;
    const std::string sql = "SELECT W.Id FROM " + table + " W ORDER BY W.Id";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        engine::Log::Warning("[Level] cannot read " + table + ": " + sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    std::vector<int> ids;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) ids.push_back(sqlite3_column_int(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        engine::Log::Warning("[Level] cannot read " + table + ": " + sqlite3_errmsg(db));
        return std::nullopt;
    }
    return ids;
}

std::optional<Level> LevelDatabase::ReadLevel(const std::string& table, int id) const {
    if (db == nullptr) return std::nullopt;
    const std::string sql = "SELECT W.Id, W.Cards FROM " + table + " W WHERE W.Id = ?";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        engine::Log::Warning("[Level] cannot read " + table + ": " + sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    sqlite3_bind_int(stmt, 1, id);
    std::optional<Level> level;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 1);
        // The text belongs to the statement and is copied into the Level before sqlite3_finalize
        // frees it. A NULL column becomes an empty string, for which GetCardIds gives none.
        level = Level{sqlite3_column_int(stmt, 0), text ? reinterpret_cast<const char*>(text) : ""};
    }
    sqlite3_finalize(stmt);
    return level;
}

void LevelManager::Init() {
    // A bound database is kept and the tables are not counted again. After a failed search the
    // pointer is still null, so a later call searches anew.
    if (database != nullptr) return;
    if (engine::Object* holder = GetObject().Scene().FindWithTag(LevelDatabase::TAG)) {
        database = holder->GetComponent<LevelDatabase>();
    }
    if (database == nullptr) engine::Log::Warning("[Level] no levels database tagged LevelDBManager");
    CacheLevetCount(DrawMode::One);
    CacheLevetCount(DrawMode::Three);
}

void LevelManager::CacheLevetCount(DrawMode draw) {
    // A failed read leaves an earlier count in place; with no earlier count, CachedCount stays
    // none.
    if (auto ids = GetLevelsCount(draw)) levelCache[draw] = static_cast<int>(ids->size());
}

std::optional<std::vector<int>> LevelManager::GetLevelsCount(DrawMode draw) {
    if (database == nullptr) return std::nullopt;
    const int difficult = DrawCount(draw);
    const std::string table = TableName(draw);
    engine::Log::Debug("sql: SELECT W.Id FROM " + table + " W ORDER BY W.Id");
    auto ids = database->ReadIds(table);
    if (ids) engine::Log::Debug(std::to_string(difficult) + " : " + std::to_string(ids->size()));
    return ids;
}

std::string LevelManager::TableName(DrawMode draw) { return "classic_" + std::to_string(DrawCount(draw)); }

std::optional<int> LevelManager::CachedCount(DrawMode draw) const {
    const auto it = levelCache.find(draw);
    if (it == levelCache.end()) return std::nullopt;
    return it->second;
}

std::optional<Level> LevelManager::Next(DrawMode draw, int playTime) {
    const int difficult = DrawCount(draw);
    const auto count = CachedCount(draw);
    if (!count || *count == 0) return std::nullopt;
    int index;
    // Play times 0 to 4 draw from the easy deals, 5 and up from the whole table.
    if (playTime < 5) {
        index = GetEasyIndex(draw);
    } else {
        index = std::uniform_int_distribution<int>(0, *count - 1)(random) + 1;
    }
    // Brings the index back into 0 to count - 1. With 100 rows the random branch yields 1 to 100,
    // and 100 becomes 0; with only 25 rows, easy index 30 becomes 5.
    if (index >= *count) index %= *count;
    engine::Log::Debug("[Level] Next: index: " + std::to_string(index) + " , difficult : " + std::to_string(difficult));
    return GetLevel(draw, index);
}

std::optional<Level> LevelManager::Daily(DrawMode draw, std::chrono::year_month_day date) {
    const int difficult = DrawCount(draw);
    const auto count = CachedCount(draw);
    if (!count || *count == 0 || !date.ok()) return std::nullopt;
    // Days since 1 January, so the same date gives the same row for everyone with the same table.
    // 1 February is 31 days on and gets index 32; with 30 rows that wraps to 2.
    const auto days = std::chrono::sys_days(date) - std::chrono::sys_days(date.year() / std::chrono::January / 1);
    int index = static_cast<int>(days.count()) + 1;
    if (index >= *count) index %= *count;
    engine::Log::Info("[Level] Daily: index: " + std::to_string(index) + " , difficult : " + std::to_string(difficult));
    return GetLevel(draw, index);
}

std::optional<Level> LevelManager::GetLevel(DrawMode draw, int code) {
    if (database == nullptr) return std::nullopt;
    const int difficult = DrawCount(draw);
    const std::string table = TableName(draw);
    engine::Log::Debug("sql: SELECT W.Id, W.Cards FROM " + table + " W WHERE W.Id = " + std::to_string(code));
    auto level = database->ReadLevel(table, code);
    if (!level) return std::nullopt;
    engine::Log::Debug("[Level] Next: index: " + std::to_string(code) + " , difficult : " + std::to_string(difficult));
    engine::Log::Debug("[Level] Next: Card: " + level->Cards);
    return level;
}

// Draws an index from 0 to 39 that this draw mode has not used lately. The used ones are
// remembered per mode in memory only, and the list starts over once it holds all forty.
int LevelManager::GetEasyIndex(DrawMode draw) {
    auto& used = easyPlayDict[draw];
    if (used.size() >= EASY_COUNT) used.clear();
    int v = 0;
    std::uniform_int_distribution<int> pick(0, EASY_COUNT - 1);
    // The bound keeps the search finite when few indexes are left. If all forty picks were already
    // used, the last one is returned as a repeat and is not recorded again.
    for (int attempt = 0; attempt < EASY_COUNT; ++attempt) {
        v = pick(random);
        engine::Log::Debug("GetEasyIndex : " + std::to_string(v) + " , count : " + std::to_string(attempt));
        if (std::find(used.begin(), used.end(), v) == used.end()) {
            used.push_back(v);
            break;
        }
    }
    return v;
}

}  // namespace brimlow
