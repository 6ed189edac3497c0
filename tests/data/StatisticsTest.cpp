// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/PrefsKey.h"
#include "data/ScoreRecordList.h"
#include "data/StatisticsData.h"

namespace brimlow {
namespace {

using datatest::LocalTime;

// Checks how win statistics, kept for the two draw modes, and the list of daily scores are
// counted, written to the preference store as JSON and read back. Tests call Load or Set on the
// data objects and then compare either the object's values or the exact stored text, so key order
// and number format are part of what is checked. A second object that calls Load stands for the
// next start of the program. ZEROED is the text that Load must leave behind on a fresh install and
// after rejecting a stored record.
constexpr const char* ZEROED =
    R"({"1":{"difficulty":1,"gamePlayed":0,"gameWin":0,"winningStreak":0,"lastGameResult":false,"bestSteps":0,)"
    R"("bestScore":0,"bestTime":0,"totalScore":0},"3":{"difficulty":3,"gamePlayed":0,"gameWin":0,)"
    R"("winningStreak":0,"lastGameResult":false,"bestSteps":0,"bestScore":0,"bestTime":0,"totalScore":0}})";

class StatisticsTest : public datatest::DataTest {};

// Load itself writes and flushes the zeroed record when nothing is stored yet; the test makes no
// save call of its own.
TEST_F(StatisticsTest, FreshInstallStoresZeroedStatisticsFlushed) {
    StatisticsData statistics;
    statistics.Load();
    EXPECT_EQ(Prefs().GetString(PrefsKey::Player_Statistics), ZEROED);
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    EXPECT_EQ(statistics.Get(DrawMode::One).WinRateText(), "0%");
    EXPECT_EQ(statistics.Get(DrawMode::Three).WinRateText(), "0%");
}

// Set writes the record to the store by itself. The numbers follow from the four games: the total
// is 3000 + 2790 + 3140 = 8930, the fewest steps are 96, the shortest time is 212 and the highest
// score is 3140. The streak goes 0, 1, 1, 1, because a win adds to it only when the game before
// was also won.
TEST_F(StatisticsTest, StoredObjectHasTheDocumentedForm) {
    StatisticsData statistics;
    statistics.Load();
    statistics.Set(DrawMode::One, true, 120, 3000, 250);
    statistics.Set(DrawMode::One, true, 96, 2790, 212);
    // A lost game passes zeros. They must not be taken as the fewest steps or the shortest time,
    // although 0 is lower than 96 and 212.
    statistics.Set(DrawMode::One, false, 0, 0, 0);
    statistics.Set(DrawMode::One, true, 130, 3140, 300);
    EXPECT_EQ(Prefs().GetString(PrefsKey::Player_Statistics),
              R"({"1":{"difficulty":1,"gamePlayed":4,"gameWin":3,"winningStreak":1,"lastGameResult":true,)"
              R"("bestSteps":96,"bestScore":3140,"bestTime":212,"totalScore":8930},"3":{"difficulty":3,)"
              R"("gamePlayed":0,"gameWin":0,"winningStreak":0,"lastGameResult":false,"bestSteps":0,)"
              R"("bestScore":0,"bestTime":0,"totalScore":0}})");
}

TEST_F(StatisticsTest, CountingFollowsTheStreakAndBestRules) {
    struct Game {
        bool won;
        int steps, score, time;
    };
    struct Case {
        const char* name;
        std::vector<Game> games;
        SuitStatistics expected;
    };
    // Builds the expected record for difficulty 1, which is DrawMode::One, the mode all these
    // games are played in.
    auto stats = [](int played, int won, int streak, bool last, int steps, int score, int time, int total) {
        SuitStatistics s(1);
        s.gamePlayed = played;
        s.gameWin = won;
        s.winningStreak = streak;
        s.lastGameResult = last;
        s.bestSteps = steps;
        s.bestScore = score;
        s.bestTime = time;
        s.totalScore = total;
        return s;
    };
    // In a best field, 0 means that there is none yet, so the first win sets it even though 120
    // steps is more than 0. A loss leaves the streak and the bests as they were and only raises
    // the played count. In the five-game case the streak runs 0, 1, 1, 1, 2. In the last case the
    // total is -20 + 40 = 20, while the best score stays 0 until the 40 arrives.
    const Case cases[] = {
        {"given up first leaves bests at 0", {{false, 0, 0, 0}}, stats(1, 0, 0, false, 0, 0, 0, 0)},
        {"fewest moves kept through a given-up game",
         {{true, 120, 1000, 300}, {true, 95, 900, 200}, {false, 0, 0, 0}},
         stats(3, 2, 1, false, 95, 1000, 200, 1900)},
        {"won won lost won won gives streak 2",
         {{true, 100, 10, 10},
          {true, 100, 10, 10},
          {false, 0, 0, 0},
          {true, 100, 10, 10},
          {true, 100, 10, 10}},
         stats(5, 4, 2, true, 100, 10, 10, 40)},
        {"a first win after a loss does not add to the streak",
         {{false, 0, 0, 0}, {true, 80, 500, 90}},
         stats(2, 1, 0, true, 80, 500, 90, 500)},
        {"a later given-up game does not clear a best",
         {{true, 80, 500, 90}, {false, 0, 0, 0}},
         stats(2, 1, 0, false, 80, 500, 90, 500)},
        {"negative scores add to the total but are no best",
         {{true, 80, -20, 90}, {true, 85, 40, 95}},
         stats(2, 2, 1, true, 80, 40, 90, 20)},
    };
    for (const Case& c : cases) {
        // A new object that has not called Load counts from zero, so the games stored by the case
        // before do not leak into this one.
        StatisticsData statistics;
        for (const Game& g : c.games) statistics.Set(DrawMode::One, g.won, g.steps, g.score, g.time);
        EXPECT_EQ(statistics.Get(DrawMode::One), c.expected) << c.name;
        // Games in one mode must leave the other mode's record untouched.
        EXPECT_EQ(statistics.Get(DrawMode::Three), SuitStatistics(3)) << c.name;
    }
}

// With no games played the text is a plain "0%", which also avoids dividing by zero. Otherwise the
// rate has one decimal: 2 of 3 is 66.67, shown as "66.7%", and 0 of 7 is "0.0%", not "0%".
TEST_F(StatisticsTest, WinRateText) {
    struct Case {
        int played, won;
        const char* text;
    };
    const Case cases[] = {{0, 0, "0%"},     {3, 2, "66.7%"}, {3, 1, "33.3%"},
                          {1, 1, "100.0%"}, {8, 1, "12.5%"}, {7, 0, "0.0%"}};
    for (const Case& c : cases) {
        SuitStatistics s(1);
        s.gamePlayed = c.played;
        s.gameWin = c.won;
        EXPECT_EQ(s.WinRateText(), c.text) << c.played << "/" << c.won;
    }
}

TEST_F(StatisticsTest, TotalWinSumsBothModes) {
    StatisticsData statistics;
    statistics.Set(DrawMode::One, true, 10, 10, 10);
    statistics.Set(DrawMode::Three, true, 10, 10, 10);
    statistics.Set(DrawMode::Three, true, 10, 10, 10);
    EXPECT_EQ(statistics.GetTotalWin(), 3);
    EXPECT_EQ(statistics.GetSuitStatistics().size(), 2u);
    EXPECT_EQ(statistics.GetWin(DrawMode::Three), 2);
}

TEST_F(StatisticsTest, LoadKeepsAValidRecordAndResetsAnInvalidOne) {
    StatisticsData statistics;
    statistics.Set(DrawMode::Three, true, 70, 4000, 99);
    // The second object shares only the preference store with the first, so the 4000 it finds must
    // have been written by Set.
    StatisticsData reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.Get(DrawMode::Three).bestScore, 4000);

