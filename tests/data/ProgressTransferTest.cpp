// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "ManagersFixture.h"
#include "data/FreeGiftManager.h"
#include "data/PrefsKey.h"
#include "data/ProgressDocument.h"
#include "data/ProgressExport.h"
#include "data/ProgressImage.h"
#include "data/ProgressImport.h"
#include "data/ScoreRecordList.h"
#include "sdk/core/QXPrefs.h"

namespace brimlow {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using datatest::LocalTime;
using QX::QXPrefs;

// Checks that a player's progress survives export to a file and import into another data folder,
// and that a refused or failed import leaves the store as it was. MakeProgress() fills the
// managers, ProgressImage gathers the stored forms, ProgressDocument turns them into JSON text,
// and ProgressImport reads such text back into an object whose Apply() changes the store. Reading
// and applying are separate steps, so the store can be checked between them. Files are read and
// written in binary mode, so damaged bytes reach the importer unchanged and store files compare
// byte for byte.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream closes at the end of the statement, so the file is complete before anything
// reads it. An existing file is emptied first, which lets bad.json be reused for every case.
void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class ProgressTransferTest : public datatest::ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        // The base fixture does not start this manager, so it is started here and again in
        // OpenFolder().
        Gift().Init();
    }

    FreeGiftManager& Gift() { return *FreeGiftManager::Instance(); }

    // Moves the fixture to another data folder, with fresh managers reading its store.
    void OpenFolder(const fs::path& dir) {
        // The old engine is destroyed before the new one is built; assigning over it would keep
        // both alive while the second one starts.
        engine.reset();
        engine::EngineConfig config;
        config.backend = engine::BackendType::Headless;
        config.dataDir = dir.string();
        engine = std::make_unique<engine::Engine>(config);
        StartManagers();
        Gift().Init();
    }

    // A player with something in every part of the progress, made through the managers.
    void MakeProgress() {
        Settings().SetHint(false);
        Settings().SetDraw3(true);
        Settings().SetLeftHand(true);
        Settings().SetLanguage("German");
        Settings().SetMagicWand(true);
        Settings().SetNotification(false);
        // Both balances must be in place before the purchases, which together take 30 stars and
        // 100 coins and leave 70 and 300.
        Player().SetStar(100, false);
        Player().SetCoin(400, false);
        // A failed ASSERT leaves only this helper; the calling test would go on.
        ASSERT_TRUE(Themes().BuyTheme("Theme03", false));
        ASSERT_TRUE(Themes().BuyCardback("2", false));
        Themes().SetCardback("2");
        // Three wins stay below the cycle of five, so a count other than 0 is there to export.
        for (int i = 0; i < 3; ++i) Player().AddWinProgress();
        Player().SetMagicCount(2);
        for (int i = 0; i < 4; ++i) Player().SavePlayTime();
        Player().SetLastLoginTime();
        Player().GetStatisticsData().Set(DrawMode::One, true, 120, 3140, 212);
        Player().GetStatisticsData().Set(DrawMode::One, false, 0, 0, 0);
        Player().GetStatisticsData().Set(DrawMode::Three, true, 90, 1500, 300);
        Player().GetScoreRecordList().Set(1500, 300, 90);
        Player().GetScoreRecordList().Set(1200, 280, 101);
        Player().GetDaily().RecordWin(LocalTime(2024, 7, 5), 1800);
        Player().GetDaily().RecordWin(LocalTime(2023, 12, 31), 900);
        // Held in memory only until the next pause.
        Gift().ShowFreeGift();
        // The export has to carry these counts although no pause has stored them: Seen() compares
        // them after the import.
        Gift().StartGiftVideo();
    }

    // What the managers hold, as the table and the screens see it.
    Json Seen() {
        const auto parsed = [](const std::string& text) { return Json::parse(text); };
        const auto& language = Settings().Language();
        // A braced list whose entries are all pairs starting with a text becomes a JSON object.
        // The two scores under "daily" start with a number and so become an array.
        return {
            {"hint", Settings().Hint()},
            {"sound", Settings().Sound()},
            {"draw3", Settings().Draw3()},
            {"leftHand", Settings().LeftHand()},
            {"language", language ? Json(*language) : Json(nullptr)},
            {"theme", Settings().Theme()},
            {"cardback", Settings().Cardback()},
            {"cardfront", Settings().Cardfront()},
            {"notification", Settings().Notification()},
            {"magicWand", Settings().MagicWand()},
            {"chosenCardback", Themes().GetCardback()},
            {"stars", Player().Star()},
            {"coins", Player().Coin()},
            {"winProgress", Player().WinProgress()},
            {"magicCount", Player().MagicCount()},
            {"playTime", Player().PlayTime()},
            {"lastLogin", Player().LastLoginTime()},
            {"statistics", parsed(Player().GetStatisticsData().ToJsonText())},
            {"todayScores", parsed(ScoreRecordList::ToJsonText(Player().GetScoreRecordList().Records()))},
            {"owned", parsed(Player().GetUserTheme().ToJsonText())},
            {"crowns", Player().GetDaily().TotalCrown()},
            {"daily", {Player().GetDaily().GetScore(2024, 7, 5), Player().GetDaily().GetScore(2023, 12, 31)}},
            {"giftsToday", Gift().GiftReceiveInDay()},
            {"giftsThisGame", Gift().GiftCountInRound()}};
    }

    fs::path File(const std::string& name) { return files.path / name; }

    datatest::TempFolder files;
};

