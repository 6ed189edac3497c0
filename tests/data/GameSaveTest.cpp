// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/Calendar.h"
#include "data/GameSaveData.h"
#include "data/GameSaveHelper.h"
#include "data/PrefsKey.h"

namespace brimlow {
namespace {

using datatest::LocalTime;

// Checks the round trip of a game in progress between GameSaveData and the preference store.
// Sample builds one unwon game, Save writes it key by key, and GameSaveHelper::Load gives it back
// or returns nothing when the table can't be rebuilt. The tests start from Sample and then alter
// the record or single stored keys, so a changed value here also changes the literals they expect.
GameSaveData Sample() {
    GameSaveData data;
    data.score = 135;
    data.step = 42;
    data.time = "318";
    data.levelCode = 1207;
    data.difficult = 3;
    // The time of day is there to be lost: the stored form keeps the date alone.
    data.date = LocalTime(2024, 3, 9, 21, 45);
    data.gameMode = GameMode::Daily;
    // The empty middle stack must keep its place, or the stacks after it would move up by one.
    data.stacks = {{12, 3}, {}, {40}};
    data.cardState = {1, 0, 0, 1};
    data.randomCards = {5, 7, 9};
    // The second entry has two cards but no flips, so the lists of one record need not be equally
    // long.
    data.records = std::vector<RecordSaveData>{{{3}, {0}, {0}, {12}}, {{40, 41}, {14, 14}, {1, 0}, {}}};
    return data;
}

class GameSaveTest : public datatest::DataTest {};

TEST_F(GameSaveTest, SaveWritesEveryKeyInItsStoredFormAndFlushesOnce) {
    Sample().Save();
    // Nothing is left unsaved, so Save flushed the store without a separate call.
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    EXPECT_EQ(Prefs().GetString(PrefsKey::GameSave_Stacks), "[[12,3],[],[40]]");
    EXPECT_EQ(Prefs().GetString(PrefsKey::GameSave_CardState), "[1,0,0,1]");
    EXPECT_EQ(Prefs().GetString(PrefsKey::GameSave_RandomCards), "[5,7,9]");
    // Read with a default of -1, so 0 proves that the key was written.
    EXPECT_EQ(Prefs().GetInt(PrefsKey::GameSave_Win, -1), 0);
    EXPECT_EQ(Prefs().GetInt(PrefsKey::GameSave_Score), 135);
    EXPECT_EQ(Prefs().GetInt(PrefsKey::GameSave_Step), 42);
    EXPECT_EQ(Prefs().GetString(PrefsKey::GameSave_Time), "318");
    EXPECT_EQ(Prefs().GetString(PrefsKey::GameSave_Date), "03/09/2024");
    // The mode is stored as its number, and Daily is 2.
    EXPECT_EQ(Prefs().GetInt(PrefsKey::GameSave_Mode), 2);
    EXPECT_EQ(Prefs().GetInt(PrefsKey::GameSave_LevelCode), 1207);
    EXPECT_EQ(Prefs().GetInt(PrefsKey::GameSave_Difficult), 3);
    EXPECT_EQ(Prefs().GetString(PrefsKey::GameSave_Records),
              R"([{"cards":[3],"origins":[0],"orders":[0],"flips":[12]},)"
              R"({"cards":[40,41],"origins":[14,14],"orders":[1,0],"flips":[]}])");
}

TEST_F(GameSaveTest, ADailyDrawThreeGameComesBackAfterARestart) {
    Sample().Save();
    // Load then reads what a new start finds, not values left in memory.
    Restart();
    auto loaded = GameSaveHelper::Load();
    ASSERT_TRUE(loaded);
    GameSaveData expected = Sample();
    // Sample was built with 21:45, but the stored text 03/09/2024 comes back as midnight.
    expected.date = LocalTime(2024, 3, 9, 0, 0);  // the day only
    EXPECT_EQ(loaded->gameMode, GameMode::Daily);
    EXPECT_EQ(loaded->difficult, 3);
    EXPECT_EQ(loaded->date, expected.date);
    EXPECT_EQ(loaded->stacks, expected.stacks);
    EXPECT_EQ(loaded->cardState, expected.cardState);
    EXPECT_EQ(loaded->randomCards, expected.randomCards);
    EXPECT_EQ(loaded->records, expected.records);
    EXPECT_EQ(loaded->score, 135);
    EXPECT_EQ(loaded->step, 42);
    EXPECT_EQ(loaded->TimeIntValue(), 318);
    EXPECT_EQ(loaded->levelCode, 1207);
    EXPECT_FALSE(loaded->isWin);
    const GameLoadData table = loaded->ToLoadData();
    EXPECT_EQ(table.stacks, expected.stacks);
    EXPECT_EQ(table.time, "318");
}

TEST_F(GameSaveTest, AWonGameWritesOnlyItsHistoryWithoutFlush) {
    // An unwon save comes first, so there are stored values that the won save could overwrite.
    Sample().Save();
    GameSaveData won = Sample();
    won.isWin = true;
    won.score = 9999;
    won.records = std::vector<RecordSaveData>{};
    won.Save();
    // The won save changes the history but leaves the flush to a later call.
    EXPECT_TRUE(Prefs().HasUnsavedChanges());
    EXPECT_EQ(Prefs().GetString(PrefsKey::GameSave_Records), "[]");
    // Still the 135 of the first save and not 9999; the win flag below stays 0 in the same way.
    EXPECT_EQ(Prefs().GetInt(PrefsKey::GameSave_Score), 135);
    EXPECT_EQ(Prefs().GetInt(PrefsKey::GameSave_Win), 0);
}

TEST_F(GameSaveTest, StoredTimeText) {
    struct Case {
        const char* text;
        int seconds;
    };
    // Only plain digits that fit an int count. A sign, a leading space, trailing letters or a
    // number beyond the int range such as 99999999999 all give 0.
    const Case cases[] = {{"75", 75}, {"0", 0},  {"abc", 0},         {"12s", 0},
                          {"", 0},    {"-3", 0}, {"99999999999", 0}, {" 5", 0}};
    for (const Case& c : cases) {
        GameSaveData data;
        data.time = c.text;
        EXPECT_EQ(data.TimeIntValue(), c.seconds) << c.text;
        // The table is restored with the checked number, never with the stored text itself.
        EXPECT_EQ(data.ToLoadData().time, std::to_string(c.seconds)) << c.text;
    }
}

TEST_F(GameSaveTest, OnlyACompleteUnwonRecordIsRestored) {
    struct Case {
        const char* name;
        const char* key;   // nullptr: the record as saved
        const char* text;  // nullptr: delete the key
        bool restored;
    };
    // Stacks, card states and deal order are required, and one bad value among them refuses the
    // whole record. History and date are optional, so damage there still restores the table.
    const Case cases[] = {
        {"complete", nullptr, nullptr, true},
        {"no stacks", PrefsKey::GameSave_Stacks, nullptr, false},
        {"empty card states", PrefsKey::GameSave_CardState, "", false},
        {"empty deal order list", PrefsKey::GameSave_RandomCards, "[]", false},
        {"truncated stacks", PrefsKey::GameSave_Stacks, "[[12,3],[", false},
        {"stacks of the wrong shape", PrefsKey::GameSave_Stacks, "[1,2,3]", false},
        {"card states as text", PrefsKey::GameSave_CardState, R"(["1","0"])", false},
        {"deal order of floats", PrefsKey::GameSave_RandomCards, "[1.5,2]", false},
        {"bad history is dropped, the table stays", PrefsKey::GameSave_Records, R"([{"cards":"x"}])", true},
        {"bad date is dropped, the table stays", PrefsKey::GameSave_Date, "31/31/2024", true},
    };
    for (const Case& c : cases) {
        // Each row starts from a full record; otherwise the damage of the row before would carry
        // over.
        Prefs().DeleteAll();
        Sample().Save();
        // A key without text is deleted, while a key with text is overwritten. An empty text is
        // not null and so takes the second path.
        if (c.key != nullptr && c.text == nullptr) Prefs().DeleteKey(c.key);
        if (c.key != nullptr && c.text != nullptr) Prefs().SetString(c.key, c.text);
        auto loaded = GameSaveHelper::Load();
        EXPECT_EQ(loaded.has_value(), c.restored) << c.name;
    }
    Prefs().DeleteAll();
    Sample().Save();
    // The record is complete apart from this flag, so the refusal comes from the win alone.
    Prefs().SetInt(PrefsKey::GameSave_Win, 1);
    EXPECT_FALSE(GameSaveHelper::Load()) << "won";

    // Undoes the win so that the record loads again, now with unreadable history and no date.
    Prefs().SetInt(PrefsKey::GameSave_Win, 0);
    Prefs().SetString(PrefsKey::GameSave_Records, R"([{"cards":"x"}])");
    Prefs().DeleteKey(PrefsKey::GameSave_Date);
    auto loaded = GameSaveHelper::Load();
    // Stops here if nothing was loaded, because the lines below dereference the optional.
    ASSERT_TRUE(loaded);
    // Dropped history is an empty optional, which differs from a stored list with no entries.
    EXPECT_FALSE(loaded->records);
    EXPECT_EQ(loaded->date, 0);
}

TEST_F(GameSaveTest, GameStateIsFlushedAtOnce) {
    // With nothing stored the state reads as 0.
    EXPECT_EQ(GameSaveHelper::GetGameState(), 0);
    GameSaveHelper::SetGameState(GameState::Playing);
    // SetGameState writes through by itself, so the state survives the restart that follows.
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    Restart();
    EXPECT_EQ(GameSaveHelper::GetGameState(), 2);
}

}  // namespace
}  // namespace brimlow
