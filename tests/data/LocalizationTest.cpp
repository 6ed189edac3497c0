// SPDX-License-Identifier: MIT
// Sections: CSV reading | sheet lookups and fallbacks | language-changed listeners |
// placeholders | the shipped sheet | keys looked up by the code
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/LocalizationCsv.h"
#include "data/LocalizationFormat.h"
#include "data/LocalizationTable.h"
#include "engine/Log.h"

namespace brimlow {
namespace {

namespace fs = std::filesystem;

using Rows = std::vector<CsvRow>;

// ---- CSV reading ----

struct CsvCase {
    // Printed with a failure to tell which row broke.
    const char* name;
    std::string text;
    Rows expected;
};

TEST(LocalizationCsv, ReadsQuotedAndPlainFields) {
    // A final line break adds no extra row, and a byte order mark doesn't become part of the first
    // field. Inside quotes a doubled quote stands for one, and commas and line breaks belong to
    // the field. Empty text is valid and gives no rows.
    const std::vector<CsvCase> cases = {
        {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"no final line break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"CRLF line ends", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"byte order mark", "\xEF\xBB\xBFkey,en\n", {{"key", "en"}}},
        {"comma and quotes inside quotes", "k,\"Hello, \"\"friend\"\"\"\n", {{"k", "Hello, \"friend\""}}},
        {"line break inside quotes", "k,\"two\nlines\"\nz,1\n", {{"k", "two\nlines"}, {"z", "1"}}},
        {"empty fields", "k,,\n", {{"k", "", ""}}},
        {"empty quoted last field", "k,\"\"", {{"k", ""}}},
        {"quote inside an unquoted field is kept", "k,say \"hi\"\n", {{"k", "say \"hi\""}}},
        {"UTF-8 passes untouched", "k,日本語,Français\n", {{"k", "日本語", "Français"}}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        const auto rows = ParseCsv(c.text);
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(rows.has_value()) << c.name;
        EXPECT_EQ(*rows, c.expected) << c.name;
    }
}

TEST(LocalizationCsv, RefusesBrokenQuoting) {
    // A quote left open, text after a closing quote, and a lone quote at the very end. Each gives
    // no result at all, not the rows read so far.
    for (const char* text : {"k,\"never closed\n", "k,\"closed\"then text\n", "\""}) {
        EXPECT_FALSE(ParseCsv(text).has_value()) << text;
    }
}

// ---- sheet lookups and fallbacks ----

constexpr const char* SHEET =
    "key,en,de,fr\n"
    "menu.ok,OK,Okay,D'accord\n"
    "menu.hint,Hint,,Indice\n"             // German missing: falls back to English
    "menu.note,\"Wait, please\",,\n"       // quoted comma
    "menu.only_de,,Nur Deutsch,\n"         // no English at all
    "menu.ok,Duplicate,Doppelt,Double\n";  // a repeated key: the first row counts

TEST(LocalizationTable, LooksUpTheCurrentLanguageWithEnglishFallback) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFromText(SHEET));
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en", "de", "fr"}));
    // Keys keep the order of the sheet, and the repeated menu.ok is listed once.
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"menu.ok", "menu.hint", "menu.note", "menu.only_de"}));

    struct Lookup {
        const char* language;
        const char* key;
        const char* expected;
    };
    // Get tries the current language, then English, then returns the key. For menu.only_de the
    // French cell and the English cell are both empty, so the key itself comes back.
    const std::vector<Lookup> lookups = {
        {"de", "menu.ok", "Okay"},
        {"fr", "menu.ok", "D'accord"},
        {"de", "menu.hint", "Hint"},          // empty cell -> English
        {"fr", "menu.note", "Wait, please"},  // empty cell -> English
        {"de", "menu.only_de", "Nur Deutsch"},
        {"fr", "menu.only_de", "menu.only_de"},  // neither -> the key
        {"en", "menu.absent", "menu.absent"},    // unknown key -> the key
    };
    for (const auto& l : lookups) {
        ASSERT_TRUE(table.SetLanguage(l.language));
        EXPECT_EQ(table.Get(l.key), l.expected) << l.language << " " << l.key;
    }
    // Find looks in one language without falling back, so the empty German cell gives nothing
    // although Get returned Hint for it.
    EXPECT_EQ(table.Find("menu.hint", "de"), std::nullopt);
    EXPECT_EQ(table.Find("menu.hint", "fr"), "Indice");
}