TEST_F(ProgressTransferTest, AnExportImportedIntoAnotherFolderGivesTheSameProgressAndReplacesItsOwn) {
    MakeProgress();
    // Two views are kept: what the managers answer and the stored forms. A manager that still held
    // old values after the import would differ in the first only.
    const Json seen = Seen();
    const ProgressImage exported = ProgressImage::Current();
    const ProgressSummary summary = ProgressImport::CurrentSummary();
    EXPECT_EQ(summary, (ProgressSummary{70, 300, 2, 3}));
    std::string why;
    ASSERT_TRUE(ProgressExport::Write(File("progress.json"), why)) << why;

    // The other folder has a player of its own and a game under way.
    datatest::TempFolder other;
    OpenFolder(other.path);
    Player().SetStar(7, false);
    Player().GetDaily().RecordWin(LocalTime(2020, 1, 10), 500);
    // This look at the month leaves an unsolved 2024_7 record behind, which the import has to
    // replace.
    EXPECT_FALSE(Player().GetDaily().Solved(2024, 7, 5));  // as the daily tip looks at today
    // The exporting player never touched the sound, so the export has no entry for it and the
    // import must remove this key instead of leaving it.
    Settings().SetSound(false);
    // The game under way and the guide flag are not part of the progress and must outlast the
    // import.
    QXPrefs::SaveInt(PrefsKey::GameSave_State, 2);
    QXPrefs::SaveBool("ShowDailyGuide", true);
    const ProgressSummary before = ProgressImport::CurrentSummary();

    const auto progress = ProgressImport::Read(File("progress.json"), why);
    ASSERT_TRUE(progress) << why;
    EXPECT_EQ(progress->FileSummary(), summary);
    // Read() only parses and checks: the store still shows the other player until Apply().
    EXPECT_EQ(ProgressImport::CurrentSummary(), before);
    EXPECT_EQ(before.stars, 7);
    ASSERT_TRUE(progress->Apply(why)) << why;

    // The managers show the imported progress at once, and the stored forms are those of the export.
    EXPECT_EQ(Seen(), seen);
    EXPECT_EQ(ProgressImage::Current(), exported);
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    // A month that only the replaced player had must go, or its win would be added to the imported
    // ones.
    EXPECT_FALSE(QXPrefs::HasKey("2020_1"));
    EXPECT_FALSE(QXPrefs::HasKey(PrefsKey::Setting_Sound));  // absent there: the default again
    EXPECT_EQ(QXPrefs::GetInt(PrefsKey::GameSave_State), 2);
    EXPECT_TRUE(QXPrefs::GetBool("ShowDailyGuide"));

    // Everything was flushed: a new launch finds it all.
    OpenFolder(other.path);
    EXPECT_EQ(Seen(), seen);
    EXPECT_EQ(ProgressImage::Current(), exported);
    engine.reset();  // closes the store before its folder goes
}

