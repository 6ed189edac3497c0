// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "QXTestSupport.h"
#include "sdk/core/QXPrefs.h"
#include "engine/PrefStore.h"

using QX::QXPrefs;

namespace {

// Checks that QXPrefs keeps numbers, booleans, text and whole records in the current engine's
// preference store. Set calls change the values in memory, Save calls also write them to disk, and
// records travel as JSON text through the to_json and from_json functions of their type. A record
// that cannot be written leaves the old value alone, and text that cannot be read loads as none.
// Without an engine, reads give the default and writes are dropped.
struct ConsentRecord {
    std::string version;
    int state = 0;
    std::vector<std::string> vendors;
    std::map<std::string, int> flags;
    bool operator==(const ConsentRecord&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(ConsentRecord, version, state, vendors, flags)
};

// A record whose serialisation is empty: the store must refuse it.
struct NullRecord {};
// The JSON library finds this function by argument-dependent lookup, so it must stay in the same
// namespace as the record.
void to_json(nlohmann::json& j, const NullRecord&) {
    j = nullptr;
}
[[maybe_unused]] void from_json(const nlohmann::json&, NullRecord&) {}

// A record whose reader converts text itself, as std::stoi does, and throws on bad text.
struct CountRecord {
    int count = 0;
};
void to_json(nlohmann::json& j, const CountRecord& r) {
    j = nlohmann::json{{"count", std::to_string(r.count)}};
}
// A missing or non-text count throws the JSON library's own exception, while bad digits throw
// std::invalid_argument from std::stoi. The loader has to cope with both kinds.
void from_json(const nlohmann::json& j, CountRecord& r) {
    r.count = std::stoi(j.at("count").get<std::string>());
}

class QXPrefsTest : public ::testing::Test {
protected:
    // The order matters: the engine is built from the folder and is destroyed first, while the
    // folder and the log capture still exist.
    QXTest::ScratchDir dir;
    QXTest::LogCapture log;
    std::unique_ptr<engine::Engine> engine = QXTest::MakeEngine(dir);
};

}  // namespace

TEST_F(QXPrefsTest, BooleansAreOneAndZero) {
    struct Case {
        int stored;
        bool expected;
    };
    // Just 1 reads as true. The default passed below is true, so a false result for 0, 2 or -1
    // must come from the stored number.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        QXPrefs::SetInt("flag", c.stored);
        EXPECT_EQ(QXPrefs::GetBool("flag", true), c.expected) << c.stored;
    }
    EXPECT_TRUE(QXPrefs::GetBool("absent", true));
    EXPECT_FALSE(QXPrefs::GetBool("absent", false));
    QXPrefs::SetBool("flag", true);
    // The default of 7 is neither 0 nor 1, so it cannot be mistaken for a stored boolean.
    EXPECT_EQ(QXPrefs::GetInt("flag", 7), 1);
    QXPrefs::SetBool("flag", false);
    EXPECT_EQ(QXPrefs::GetInt("flag", 7), 0);
    EXPECT_EQ(QXPrefs::GetString("absent", "dflt"), "dflt");
}

TEST_F(QXPrefsTest, JsonRecordRoundTripsAndAbsentIsNone) {
    const ConsentRecord record{"1.2", 3, {"a", "b"}, {{"x", 1}}};
    ASSERT_TRUE(QXPrefs::SaveJsonData("Prefs_Consent", record));
    EXPECT_TRUE(log.Has("Save name: Prefs_Consent , value : {"));
    EXPECT_EQ(QXPrefs::LoadFromJson<ConsentRecord>("Prefs_Consent"), record);
    EXPECT_FALSE(engine->GetPrefs().HasUnsavedChanges());  // saved, not only set
    EXPECT_EQ(QXPrefs::LoadFromJson<ConsentRecord>("Prefs_Nothing"), std::nullopt);
}