    // Whole, well-formed entries, so each case fails for the one reason it names.
    auto entry = [](int difficulty) { return JsonRecord::Dump(SuitStatistics(difficulty).ToJson()); };
    const std::string invalid[] = {
        "{\"1\":" + entry(1) + "}",                                                  // one mode
        "{\"1\":" + entry(1) + ",\"2\":" + entry(2) + "}",                           // other keys
        "{\"1\":" + entry(1) + ",\"3\":" + entry(3) + ",\"4\":" + entry(4) + "}",    // three modes
        "{\"1\":" + entry(3) + ",\"3\":" + entry(1) + "}",                           // swapped
        "{\"1\":" + entry(1) + ",\"3\":" + R"({"difficulty":3,"gameWin":2})" + "}",  // partial entry
        R"({"1":{"gameWin":"2"},"3":{}})",                                           // wrong types
        "[" + entry(1) + "," + entry(3) + "]",                                       // a list
    };
    for (const std::string& text : invalid) {
        // This overwrites what the round before left in the store. Load has to replace the text in
        // the store, not just fall back to zeros in memory. The swapped case shows that an entry's
        // difficulty must match the key it stands under.
        Prefs().SetString(PrefsKey::Player_Statistics, text);
        StatisticsData loaded;
        loaded.Load();
        EXPECT_EQ(Prefs().GetString(PrefsKey::Player_Statistics), ZEROED) << text;
    }
}

// The fixture's clock stands at 5 July 2024 until a test assigns another time to now.
class TodayScoresTest : public datatest::DataTest {};

TEST_F(TodayScoresTest, TodaysBestIgnoresOtherDaysAndSaveDropsThem) {
    Prefs().SetString(PrefsKey::Player_TodayScore,
                      R"([{"Score":3000,"Time":100,"Step":90,"DateStr":"2024-7-4"}])");
    ScoreRecordList list;
    list.Load();
    // The stored record is from the day before the fixture's date, so its 3000 points do not
    // count.
    EXPECT_EQ(list.GetTodayBestScore(), 0);
    list.Set(1200, 200, 110);
    list.Set(1500, 180, 100);
    EXPECT_EQ(list.GetTodayBestScore(), 1500);
    // The old record stays in memory after loading, giving 1 + 2 = 3 entries, but the text written
    // by Set holds only the two from today.
    EXPECT_EQ(list.Records().size(), 3u);
    EXPECT_EQ(Prefs().GetString(PrefsKey::Player_TodayScore),
              R"([{"Score":1500,"Time":180,"Step":100,"DateStr":"2024-7-5"},)"
              R"({"Score":1200,"Time":200,"Step":110,"DateStr":"2024-7-5"}])");
}

TEST_F(TodayScoresTest, MidnightStartsANewDay) {
    now = LocalTime(2024, 7, 5, 23, 59, 30);
    ScoreRecordList list;
    list.Set(2222, 100, 80);
    EXPECT_EQ(list.GetTodayBestScore(), 2222);
    now = LocalTime(2024, 7, 6, 0, 0, 30);
    // Month and day carry no leading zeros, so 6 July gives "2024-7-6". Keys in stored data have
    // to be built the same way to match.
    EXPECT_EQ(ScoreRecordList::TodayKey(), "2024-7-6");
    // The list was not reloaded after midnight, so the date has to be compared when the best score
    // is asked for, not when the record is added.
    EXPECT_EQ(list.GetTodayBestScore(), 0);
    // A day without a win writes nothing: the stored list still holds yesterday's record.
    list.Save();
    EXPECT_NE(Prefs().GetString(PrefsKey::Player_TodayScore).find("2024-7-5"), std::string::npos);
}

// Set puts the scores into the preferences but leaves the flush to someone else. Restart drops
// what was not flushed, so the new list finds nothing.
TEST_F(TodayScoresTest, ScoresAreWrittenWithoutFlush) {
    ScoreRecordList list;
    list.Set(900, 60, 70);
    EXPECT_TRUE(Prefs().HasUnsavedChanges());
    Restart();
    ScoreRecordList reloaded;
    reloaded.Load();
    EXPECT_TRUE(reloaded.Records().empty());
}

}  // namespace
}  // namespace brimlow