// The image holds values as the game reads them. A number out of range becomes the repaired one
// (-5 to 0, 9 to 0, a flag of 7 to 0), a value of the wrong type or form is left out, and a
// well-formed record is carried byte for byte.
TEST_F(ProgressTransferTest, AnExportCarriesWhatTheGameReadsFromADamagedStore) {
    const std::string owned = R"({"themeIds":["Theme01"],"newThemeIds":[],"cardfrontIds":["1"],)"
                              R"("cardbackIds":["1"],"lastWinGetDate":0})";
    QXPrefs::SetInt(PrefsKey::Player_Star, -5);
    QXPrefs::SetInt(PrefsKey::Player_WinProgress, 9);
    QXPrefs::SetInt(PrefsKey::Setting_Hint, 7);
    QXPrefs::SetInt(PrefsKey::Setting_Theme, 5);
    QXPrefs::SetString(PrefsKey::Player_Coin, "lots");
    QXPrefs::SetString(PrefsKey::Player_Statistics, "{not json");
    QXPrefs::SetString(PrefsKey::Player_Theme, owned);
    QXPrefs::SetString("2024_3", "[1,2]");
    // A month record has 31 entries whatever the month, so April keeps a score in a slot that no
    // date uses.
    QXPrefs::SetString("2024_4", "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7]");

    const ProgressImage image = ProgressImage::FromStore();
    const auto& values = image.Get();
    EXPECT_EQ(values.at(PrefsKey::Player_Star), ProgressValue(0));
    EXPECT_EQ(values.at(PrefsKey::Player_WinProgress), ProgressValue(0));
    EXPECT_EQ(values.at(PrefsKey::Setting_Hint), ProgressValue(0));
    EXPECT_EQ(values.at(PrefsKey::Player_Theme), ProgressValue(owned));  // exactly as stored
    for (const char* absent :
         {PrefsKey::Setting_Theme, PrefsKey::Player_Coin, PrefsKey::Player_Statistics, "2024_3"})
        EXPECT_FALSE(values.contains(absent)) << absent;
    EXPECT_TRUE(values.contains("2024_4"));

    // What is exported can always be imported again.
    std::string why;
    EXPECT_TRUE(ProgressImport::FromText(ProgressDocument::Text(image), why)) << why;
}

