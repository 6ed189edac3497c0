// SPDX-License-Identifier: MIT
// Every stored record reader against damaged text: fixed bad inputs, every truncation, and seeded
// random mutations of a valid record. Nothing may throw or crash; what is rejected falls back to the
// record's default, and what is accepted writes back to text that reads the same again.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "ManagersFixture.h"
#include "data/DailyData.h"
#include "data/GameSaveHelper.h"
#include "data/PlayRound.h"
#include "data/PrefsKey.h"
#include "data/ScoreRecordList.h"
#include "data/StatisticsData.h"
#include "data/UserTheme.h"

namespace brimlow {
namespace {

// The canonical text of what the reader accepted, or none.
using Reader = std::function<std::optional<std::string>(const std::string&)>;

// Each case pairs a stored text with a closure that parses it and writes the result back. The text
// in valid has to be in the writer's exact form, key order and spacing included, because it is
// compared byte for byte with what read returns for it.
struct RecordCase {
    const char* name;
    std::string valid;
    Reader read;
};

// The list is built on the first call and then shared by reference. Its order matters:
// ManagersFallBackToDefaults picks the records by index, 0 for statistics up to 4 for the daily
// month, so a new case belongs at the end.
const std::vector<RecordCase>& Records() {
    static const std::vector<RecordCase> cases = {
        {"statistics",
         R"({"1":{"difficulty":1,"gamePlayed":4,"gameWin":2,"winningStreak":1,"lastGameResult":true,"bestSteps":96,)"
         R"("bestScore":3140,"bestTime":212,"totalScore":5790},"3":{"difficulty":3,"gamePlayed":1,"gameWin":0,)"
         R"("winningStreak":0,"lastGameResult":false,"bestSteps":0,"bestScore":0,"bestTime":0,"totalScore":0}})",
         [](const std::string& text) -> std::optional<std::string> {
             auto map = StatisticsData::Parse(text);
             if (!map) return std::nullopt;
             JsonRecord::Json j = JsonRecord::Json::object();
             // The parsed map has numbers as keys while a JSON object needs strings, so each key
             // is turned back into its stored form, such as 3 into "3".
             for (const auto& [k, v] : *map) j[std::to_string(k)] = v.ToJson();
             return JsonRecord::Dump(j);
         }},
        {"today's scores",
         R"([{"Score":1500,"Time":180,"Step":100,"DateStr":"2024-7-5"},{"Score":1200,"Time":200,"Step":110,"DateStr":"2024-7-5"}])",
         [](const std::string& text) -> std::optional<std::string> {
             auto list = ScoreRecordList::Parse(text);
             // This asks whether parsing succeeded, not whether the list has entries: "[]" passes
             // and is written back as an empty list.
             if (!list) return std::nullopt;
             return ScoreRecordList::ToJsonText(*list);
         }},
        {"owned themes",
         R"({"themeIds":["Theme01","Theme02","Theme05"],"newThemeIds":["Theme05"],"cardfrontIds":["1"],"cardbackIds":["1","3"],"lastWinGetDate":1720180800})",
         [](const std::string& text) -> std::optional<std::string> {
             auto record = UserTheme::Parse(text);
             if (!record) return std::nullopt;
             return record->ToJsonText();
         }},
        {"play round",
         R"({"gameStart":12,"gameComplete":3,"loginTime":1720180800,"firstloginTime":1720000000,"isNewPlayer":true})",
         [](const std::string& text) -> std::optional<std::string> {
             auto record = PlayRound::Parse(text);
             if (!record) return std::nullopt;
             return record->ToJsonText();
         }},
        {"daily month", "[0,0,0,0,1800,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,950]",
         [](const std::string& text) -> std::optional<std::string> {
             auto month = DailyData::ParseMonth(text);
             if (!month) return std::nullopt;
             // The month is written straight from its parsed values, as a JSON array, since the
             // closure has no record object to ask for its text.
             return JsonRecord::Dump(JsonRecord::Json(*month));
         }},
    };
    return cases;
}

// These cover blank text, complete JSON of the wrong shape, brackets without a partner, bytes that
// are not UTF-8, and numbers out of range: 1e999 is too large for a double, 18446744073709551616
// is 2^64, and -2147483649 is one below the smallest 32-bit integer. The entries are C strings, so
// one with a zero byte inside would reach the reader cut short at that byte.
const char* const BAD_TEXTS[] = {
    "",
    " ",
    "null",
    "true",
    "0",
    "-1",
    "\"text\"",
    "{",
    "[",
    "}",
    "]",
    "[]",
    "{}",
    "[{}]",
    "[null]",
    "{\"1\":null,\"3\":null}",
    "\xff\xfe",
    "[1e999]",
    "[18446744073709551616]",
    "[-2147483649]",
};

// Damages a copy of the text with a few random edits made one after another, each working on the
// result of the one before. The generator is taken by reference so that successive calls go on
// through its sequence; a copy would repeat the same damage. The result can be empty, or even
// equal to the input when a byte is replaced by itself.
std::string Mutate(const std::string& valid, std::mt19937& random) {
    std::string text = valid;
    // The remainder is 0 to 3, which gives one to four edits.
    const int edits = 1 + static_cast<int>(random() % 4);
    static const std::string pieces[] = {"\"",
                                         ",",
                                         ":",
                                         "{",
                                         "}",
                                         "[",
                                         "]",
                                         "null",
                                         "true",
                                         "-",
                                         "1.5",
                                         "1e40",
                                         "99999999999999999999",
                                         "\\u0000",
                                         "\xc3",
                                         "0",
                                         " "};
    for (int e = 0; e < edits; ++e) {
        // An earlier edit can have emptied the text, and a remainder by zero is undefined, so
        // position 0 is used then. Otherwise the position lies inside the text, never just past
        // its end.
        const size_t at = text.empty() ? 0 : random() % text.size();
        switch (random() % 5) {
            case 0:  // delete a span
                // The span is 1 to 8 bytes, and erase stops at the end of the string: at position
                // 8 of a 10-byte text, a count of 6 removes only two bytes.
                if (!text.empty()) text.erase(at, 1 + random() % 8);
                break;
            case 1:  // replace one byte with anything
                if (!text.empty()) text[at] = static_cast<char>(random() % 256);
                break;
            case 2:  // insert a JSON-ish piece
                // This needs no check for empty text, because position 0 is a valid place to
                // insert even then.
                text.insert(at, pieces[random() % std::size(pieces)]);
                break;
            case 3:  // duplicate a span
                // The source position is drawn separately from the target, so the copy can land
                // anywhere. substr returns its own string of up to 12 bytes, so the insertion does
                // not read from the text it is changing.
                if (!text.empty()) text.insert(at, text.substr(random() % text.size(), 1 + random() % 12));
                break;
            default:  // cut the end off
                // Keeps the first bytes up to the position; when that is 0 the text becomes empty,
                // which is why the other cases check for it.
                text.resize(at);
                break;
        }
    }
    return text;
}

class RecordReaderTest : public datatest::DataTest {};

// An optional equals a plain string only if it holds that string, so a rejected record fails here
// as well. The tests below rely on this one: rejecting damaged text means little unless the
// undamaged text is accepted.
TEST_F(RecordReaderTest, ValidRecordsReadBackToTheSameText) {
    for (const RecordCase& record : Records())
        EXPECT_EQ(record.read(record.valid), record.valid) << record.name;
}

TEST_F(RecordReaderTest, BadAndTruncatedTextIsRejected) {
    for (const RecordCase& record : Records()) {
        for (const char* bad : BAD_TEXTS) {
            // "[]" is a valid, empty list of today's scores.
            if (std::string_view(record.name) == "today's scores" && std::string_view(bad) == "[]") continue;
            // Declared outside the macro so that the next check can read it. If the reader throws,
            // it stays empty and only the exception is reported.
            std::optional<std::string> result;
            EXPECT_NO_THROW(result = record.read(bad)) << record.name << ": " << bad;
            EXPECT_FALSE(result) << record.name << ": " << bad;
        }
        // The length stops one short of the full text. Each sample is a single object or array, so
        // a shorter prefix leaves its outermost bracket open and cannot be complete JSON.
        for (size_t length = 0; length < record.valid.size(); ++length) {
            EXPECT_FALSE(record.read(record.valid.substr(0, length))) << record.name << " cut at " << length;
        }
    }
}

TEST_F(RecordReaderTest, RandomMutationsNeverThrowAndAcceptedOnesAreStable) {
    // The fixed seed makes a failure repeatable. All records draw from this one generator, so a
    // change to the cases or to the draws in Mutate also changes the damage done to the records
    // that follow.
    std::mt19937 random(20240705);
    for (const RecordCase& record : Records()) {
        int accepted = 0;
        for (int i = 0; i < 3000; ++i) {
            const std::string text = Mutate(record.valid, random);
            std::optional<std::string> result;
            ASSERT_NO_THROW(result = record.read(text)) << record.name << ": " << text;
            // Rejection is a correct outcome for damaged text; only accepted text has to prove
            // stable.
            if (!result) continue;
            ++accepted;
            // The comparison is with the reader's own output, not with the mutated text, which may
            // be spelled differently. A space inserted between two array elements, for example, is
            // valid JSON but need not be in the text written back.
            EXPECT_EQ(record.read(*result), result) << record.name << ": " << text;
        }
        // Most mutations must be caught; a reader that accepts everything checks nothing.
        EXPECT_LT(accepted, 2000) << record.name;
    }
}

TEST_F(RecordReaderTest, DeeplyNestedTextIsRejectedWithoutExhaustingTheStack) {
    // The brackets balance, so this is well-formed JSON and the reader cannot reject it merely for
    // being cut off. A parser that calls itself for each level would go 2000 calls deep.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    for (const RecordCase& record : Records()) EXPECT_FALSE(record.read(deep)) << record.name;
}

// The same damage seen through the managers: the game starts with the defaults.
class DamagedStoreTest : public datatest::ManagersTest {};

// Round 0 stores hand-picked damage in the five records, and the other 59 rounds store random
// mutations. The readers themselves decide what to expect: a default is checked only if the
// record's own Parse rejects the stored text, because a mutation may still be valid.
TEST_F(DamagedStoreTest, ManagersFallBackToDefaults) {
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        // Clears what the previous round stored, including anything its managers wrote, so that
        // each round depends only on the texts below.
        Prefs().DeleteAll();
        const auto& records = Records();
        const std::string statistics = round == 0 ? "{" : Mutate(records[0].valid, random);
        const std::string scores = round == 0 ? "[{\"Score\":\"high\"}]" : Mutate(records[1].valid, random);
        const std::string themes = round == 0 ? "{\"themeIds\":7}" : Mutate(records[2].valid, random);
        const std::string playRound = round == 0 ? "[]" : Mutate(records[3].valid, random);
        const std::string month = round == 0 ? "[1,2]" : Mutate(records[4].valid, random);
        Prefs().SetString(PrefsKey::Player_Statistics, statistics);
        Prefs().SetString(PrefsKey::Player_TodayScore, scores);
        Prefs().SetString(PrefsKey::Player_Theme, themes);
        Prefs().SetString(PrefsKey::Player_PlayRound, playRound);
        // The key is the year and month without a leading zero, and the completed count for 2024
        // and 7 is checked further down.
        Prefs().SetString("2024_7", month);
        // The parts of the saved game are damaged separately, in round 0 too, so they may each be
        // readable and still not fit together.
        Prefs().SetString(PrefsKey::GameSave_Stacks, Mutate("[[12,3],[],[40]]", random));
        Prefs().SetString(PrefsKey::GameSave_CardState, Mutate("[1,0,0,1]", random));
        Prefs().SetString(PrefsKey::GameSave_RandomCards, Mutate("[5,7,9]", random));
        Prefs().SetString(PrefsKey::GameSave_Records, Mutate(R"([{"cards":[3],"origins":[0]}])", random));
        Prefs().SetString(PrefsKey::GameSave_Date, Mutate("03/09/2024", random));
        Prefs().Save();
        ASSERT_NO_THROW(Relaunch());

        if (!StatisticsData::Parse(statistics)) {
            // The default of each draw mode is built with that mode's own number, 1 or 3, so the
            // two are not interchangeable.
            EXPECT_EQ(Player().GetStatisticsData().Get(DrawMode::One), SuitStatistics(1));
            EXPECT_EQ(Player().GetStatisticsData().Get(DrawMode::Three), SuitStatistics(3));
        }
        if (!ScoreRecordList::Parse(scores)) {
            EXPECT_TRUE(Player().GetScoreRecordList().Records().empty());
        }
        if (!UserTheme::Parse(themes)) {
            // The default is not an empty list: a new player already owns two themes.
            EXPECT_EQ(Player().GetUserTheme().themeIds, (std::vector<std::string>{"Theme01", "Theme02"}));
        }
        if (!PlayRound::Parse(playRound)) {
            // A new record takes its first login from the test's clock instead of staying at zero.
            EXPECT_EQ(Analytics().GetPlayRound().firstloginTime, now);
        }
        if (!DailyData::ParseMonth(month)) {
            EXPECT_EQ(Player().GetDaily().GetCompleteCount(2024, 7), 0);
        }
        std::optional<GameSaveData> game;
        ASSERT_NO_THROW(game = GameSaveHelper::Load());
        // Finding no saved game is allowed, but a game that is returned has to be complete enough
        // to pass its own check.
        if (game) {
            EXPECT_TRUE(game->IsValid());
        }
        // These run whether the records were accepted or replaced, so values that parse but make
        // little sense must not cause an exception on use either.
        EXPECT_NO_THROW(Player().CheckShowDailyTip());
        EXPECT_NO_THROW(Player().GetUserTheme().CanGetTheme());
    }
}

}  // namespace
}  // namespace brimlow
