// SPDX-License-Identifier: MIT
#include "data/LevelManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <set>

#include "DataTestSupport.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace {

using namespace std::chrono;
using brimlow::LevelDatabase;
using brimlow::DrawMode;
using brimlow::LevelManager;

// A levels database with `rows` rows per table; row i's Cards text is "i,<i>".
void WriteDatabase(const std::string& path, int rows1, int rows3) {
    sqlite3* db = nullptr;
    // Creates the file if it doesn't exist. A failed assertion leaves only this helper, not the
    // test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (auto [table, rows] : {std::pair{"classic_1", rows1}, std::pair{"classic_3", rows3}}) {
        sqlite3_exec(db, (std::string("CREATE TABLE ") + table + " (Id INTEGER PRIMARY KEY, Cards TEXT)").c_str(), nullptr,
                     nullptr, nullptr);
        // One transaction for all rows; otherwise SQLite would commit each insert on its own,
        // which is slow for a thousand of them.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // Ids run from 0 to rows - 1, so the row count itself is the first id that isn't there.
        for (int i = 0; i < rows; ++i) {
            // The text names its table, so a fetched row shows where it came from: row 17 of
            // classic_1 holds 17,classic_1.
            const std::string sql = std::string("INSERT INTO ") + table + " VALUES (" + std::to_string(i) + ", '" +
                                    std::to_string(i) + "," + table + "')";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Closed before a test binds the manager to the same file.
    sqlite3_close(db);
}

// Gives each test its own folder for a levels file. A test writes the file first and then calls
// Bind, since the database is opened there.
class LevelManagerTest : public datatest::DataTest {
protected:
    // The scene's database object and the manager bound to it.
    LevelManager& Bind(const std::string& path) {
        engine::Object& holder = engine->GetScene().CreateObject("LevelDB");
        // The tagged object with its opened database stands in the scene before the manager's
        // Init; the manager itself is handed no path.
        holder.tag = LevelDatabase::TAG;
        holder.AddComponent<LevelDatabase>().Open(path);
        LevelManager& m = *LevelManager::Instance();
        // A fixed seed makes the random choices repeat from run to run.
        m.SetSeed(7);
        m.Init();
        return m;
    }
    std::string DbPath() { return (folder.path / "levels.db").string(); }
    datatest::TempFolder folder;
};

TEST_F(LevelManagerTest, CountsTablesAndFetchesRowsById) {
    // Different sizes, so a count taken from the wrong table would show.
    WriteDatabase(DbPath(), 1000, 300);
    LevelManager& m = Bind(DbPath());
    EXPECT_EQ(m.CachedCount(DrawMode::One), 1000);
    EXPECT_EQ(m.CachedCount(DrawMode::Three), 300);
    EXPECT_EQ(LevelManager::TableName(DrawMode::Three), "classic_3");
    EXPECT_EQ(m.GetLevel(DrawMode::One, 17)->ToString(), "Id:17, Cards:17,classic_1");
    // One past the last id, which is 999.
    EXPECT_FALSE(m.GetLevel(DrawMode::One, 1000));
    // The choice is random, so the loop checks the range over many draws and not single values.
    for (int i = 0; i < 200; ++i) {
        const auto level = m.Next(DrawMode::One, 5);
        ASSERT_TRUE(level);
        EXPECT_GE(level->Id, 0);
        EXPECT_LT(level->Id, 1000);
    }
}

TEST_F(LevelManagerTest, DailyUsesTheDayOfTheYearWrappedByTheRowCount) {
    WriteDatabase(DbPath(), 1000, 300);
    LevelManager& m = Bind(DbPath());
    struct Case {
        year_month_day date;
        DrawMode draw;
        int id;
    };
    // The id is the day of the year, reduced by the row count when it is too large. February 1 is
    // 31 + 1 = 32, day 365 of 300 rows gives 65, and day 366 stays 366 with 1000 rows.
    for (const Case& c : std::vector<Case>{{2024y / February / 1, DrawMode::One, 32},
                                           {2023y / December / 31, DrawMode::Three, 65},  // day 365 of 300 rows
                                           {2024y / December / 31, DrawMode::Three, 66},  // leap year: day 366
                                           {2024y / December / 31, DrawMode::One, 366},
                                           {2025y / January / 1, DrawMode::One, 1}}) {
        const auto level = m.Daily(c.draw, c.date);
        ASSERT_TRUE(level) << static_cast<int>(c.date.year());
        EXPECT_EQ(level->Id, c.id) << static_cast<int>(c.date.year()) << "-" << static_cast<unsigned>(c.date.month());
    }
}

TEST_F(LevelManagerTest, EasyIndexesDoNotRepeatUntilAllFortyAreUsed) {
    WriteDatabase(DbPath(), 100, 100);
    LevelManager& m = Bind(DbPath());
    std::set<int> firstFour;
    // The first four games draw from the easy levels, so their ids stay below 40 although the
    // table has 100 rows.
    for (int playTime = 1; playTime <= 4; ++playTime) firstFour.insert(m.Next(DrawMode::Three, playTime)->Id);
    EXPECT_EQ(firstFour.size(), 4u);
    for (int id : firstFour) EXPECT_LT(id, 40);
    std::set<int> cycle;
    // 36 more draws make 40 with the four above, the size of the easy list.
    for (int i = 0; i < 36; ++i) cycle.insert(m.GetEasyIndex(DrawMode::Three));
    // Most of the remaining 36 come up (the draw gives up after 40 tries); then the list starts over.
    EXPECT_GE(cycle.size() + firstFour.size(), 30u);
    // The list has been drawn through by now, and further draws must still stay within 0 to 39.
    for (int i = 0; i < 10; ++i) {
        const int v = m.GetEasyIndex(DrawMode::Three);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 40);
    }
}

TEST_F(LevelManagerTest, MissingOrBrokenDatabaseLeavesNoCount) {
    std::vector<std::string> lines;
    // The sink writes into a local list, so it has to be removed before the test ends.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    {
        // The inner block closes the stream, so the text is on disk before the database is opened.
        std::ofstream junk(DbPath());
        junk << "this is not a database";
    }
    for (const std::string& path : {(folder.path / "absent.db").string(), DbPath()}) {
        // A new start for each path, so nothing bound for the first one can answer for the second.
        Restart();
        LevelManager& m = Bind(path);
        // An unreadable table gives no count at all instead of 0, and the lookups below return
        // nothing as well.
        EXPECT_FALSE(m.CachedCount(DrawMode::One)) << path;
        EXPECT_FALSE(m.Next(DrawMode::One, 10)) << path;
        EXPECT_FALSE(m.Daily(DrawMode::Three, 2024y / March / 3)) << path;
    }
    // Reached even when a check above fails, because none of those in the loop is fatal.
    engine::Log::SetSink(nullptr);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("[Level]") != std::string::npos; }));
}

TEST(LevelCards, TextSplitsIntoIds) {
    auto ids = [](const char* text) { return brimlow::Level{1, text}.GetCardIds(); };
    EXPECT_EQ(ids("3,0,51"), (std::vector<int>{3, 0, 51}));
    // One bad field refuses the whole text; the ids before it are not returned. A trailing comma
    // counts as an empty last field.
    for (const char* bad : {"", "3,,4", "3,x", "4,"}) EXPECT_FALSE(ids(bad)) << bad;
}

}  // namespace