// Each case gives one unacceptable text and a part of the message it must cause, which shows that
// the intended check refused it. The store is compared afterwards both through its values and
// through its files on disk.
TEST_F(ProgressTransferTest, DamagedForeignFutureAndHostileFilesAreRefusedWithTheStoreUnchanged) {
    MakeProgress();
    // Flushes the progress first, so that pending changes cannot alter the files between the two
    // snapshots.
    ASSERT_TRUE(Prefs().Save());
    const std::string valid = ProgressDocument::Text(ProgressImage::Current());
    const Json document = Json::parse(valid);
    // Each call changes a fresh copy, so one case cannot spoil the document for the next. `change`
    // is captured by value because the function passed in is gone by the time the case runs.
    const auto mutated = [&document](const std::function<void(Json&)>& change) {
        return [&document, change] {
            Json copy = document;
            change(copy);
            return copy.dump();
        };
    };
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Edits the text itself, for defects that dump() could not write, such as a raw 0xff byte or
    // 1e999. A pattern that is not found gives an empty text, which the loop reports instead of
    // testing an undamaged document.
    const auto replaced = [&valid](const std::string& from, const std::string& to) {
        return [&valid, from, to] {
            std::string text = valid;
            const auto at = text.find(from);
            return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
        };
    };
    struct Case {
        const char* name;
        std::function<std::string()> text;
        const char* reason;
    };
    // Some cases stay well-formed JSON on purpose. Twenty nested lists take the place of the
    // statistics, whose old content moves under "x", so the parser has nothing but the depth to
    // object to; spaces after a document are legal, so only the size is wrong there. The coin
    // pattern looks for 300, what is left of 400 after the purchases.
    const Case cases[] = {
        {"empty", [] { return std::string(); }, "not valid JSON"},
        {"cut short", [&] { return valid.substr(0, valid.size() / 2); }, "not valid JSON"},
        {"damaged bytes", replaced("\"player\"", "\"pl\x01yer\""), "not valid JSON"},
        {"invalid UTF-8", replaced("\"German\"", "\"Germ\xff\""), "not valid JSON"},
        {"a number beyond any range", replaced("\"Player_Coin\":300", "\"Player_Coin\":1e999"),
         "out of range"},
        {"another program's JSON", [] { return std::string(R"({"name":"x","items":[1,2]})"); },
         "not a progress file"},
        {"a list", [] { return std::string("[1,2,3]"); }, "not a progress file"},
        {"a later version", mutated([](Json& d) { d["version"] = 2; }), "newer version"},
        {"version 0", mutated([](Json& d) { d["version"] = 0; }), "unknown format version 0"},
        {"version as text", mutated([](Json& d) { d["version"] = "1"; }), "no format version"},
        {"a missing section", mutated([](Json& d) { d.erase("settings"); }), "\"settings\" is missing"},
        {"a section that is a list", mutated([](Json& d) { d["themes"] = Json::array(); }), "not an object"},
        {"an unknown member", mutated([](Json& d) { d["extra"] = 1; }), "unknown member \"extra\""},
        {"the game in progress", mutated([](Json& d) { d["player"]["GameSave_State"] = 2; }),
         "unknown member \"player.GameSave_State\""},
        {"a key in another section", mutated([](Json& d) { d["settings"]["Player_Star"] = 5; }),
         "unknown member \"settings.Player_Star\""},
        {"negative stars", mutated([](Json& d) { d["player"]["Player_Star"] = -1; }),
         "player.Player_Star: -1 is out of range"},
        {"win progress beyond its cycle", mutated([](Json& d) { d["player"]["Player_WinProgress2"] = 5; }),
         "out of range 0..4"},
        {"coins as text", mutated([](Json& d) { d["player"]["Player_Coin"] = "300"; }), "must be an integer"},
        {"coins beyond an int", mutated([](Json& d) { d["player"]["Player_Coin"] = 3000000000LL; }),
         "must be an integer"},
        {"a fraction", mutated([](Json& d) { d["player"]["Player_Coin"] = 1.5; }), "must be an integer"},
        {"a flag as true", mutated([](Json& d) { d["settings"]["Setting_Hint"] = true; }), "must be 0 or 1"},
        {"a flag of 2", mutated([](Json& d) { d["settings"]["Setting_Hint"] = 2; }), "2 is not 0 or 1"},
        {"a long theme id", mutated([](Json& d) { d["settings"]["Setting_Theme"] = std::string(65, 'x'); }),
         "at most 64 bytes"},
        {"a theme id over two lines", mutated([](Json& d) { d["settings"]["Setting_Theme"] = "Theme\n01"; }),
         "one line"},
        {"statistics of one mode", mutated([](Json& d) { d["statistics"]["Player_Statistics"].erase("3"); }),
         "not the statistics"},
        {"a negative count",
         mutated([](Json& d) { d["statistics"]["Player_Statistics"]["1"]["gameWin"] = -1; }),
         "negative count"},
        {"statistics as text", mutated([](Json& d) { d["statistics"]["Player_Statistics"] = "{}"; }),
         "must be a record"},
        {"a score date with zeros",
         mutated([](Json& d) { d["statistics"]["Player_TodayScore"][0]["DateStr"] = "2024-07-05"; }),
         "yyyy-M-d"},
        {"a month of 30 days", mutated([](Json& d) { d["daily"]["2024_7"].erase(0); }), "31 day scores"},
        {"a month key with a zero", mutated([](Json& d) { d["daily"]["2024_07"] = d["daily"]["2024_7"]; }),
         "unknown member \"daily.2024_07\""},
        {"a month of year 10000", mutated([](Json& d) { d["daily"]["10000_1"] = d["daily"]["2024_7"]; }),
         "unknown member"},
        {"a theme id that is a number",
         mutated([](Json& d) { d["themes"]["Player_Theme"]["themeIds"][0] = 1; }),
         "not a record of owned themes"},
        {"deep nesting", [&] { return nested(100000); }, "nested deeper than 16"},
        {"deep nesting in a record",
         replaced("\"Player_Statistics\":{", "\"Player_Statistics\":" + nested(20) + ",\"x\":{"),
         "nested deeper than 16"},
        {"larger than the limit", [&] { return valid + std::string(ProgressImport::MAX_FILE_BYTES, ' '); },
         "larger than 4 MiB"},
    };

    // With a write-ahead log a commit can sit in prefs.db-wal while prefs.db stays the same, so
    // both are compared. A file that is not there reads as empty text.
    const auto stored = [this] { return ReadAll(folder / "prefs.db") + ReadAll(folder / "prefs.db-wal"); };
    const std::string storedBefore = stored();
    const ProgressImage before = ProgressImage::FromStore();
    // Counts the keys of the whole store, so a stray one outside the progress image would show
    // too.
    const std::size_t keysBefore = Prefs().Size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.text();
        ASSERT_FALSE(text.empty() && std::string(c.name) != "empty") << "the case did not apply";
        WriteAll(File("bad.json"), text);
        std::string why;
        EXPECT_FALSE(ProgressImport::Read(File("bad.json"), why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    EXPECT_EQ(ProgressImage::FromStore(), before);
    EXPECT_EQ(Prefs().Size(), keysBefore);
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    EXPECT_EQ(stored(), storedBefore);

    std::string why;
    EXPECT_FALSE(ProgressImport::Read(File("missing.json"), why));
    EXPECT_EQ(why, "no such file");
    EXPECT_FALSE(ProgressImport::Read(files.path, why));
    EXPECT_EQ(why, "not a plain file");
    // The undamaged text is accepted, so the refusals above came from the damage.
    EXPECT_TRUE(ProgressImport::FromText(valid, why)) << why;
}

TEST_F(ProgressTransferTest, AFailedFlushPutsTheStoreBack) {
    MakeProgress();
    // The text is taken before the folder changes, as the managers then no longer hold this
    // progress.
    const std::string text = ProgressDocument::Text(ProgressImage::Current());
    // A data folder below a plain file cannot be made: the store lives in memory and cannot flush.
    WriteAll(File("plain"), "");
    OpenFolder(File("plain") / "data");
    // A value unlike the 70 in the text, so that stars left over from the import would show.
    Player().SetStar(7, false);
    const ProgressImage before = ProgressImage::FromStore();
    std::string why;
    const auto progress = ProgressImport::FromText(text, why);
    ASSERT_TRUE(progress) << why;
    EXPECT_FALSE(progress->Apply(why));
    EXPECT_NE(why.find("nothing was changed"), std::string::npos) << why;
    EXPECT_EQ(ProgressImage::FromStore(), before);
    // The manager must be back at 7 as well, not just the stored value.
    EXPECT_EQ(Player().Star(), 7);
}

TEST_F(ProgressTransferTest, DatedExportsGoToTheExportsFolderAndTheNewestIsFound) {
    std::string why;
    const auto latest = [this] {
        const auto file = ProgressExport::Latest(folder.path);
        return file ? file->string() : std::string("none");
    };
    EXPECT_EQ(latest(), "none");
    const auto first = ProgressExport::WriteDated(folder.path, why);
    ASSERT_TRUE(first) << why;
    EXPECT_EQ(first->string(), (folder.path / "exports" / "progress-2024-07-05-1200.json").string());
    const auto second = ProgressExport::WriteDated(folder.path, why);
    ASSERT_TRUE(second) << why;
    // The clock has not moved, so the second export of the minute gets -2 instead of overwriting
    // the first.
    EXPECT_EQ(second->filename().string(), "progress-2024-07-05-1200-2.json");
    // Plain text order would put -1200-2.json before -1200.json, as '-' sorts below '.', so the
    // newest cannot be found by comparing whole names.
    EXPECT_EQ(latest(), second->string());

    now += 60;
    // None of these names is a finished dated export. The last one would win by its year 2099 if
    // .part files were accepted.
    for (const char* other : {"notes.txt", "progress-x.json", "progress-2099-01-01-0000.json.part"})
        WriteAll(folder.path / "exports" / other, "");
    const auto third = ProgressExport::WriteDated(folder.path, why);
    ASSERT_TRUE(third) << why;
    EXPECT_EQ(third->filename().string(), "progress-2024-07-05-1201.json");
    EXPECT_EQ(latest(), third->string());
    EXPECT_TRUE(ProgressImport::Read(*third, why)) << why;
}

}  // namespace
}  // namespace brimlow