TEST(LocalizationTable, AMissingKeyIsLoggedOnceNotOnEveryLookup) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFromText(SHEET));
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Five different lookups would hide the rule, so the same two are repeated: the absent key is
    // reported in the first pass only, and the present key not at all.
    for (int frame = 0; frame < 3; ++frame) {
        table.Get("menu.absent");
        table.Get("menu.ok");
    }
    table.Get("menu.other_absent");
    // Removed before the fatal check below, which could leave the test while the sink still refers
    // to the local list.
    engine::Log::SetSink(nullptr);
    // One line for each distinct absent key: three lookups of the first and one of the second make
    // two lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("menu.absent"), std::string::npos);
    EXPECT_NE(lines[1].find("menu.other_absent"), std::string::npos);
}

TEST(LocalizationTable, BeforeAnyLanguageIsSetEnglishServes) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFromText(SHEET));
    // The language stays empty; English serves as the fallback and isn't selected by the lookup.
    EXPECT_EQ(table.CurrentLanguage(), "");
    EXPECT_EQ(table.Get("menu.ok"), "OK");
}

TEST(LocalizationTable, RefusesUnknownLanguagesAndUnreadableSheets) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFromText(SHEET));
    ASSERT_TRUE(table.SetLanguage("de"));
    EXPECT_FALSE(table.SetLanguage("xx"));
    EXPECT_FALSE(table.SetLanguage(""));
    // A refused language leaves the current one in place.
    EXPECT_EQ(table.CurrentLanguage(), "de");

    for (const char* bad :
         {"", "id,en\nmenu.ok,OK\n", "key,en,en\nmenu.ok,OK,OK\n", "key,,de\n", "key,en\nmenu.ok,\"OK\n"}) {
        // A new table for each sheet, so that nothing loaded earlier can answer the lookups below.
        LocalizationTable other;
        EXPECT_FALSE(other.LoadFromText(bad)) << bad;
        // A refused sheet leaves the table empty, and each lookup then gives back its key.
        EXPECT_TRUE(other.Languages().empty());
        EXPECT_EQ(other.Get("menu.ok"), "menu.ok");
    }
}

TEST(LocalizationTable, ShortAndLongRowsAreTolerated) {
    LocalizationTable table;
    // The first row ends before the German cell, so English serves. The fourth cell of the second
    // row has no column and is ignored. The blank line and the row without a key add no entry,
    // which leaves two keys.
    ASSERT_TRUE(table.LoadFromText("key,en,de\nmenu.a,A\nmenu.b,B,Be,extra\n\n,orphan,text\n"));
    ASSERT_TRUE(table.SetLanguage("de"));
    EXPECT_EQ(table.Get("menu.a"), "A");
    EXPECT_EQ(table.Get("menu.b"), "Be");
    EXPECT_EQ(table.Keys().size(), 2u);
}

TEST(LocalizationTable, ReloadKeepsTheLanguageOnlyWhenTheNewSheetHasIt) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFromText(SHEET));
    ASSERT_TRUE(table.SetLanguage("fr"));
    // Loading again replaces the texts, but a selected language that the new sheet also has stays
    // selected.
    ASSERT_TRUE(table.LoadFromText("key,en,fr\nmenu.ok,OK,Bien\n"));
    EXPECT_EQ(table.CurrentLanguage(), "fr");
    EXPECT_EQ(table.Get("menu.ok"), "Bien");
    ASSERT_TRUE(table.LoadFromText("key,en\nmenu.ok,OK\n"));
    // The new sheet has no French column, so the selection is cleared and English serves again.
    EXPECT_EQ(table.CurrentLanguage(), "");
    EXPECT_EQ(table.Get("menu.ok"), "OK");
}

// ---- language-changed listeners ----

TEST(LocalizationTable, ListenersHearEachChangeOfLanguageOnce) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFromText(SHEET));
    std::vector<std::string> heard;
    // This listener reads a text and not just the language, so 1:Okay shows that lookups already
    // use German during the call.
    const int first = table.AddLanguageChangedListener([&] { heard.push_back("1:" + table.Get("menu.ok")); });
    table.AddLanguageChangedListener([&] { heard.push_back("2:" + table.CurrentLanguage()); });

    table.SetLanguage("de");
    table.SetLanguage("de");  // no change, no event
    table.SetLanguage("xx");  // refused, no event
    table.RemoveLanguageChangedListener(first);
    table.SetLanguage("fr");
    // Listeners are called in the order they were added. After the first one is removed, the
    // change to French reaches the second alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:Okay", "2:de", "2:fr"}));
}

