// SPDX-License-Identifier: MIT
// The prepared deals: `Level` (one row of the levels database), `LevelDatabase` (the read-only
// SQLite file, a component on the object tagged "LevelDBManager") and `LevelManager`, which picks
// the row for a new game, the daily challenge, or one of the forty easy deals.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sdk/core/Singleton.h"
#include "solver/DrawMode.h"
#include "engine/Component.h"

struct sqlite3;

namespace brimlow {

struct Level {
    int Id = 0;
    std::string Cards;

    // "Id:{0}, Cards:{1}".
    std::string ToString() const;
    // The deal order (element i is the card at index i of the deal array); none when Cards is
    // empty or not a list of decimal ids.
    std::optional<std::vector<int>> GetCardIds() const;
};

// The levels database, opened read-only.
class LevelDatabase : public engine::Component {
public:
    static constexpr const char* TAG = "LevelDBManager";

    ~LevelDatabase() override;
    // False (and logged) when the file is missing or cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return db != nullptr; }
    // The ids of a table in order; none when the table cannot be read.
    std::optional<std::vector<int>> ReadIds(const std::string& table) const;
    // The row with this id; none when absent or unreadable.
    std::optional<Level> ReadLevel(const std::string& table, int id) const;

private:
    sqlite3* db = nullptr;
};

class LevelManager : public QX::Singleton<LevelManager> {
public:
    static constexpr int EASY_COUNT = 40;

    // Binds the database found by its tag once, then counts both tables.
    void Init();
    void CacheLevetCount(DrawMode draw);
    std::optional<std::vector<int>> GetLevelsCount(DrawMode draw);
    static std::string TableName(DrawMode draw);
    std::optional<Level> Next(DrawMode draw, int playTime);
    std::optional<Level> Daily(DrawMode draw, std::chrono::year_month_day date);
    std::optional<Level> GetLevel(DrawMode draw, int code);
    int GetEasyIndex(DrawMode draw);

    // Tests pin the generator.
    void SetSeed(unsigned seed) { random.seed(seed); }
    std::optional<int> CachedCount(DrawMode draw) const;

private:
    LevelDatabase* database = nullptr;
    std::map<DrawMode, int> levelCache;
    std::mt19937 random{static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count())};
    std::map<DrawMode, std::vector<int>> easyPlayDict;
};

}  // namespace brimlow