TEST_F(QXPrefsTest, EmptySerialisationKeepsTheOldValue) {
    // A known value goes in first, so that a refused save can be told from one that wrote
    // something empty.
    QXPrefs::SaveString("Prefs_Record", "{\"kept\":1}");
    EXPECT_FALSE(QXPrefs::SaveJsonData("Prefs_Record", NullRecord{}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Save name: Prefs_Record , ToJson error!"));
    EXPECT_EQ(QXPrefs::GetString("Prefs_Record"), "{\"kept\":1}");

    // Text JSON cannot hold (invalid UTF-8) is refused the same way, without throwing.
    const ConsentRecord bad{"\xff\xfe", 0, {}, {}};
    EXPECT_FALSE(QXPrefs::SaveJsonData("Prefs_Record", bad));
    EXPECT_EQ(QXPrefs::GetString("Prefs_Record"), "{\"kept\":1}");
}

TEST_F(QXPrefsTest, BadStoredTextLoadsAsNone) {
    // One text is cut short, and the others parse but do not fit the record: an array, an object
    // with missing fields and a wrong type, null and a bare number.
    const char* texts[] = {"{not json", "[1,2]", "{\"state\":\"three\"}", "null", "42"};
    for (const char* text : texts) {
        QXPrefs::SetString("Prefs_Consent", text);
        EXPECT_EQ(QXPrefs::LoadFromJson<ConsentRecord>("Prefs_Consent"), std::nullopt) << text;
    }
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Load name: Prefs_Consent"));

    // A reader failing with an exception of its own is bad stored data all the same.
    ASSERT_TRUE(QXPrefs::SaveJsonData("Prefs_Count", CountRecord{4}));
    EXPECT_EQ(QXPrefs::LoadFromJson<CountRecord>("Prefs_Count")->count, 4);
    QXPrefs::SetString("Prefs_Count", "{\"count\":\"four\"}");
    // Declared outside the macro so that the result can still be checked after the load.
    std::optional<CountRecord> loaded;
    EXPECT_NO_THROW(loaded = QXPrefs::LoadFromJson<CountRecord>("Prefs_Count"));
    EXPECT_EQ(loaded.has_value(), false);
}

TEST(QXPrefsDurability, OnlySavedValuesReachTheDisk) {
    QXTest::ScratchDir dir;
    auto engine = QXTest::MakeEngine(dir);
    ASSERT_TRUE(engine->GetPrefs().IsPersistent());
    QXPrefs::SaveInt("saved_int", 4);
    QXPrefs::SaveBool("saved_bool", true);
    QXPrefs::SaveString("saved_text", "kept");
    // These two changes come after the last save, so they exist in memory only. The engine stays
    // alive during the check below, as its shutdown could otherwise affect what is on disk.
    QXPrefs::SetInt("set_only", 9);
    QXPrefs::SetString("saved_text", "changed, not saved");
    EXPECT_EQ(QXPrefs::GetInt("set_only", 0), 9);

    // What a process killed now would find: a second reader of the same file.
    const auto onDisk = engine::PrefStore::Open(engine->GetPrefs().Path());
    EXPECT_EQ(onDisk->GetInt("saved_int", 0), 4);
    // Booleans are stored as the integers 1 and 0, so the file is read with GetInt.
    EXPECT_EQ(onDisk->GetInt("saved_bool", 0), 1);
    EXPECT_EQ(onDisk->GetString("saved_text", ""), "kept");
    EXPECT_FALSE(onDisk->HasKey("set_only"));
}

TEST(QXPrefsWithoutEngine, ReadsDefaultsAndDropsWrites) {
    // The rest holds only while no engine is current; one left over from another test would accept
    // the write.
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    // This write goes nowhere, so the read after it returns its own default of 8 and not 3.
    QXPrefs::SetInt("k", 3);
    EXPECT_EQ(QXPrefs::GetInt("k", 8), 8);
    EXPECT_FALSE(QXPrefs::Save());
    EXPECT_EQ(QXPrefs::LoadFromJson<ConsentRecord>("k"), std::nullopt);
}