TEST(LocalizationTable, AListenerMayUnsubscribeItselfWhileNotified) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFromText(SHEET));
    int calls = 0;
    // Declared before the listener, which captures it by reference and reads it when called, after
    // the assignment has stored the real id.
    int id = 0;
    id = table.AddLanguageChangedListener([&] {
        ++calls;
        // Changes the list of listeners while it is being notified, which must neither skip a call
        // nor make an extra one.
        table.RemoveLanguageChangedListener(id);
        table.AddLanguageChangedListener([&] { ++calls; });
    });
    table.SetLanguage("de");  // the one added during the call is not notified yet
    EXPECT_EQ(calls, 1);
    table.SetLanguage("fr");
    // The removed listener stays silent and the one it added runs for the first time, so 1 becomes
    // 2.
    EXPECT_EQ(calls, 2);
}

// ---- placeholders ----

TEST(LocalizationFormat, FillsNumberedPlaceholders) {
    const std::vector<std::string> args = {"March", "2025"};
    struct Case {
        const char* format;
        const char* expected;
    };
    // The number picks the argument, so a text may change their order or use one twice. Doubled
    // braces give literal ones. Whatever isn't a usable placeholder stays as written, including an
    // unclosed brace and a number too large to be an index.
    const std::vector<Case> cases = {
        {"{0} {1}", "March 2025"},
        {"{1}年{0}", "2025年March"},
        {"{0}/{0}", "March/March"},
        {"{2} left", "{2} left"},  // no such argument: kept visible
        {"{{0}} is literal", "{0} is literal"},
        {"{x} {0", "{x} {0"},
        {"} {", "} {"},
        {"{99999999999}", "{99999999999}"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPlaceholders(c.format, args), c.expected) << c.format;
}

TEST(LocalizationFormat, ListsThePlaceholdersOfAText) {
    // A set, so the repeated {1} counts once and the order in the text doesn't matter.
    EXPECT_EQ(PlaceholdersOf("{1} of {0}, {1}"), (std::set<int>{0, 1}));
    EXPECT_EQ(PlaceholdersOf("{{0}} {x}"), std::set<int>{});
}

// ---- the shipped sheet ----

fs::path SourceDir() {
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("SOLITAIRE_SOURCE_DIR"); dir != nullptr && *dir != '\0') return dir;
    // Run by hand outside CTest: this file is tests/data/LocalizationTest.cpp.
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the line ends as they are in the file. A file that can't be opened yields
    // empty text, which the table refuses to load.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LocalizationSheet, EveryKeyHasATextInEveryLanguageWithTheSamePlaceholders) {
    const fs::path sheet = SourceDir() / "resources" / "Localization.csv";
    ASSERT_TRUE(fs::exists(sheet)) << sheet;
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFromText(ReadFile(sheet)));
    ASSERT_EQ(table.Languages().size(), 13u);
    ASSERT_FALSE(table.Keys().empty());
    for (const auto& key : table.Keys()) {
        // English is the reference for the placeholders and the fallback of each lookup, so a key
        // without it ends the test.
        const auto english = table.Find(key, "en");
        ASSERT_TRUE(english.has_value()) << key;
        for (const auto& language : table.Languages()) {
            // Find and not Get, because the fallback to English would hide an empty cell.
            const auto text = table.Find(key, language);
            ASSERT_TRUE(text.has_value()) << key << " has no " << language << " text";
            // Compares sets, so a translation may reorder its placeholders but may not drop one or
            // add another.
            EXPECT_EQ(PlaceholdersOf(*text), PlaceholdersOf(*english)) << key << " in " << language;
            // The CSV reader allows line breaks inside quotes, but the texts of this sheet must
            // stay on one line.
            EXPECT_EQ(text->find_first_of("\r\n"), std::string::npos) << key << " in " << language;
        }
    }
}

