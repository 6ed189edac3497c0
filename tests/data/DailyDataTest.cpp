// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/DailyData.h"
#include "data/PrefsKey.h"

namespace brimlow {
namespace {

using datatest::LocalTime;

// Drives DailyData over the fixture's store, where a month is a JSON array of scores under its own
// key and a score of zero marks a day still open. SetTodayScore writes a score directly, while
// RecordWin stores one just for an open day and reports which crown or medal to show. The array
// has the same length for February as for May, so this one text serves as the blank record of
// both.
constexpr const char* ZERO_MONTH = "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";

class DailyDataTest : public datatest::DataTest {};

TEST_F(DailyDataTest, LookingAtAMonthCreatesItsRecordFlushed) {
    DailyData daily;
    daily.Load();
    EXPECT_FALSE(daily.Solved(2024, 2, 10));
    EXPECT_EQ(Prefs().GetString("2024_2"), ZERO_MONTH);
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    // The month goes into the key unpadded, so February gives 2024_2.
    EXPECT_EQ(DailyData::DailyMonthKey(2024, 12), "2024_12");
}

TEST_F(DailyDataTest, AWinStoresTheScoreAndOneCrown) {
    DailyData daily;
    daily.Load();
    daily.SetTodayScore(2024, 3, 5, 1800);
    // Day 5 sits at index 4, since the array counts from zero.
    EXPECT_EQ(Prefs().GetString("2024_3"),
              "[0,0,0,0,1800,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
    EXPECT_EQ(Prefs().GetInt(PrefsKey::Player_Daily_TotoalCrown), 1);
    // Restart keeps only flushed data, so the reload further down depends on this.
    EXPECT_FALSE(Prefs().HasUnsavedChanges());

    // The same day again: the result screen records nothing more.
    const UDDaily again = daily.RecordWin(LocalTime(2024, 3, 5, 18), 2500);
    // The day is already solved, so 2500 is not stored although it is higher than 1800.
    EXPECT_FALSE(again.showCrownAnim);
    EXPECT_EQ(again.showMedalIndex, -1);
    EXPECT_EQ(daily.GetScore(2024, 3, 5), 1800);
    EXPECT_EQ(daily.TotalCrown(), 1);
    EXPECT_EQ(again.ToString(),
              R"({"showMedalAnim":false,"showMedalIndex":-1,"showCrownAnim":false,"date":)" +
                  std::to_string(LocalTime(2024, 3, 5, 18)) + "}");

    Restart();
    DailyData reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.TotalCrown(), 1);
    EXPECT_EQ(reloaded.GetScore(2024, 3, 5), 1800);
    EXPECT_EQ(reloaded.GetCompleteCount(2024, 3), 1);
}

TEST_F(DailyDataTest, AWinWithScoreZeroLeavesTheDayOpen) {
    DailyData daily;
    daily.SetTodayScore(2024, 3, 6, 0);
    EXPECT_FALSE(daily.Solved(2024, 3, 6));
    daily.SetTodayScore(2024, 3, 6, 0);
    // Zero is also the mark of an open day, so each of the two calls counts a crown.
    EXPECT_EQ(daily.TotalCrown(), 2);
}

TEST_F(DailyDataTest, MedalsAtTheTenthTwentiethAndLastDay) {
    struct Case {
        int year, month;
        int solvedBefore;
        // Index 0 is for the tenth solved day, 1 for the twentieth, 2 for the whole month, and -1
        // for no medal.
        int expectedMedal;
    };
    // With nine April days solved, the win on day 10 makes ten and earns medal 0. Thirty solved
    // days complete April but not January, which needs the 31st.
    const Case cases[] = {
        {2024, 4, 0, -1}, {2024, 4, 8, -1},  {2024, 4, 9, 0},  {2024, 4, 10, -1},
        {2024, 4, 19, 1}, {2024, 4, 28, -1}, {2024, 4, 29, 2}, {2024, 2, 28, 2},
        {2023, 2, 27, 2}, {2024, 1, 29, -1}, {2024, 1, 30, 2},
    };
    for (const Case& c : cases) {
        DailyData daily;
        // The scores start at 101, so none is zero and each of these days counts as solved.
        for (int day = 1; day <= c.solvedBefore; ++day) daily.SetTodayScore(c.year, c.month, day, 100 + day);
        const int day = c.solvedBefore + 1;
        const UDDaily result = daily.RecordWin(LocalTime(c.year, c.month, day, 9), 777);
        EXPECT_TRUE(result.showCrownAnim) << c.year << "-" << c.month << " day " << day;
        EXPECT_EQ(result.showMedalIndex, c.expectedMedal) << c.year << "-" << c.month << " day " << day;
        EXPECT_EQ(result.showMedalAnim, c.expectedMedal >= 0);
        EXPECT_EQ(daily.GetScore(c.year, c.month, day), 777);
        // Several cases share April 2024; without this, days solved by one would still be solved
        // in the next.
        Prefs().DeleteAll();
    }
}

TEST_F(DailyDataTest, AnUnreadableMonthStartsAgain) {
    // These are too few entries, not an array, an entry that is not a number, text that is not
    // JSON, and too many entries.
    const char* bad[] = {"[1,2,3]", "{}",
                         "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\"x\"]", "not json",
                         "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]"};
    for (const char* text : bad) {
        Prefs().SetString("2024_5", text);
        // A new object for each text, so no month held from the round before can answer.
        DailyData daily;
        EXPECT_EQ(daily.GetCompleteCount(2024, 5), 0) << text;
        EXPECT_EQ(Prefs().GetString("2024_5"), ZERO_MONTH) << text;
    }
}

}  // namespace
}  // namespace brimlow