TEST(LocalizationSheet, HoldsTheKeysBuiltFromFormats) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFromText(ReadFile(SourceDir() / "resources" / "Localization.csv")));
    // Month titles of the daily calendar ("M{0}", 1..12) and its weekday heads ("W{0}", 0 = Sunday).
    for (int month = 1; month <= 12; ++month) EXPECT_TRUE(table.HasKey("M" + std::to_string(month))) << month;
    for (int day = 0; day <= 6; ++day) EXPECT_TRUE(table.HasKey("W" + std::to_string(day))) << day;
}

// ---- keys looked up by the code ----

// The C++ text with its comments blanked out; string and character literals are kept whole,
// so "http://" inside a string is not taken for a comment.
std::string WithoutComments(const std::string& source) {
    std::string out;
    // The result is never longer than the source, since a block comment of two or more characters
    // becomes one space.
    out.reserve(source.size());
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        // The last character has no successor and gets a null, so it can't open a comment.
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        // Stops at the line break without consuming it, so the next round copies it and the lines
        // stay apart.
        if (c == '/' && next == '/') {
            while (i < source.size() && source[i] != '\n') ++i;
        } else if (c == '/' && next == '*') {
            // The search starts behind the opening mark, so its own star can't close the comment.
            // A comment that never ends takes the rest of the text.
            const std::size_t end = source.find("*/", i + 2);
            i = end == std::string::npos ? source.size() : end + 2;
            out += ' ';
        } else if (c == '"' || c == '\'') {
            out += source[i++];
            // A line break also ends the literal, so a single unpaired quote can disturb only its
            // own line.
            while (i < source.size() && source[i] != c && source[i] != '\n') {
                // Copies the backslash here and the escaped character on the next line, so an
                // escaped quote doesn't end the literal. The bound check keeps the next read
                // inside the text.
                if (source[i] == '\\' && i + 1 < source.size()) out += source[i++];
                out += source[i++];
            }
            // Copies the closing quote, or the line break that ended the literal.
            if (i < source.size()) out += source[i++];
        } else {
            out += source[i++];
        }
    }
    return out;
}

// The literal keys handed to Localize(...) in a C++ text: the call may span lines and the
// key may be followed by format arguments.
std::set<std::string> LiteralLookups(const std::string& source) {
    // Built once and reused, as the test below scans many files. The bracket must follow the name
    // directly or after white space, so LocalizeAll is no match, and white space includes line
    // breaks. The group takes the characters up to the next quote, backslash or line break.
    static const std::regex call(R"re(\bLocalize\s*\(\s*"([^"\\\n]*)")re");
    // Kept in a named variable because the iterator and its matches point into this text.
    const std::string code = WithoutComments(source);
    std::set<std::string> keys;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it) {
        keys.insert((*it)[1].str());
    }
    return keys;
}

TEST(LocalizationSheet, TheLookupScannerFindsCallsInTheirUsualForms) {
    const std::string fixture = R"cpp(
        scoreTitle = i18n.Localize("menu.score");
        toast(I18NManager::Instance()->Localize("menu.magic_fail"));
        title = i18n.Localize("daily.monthYear", month, year);
        // i18n.Localize("commented.out");
        /* i18n.Localize("block.comment"); */
        other.LocalizeAll("not.a.lookup");
        url = "http://example.invalid/";
        i18n.Localize("after.url");
        i18n.Localize(key);
    )cpp";
    // Four keys remain. Both commented calls, LocalizeAll and the call with a variable are passed
    // over, and after.url proves that the slashes in the address didn't swallow what follows.
    EXPECT_EQ(LiteralLookups(fixture),
              (std::set<std::string>{"menu.score", "menu.magic_fail", "daily.monthYear", "after.url"}));
}

TEST(LocalizationSheet, EveryKeyTheCodeLooksUpIsInTheSheet) {
    const fs::path root = SourceDir();
    // Checked first because the directory iterator throws when the folder doesn't exist.
    ASSERT_TRUE(fs::is_directory(root / "src")) << root;
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFromText(ReadFile(root / "resources" / "Localization.csv")));

    // Collected over all files, so that one run names every absent key with the file that uses it.
    std::vector<std::string> missing;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        for (const auto& key : LiteralLookups(ReadFile(entry.path()))) {
            // HasKey asks for the key alone; whether each language has a text for it is checked by
            // the test of the whole sheet.
            if (!table.HasKey(key)) missing.push_back(fs::relative(entry.path(), root).string() + ": " + key);
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace brimlow
