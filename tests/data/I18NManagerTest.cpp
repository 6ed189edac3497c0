// SPDX-License-Identifier: MIT
// Sections: the language choice rule | start-up on an engine | lookups and language changes
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/I18NManager.h"
#include "data/PrefsKey.h"
#include "data/SettingManager.h"
#include "engine/Engine.h"
#include "engine/PrefStore.h"
#include "support/TempDir.h"

namespace brimlow {
namespace {

namespace fs = std::filesystem;

// Checks how the game chooses its language and serves texts in it, first as a bare rule and then
// on a headless engine that reads the project's own resources. The fixture sets the device
// language through LC_ALL, and StartWithDevice passes the stored setting to Init together with a
// callback that records and stores the choice. SourceDir finds the project root from the
// environment, or else three levels above this source file.
fs::path SourceDir() {
    // An empty variable counts as unset, otherwise the resources would be looked up relative to
    // the working directory.
    if (const char* dir = std::getenv("SOLITAIRE_SOURCE_DIR"); dir != nullptr && *dir != '\0') return dir;
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// A private data folder for the engine's preference store, removed afterwards.
struct TempDir : testsupport::TempDir {
    TempDir() : testsupport::TempDir("i18n-test") {}
};

// ---- the language choice rule ----

TEST(I18NManagerChoice, StoredSettingElseSupportedDeviceLanguageElseEnglish) {
    struct Case {
        const char* setting;
        const char* device;
        const char* expected;
    };
    // Settings are matched by language name and devices mostly by code. Several codes can lead to
    // one language: zh and zh-Hans give simplified Chinese, fil and tl give Filipino, and in, the
    // former code of Indonesian, gives Indonesian.
    const std::vector<Case> cases = {
        {"", "de", "German"},   // first start on a German device
        {"", "sv", "English"},  // device language not supported
        {"", "", "English"},
        {"French", "de", "French"},  // the stored language wins
        {"English", "ja", "English"},
        {"Klingon", "ja", "Japanese"},  // damaged setting counts as none
        {"german", "ko", "Korean"},     // names are exact
        {"", "zh-Hans", "ChineseSimplified"},
        {"", "zh-Hant", "ChineseTraditional"},
        {"", "zh", "ChineseSimplified"},
        {"", "pt", "Portuguese"},
        {"", "fil", "Filipino"},
        {"", "tl", "Filipino"},
        {"", "in", "Indonesian"},
        {"", "ms", "Malay"},
        {"", "Russian", "Russian"},  // a platform language name
    };
    for (const auto& c : cases) {
        // The rule is a static function of two texts, so this test needs neither an engine nor a
        // sheet.
        EXPECT_EQ(I18NManager::ChooseLanguage(c.setting, c.device), c.expected)
            << "setting '" << c.setting << "', device '" << c.device << "'";
    }
}

// ---- start-up on an engine ----

// A headless engine with in-memory preferences, reading the authored resources.
class I18NManagerEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because a later setenv may invalidate the pointer from getenv. The
        // optional stays empty when the variable was unset, which TearDown must tell apart from an
        // empty value.
        if (const char* value = std::getenv("LC_ALL")) savedLcAll = value;
        engine::EngineConfig config;
        config.resourcesDir = (SourceDir() / "resources").string();
        config.dataDir = dataDir.path.string();
        engine = std::make_unique<engine::Engine>(config);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // broken engine.
        ASSERT_TRUE(engine->IsOk()) << engine->Error();
        settings = SettingManager::Instance();
        ASSERT_NE(settings, nullptr);
        // StartWithDevice reads the stored language from the settings, so they are initialised
        // before any localisation starts.
        settings->Init();
        i18n = I18NManager::Instance();
        ASSERT_NE(i18n, nullptr);
    }
    void TearDown() override {
        // The engine goes first, while its data folder and the changed environment are still in
        // place.
        engine.reset();
        if (savedLcAll) {
            // The environment belongs to the whole process, so a leftover locale would reach the
            // tests that run next.
            setenv("LC_ALL", savedLcAll->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    // Starts localisation the way the game controller does: the chosen language is stored.
    void StartWithDevice(const char* locale) {
        // Set before Init, which has to find the device language in place; the final 1 overwrites
        // an existing value.
        setenv("LC_ALL", locale, 1);
        const auto stored = settings->Language();
        // A setting that was never stored is passed as an empty text, which the choice rule treats
        // as none. The callback is kept beyond this call and runs again on later language changes,
        // so it captures the fixture, which outlives the test body.
        i18n->Init(stored.value_or(""), [this](const std::string& language) {
            chosen.push_back(language);
            settings->SetLanguage(language);
        });
    }

    std::optional<std::string> savedLcAll;
    // Declared before the engine, so it is destroyed after it and the folder outlasts its user.
    TempDir dataDir;
    TempDir emptyResources;
    std::unique_ptr<engine::Engine> engine;
    SettingManager* settings = nullptr;
    // Not owned here. A test that replaces the engine has to fetch this pointer again.
    I18NManager* i18n = nullptr;
    // The languages reported by the callback, in order and with repeats.
    std::vector<std::string> chosen;
};

TEST_F(I18NManagerEngineTest, FirstStartOnAGermanDeviceChoosesAndStoresGerman) {
    // Region and encoding don't matter: de_DE.UTF-8 leads to the column de.
    StartWithDevice("de_DE.UTF-8");
    EXPECT_EQ(i18n->GetLanguage(), "German");
    EXPECT_EQ(chosen, std::vector<std::string>{"German"});
    EXPECT_EQ(settings->Language(), "German");
    // Reads the preference itself, which shows that the choice reached the store and not just the
    // settings object.
    EXPECT_EQ(engine->GetPrefs().GetString(std::string(PrefsKey::Setting_Language), ""), "German");
    EXPECT_EQ(i18n->Localize("menu.newGame"), "Neues Spiel");
    EXPECT_EQ(i18n->GetSuportLanguageDesc(), "Deutsch");
}

TEST_F(I18NManagerEngineTest, UnsupportedDeviceLanguageFallsBackToEnglish) {
    StartWithDevice("sv_SE.UTF-8");
    EXPECT_EQ(i18n->GetLanguage(), "English");
    EXPECT_EQ(settings->Language(), "English");
    EXPECT_EQ(i18n->Localize("menu.newGame"), "New Game");
}

TEST_F(I18NManagerEngineTest, StoredLanguageWinsOverTheDevice) {
    settings->SetLanguage("Japanese");
    StartWithDevice("de_DE.UTF-8");
    EXPECT_EQ(i18n->GetLanguage(), "Japanese");
    // The language is reported even though it was already the stored one.
    EXPECT_EQ(chosen, std::vector<std::string>{"Japanese"});
    EXPECT_EQ(i18n->Localize("M3"), "3月");
}

TEST_F(I18NManagerEngineTest, DamagedStoredLanguageIsChosenAgainAndOverwritten) {
    settings->SetLanguage("Klingon");
    StartWithDevice("pt_BR.UTF-8");
    EXPECT_EQ(i18n->GetLanguage(), "Portuguese");
    // The unusable name is replaced in the settings, so the next start finds a valid one.
    EXPECT_EQ(settings->Language(), "Portuguese");
}

TEST_F(I18NManagerEngineTest, MissingSheetLeavesKeysButStillChoosesTheLanguage) {
    // The first engine is gone before the second one is built on the same data folder.
    engine.reset();
    engine::EngineConfig config;
    config.resourcesDir = emptyResources.path.string();
    config.dataDir = dataDir.path.string();
    engine = std::make_unique<engine::Engine>(config);
    // Fetched from the new engine. The settings pointer still dates from the first one, so this
    // test doesn't use it.
    i18n = I18NManager::Instance();
    ASSERT_NE(i18n, nullptr);
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    // Init accepts an empty callback; the choice is then simply not reported.
    i18n->Init("", nullptr);
    EXPECT_EQ(i18n->GetLanguage(), "French");
    // Without a sheet a lookup returns its own key, so the language is set but the texts stay
    // untranslated.
    EXPECT_EQ(i18n->Localize("menu.newGame"), "menu.newGame");
}

// ---- lookups and language changes ----

TEST_F(I18NManagerEngineTest, TheSheetHasAColumnForEverySupportedLanguage) {
    // Before Init no language is chosen.
    EXPECT_EQ(i18n->GetLanguage(), "");
    EXPECT_EQ(i18n->GetLanguageCode(), "");
    // No chosen language gives no value at all, while asking for an unknown name, as with Klingon
    // in the next test, gives an empty text.
    EXPECT_EQ(i18n->GetSuportLanguageDesc(), std::nullopt);
    StartWithDevice("en_US.UTF-8");
    std::vector<std::string> codes;
    for (const auto& entry : I18NManager::LANGUAGES) codes.emplace_back(entry.code);
    // The columns must match LANGUAGES in content and in order, so a new language needs its place
    // in both.
    EXPECT_EQ(i18n->Table().Languages(), codes);
    EXPECT_EQ(i18n->GetSuportLanguages(),
              (std::vector<std::string>{"English", "ChineseSimplified", "ChineseTraditional", "French",
                                        "German", "Korean", "Portuguese", "Russian", "Spanish", "Japanese",
                                        "Indonesian", "Filipino", "Malay"}));
}

TEST_F(I18NManagerEngineTest, EachLanguageShowsItsOwnNameAndItsOwnTexts) {
    StartWithDevice("en_US.UTF-8");
    struct Case {
        const char* language;
        const char* code;
        const char* shown;
        const char* newGame;
    };
    const std::vector<Case> cases = {
        {"English", "en", "English", "New Game"},
        {"ChineseSimplified", "zh-Hans", "简体中文", "新游戏"},
        {"ChineseTraditional", "zh-Hant", "繁體中文", "新遊戲"},
        {"French", "fr", "Français", "Nouvelle partie"},
        {"German", "de", "Deutsch", "Neues Spiel"},
        {"Korean", "ko", "한국어", "새 게임"},
        {"Portuguese", "pt", "Português", "Novo jogo"},
        {"Russian", "ru", "русский", "Новая игра"},
        {"Spanish", "es", "Español", "Nueva partida"},
        {"Japanese", "ja", "日本語", "新しいゲーム"},
        {"Indonesian", "id", "Indonesia", "Permainan Baru"},
        {"Filipino", "fil", "Filipino", "Bagong Laro"},
        {"Malay", "ms", "Bahasa Melayu", "Permainan Baharu"},
    };
    for (const auto& c : cases) {
        // Asked by name before the switch, so the answer comes while the previous language is
        // still current.
        EXPECT_EQ(i18n->GetSuportLanguageDesc(c.language), c.shown);
        ASSERT_TRUE(i18n->SetLanguage(c.language));
        EXPECT_EQ(i18n->GetLanguage(), c.language);
        EXPECT_EQ(i18n->GetLanguageCode(), c.code);
        EXPECT_EQ(i18n->GetSuportLanguageDesc(), c.shown);
        EXPECT_EQ(i18n->Localize("menu.newGame"), c.newGame) << c.language;
    }
    EXPECT_EQ(i18n->GetSuportLanguageDesc("Klingon"), "");
}

TEST_F(I18NManagerEngineTest, FormatsPlaceholdersInTheLanguagesWordOrder) {
    StartWithDevice("en_US.UTF-8");
    // The month is looked up first and passed in as an argument, so both lookups use the current
    // language.
    EXPECT_EQ(i18n->Localize("daily.monthYear", i18n->Localize("M3"), 2025), "March 2025");
    i18n->SetLanguage("ChineseSimplified");
    // The arguments keep their order in the call; the text of each language decides where they go,
    // here with the year first.
    EXPECT_EQ(i18n->Localize("daily.monthYear", i18n->Localize("M3"), 2025), "2025年3月");
    i18n->SetLanguage("Spanish");
    EXPECT_EQ(i18n->Localize("daily.monthYear", i18n->Localize("M3"), 2025), "Marzo de 2025");
    EXPECT_EQ(i18n->Localize("reward.magicCount", 2), "Varita mágica x2");
}

TEST_F(I18NManagerEngineTest, RefusedLanguageChangesNothing) {
    StartWithDevice("de_DE.UTF-8");
    // Forgets the report from Init, so an empty list afterwards means that the refused names were
    // not reported.
    chosen.clear();
    EXPECT_FALSE(i18n->SetLanguage("Klingon"));
    EXPECT_FALSE(i18n->SetLanguage(""));
    EXPECT_EQ(i18n->GetLanguage(), "German");
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(settings->Language(), "German");
}

TEST_F(I18NManagerEngineTest, ListenersSeeTheNewTextsAfterALanguageChange) {
    StartWithDevice("en_US.UTF-8");
    std::vector<std::string> captions;
    // Looks up the text inside the listener, which proves that the new language is already in
    // force when listeners are called.
    const int id = i18n->HandleLocalizationChanged([&] { captions.push_back(i18n->Localize("menu.score")); });
    i18n->SetLanguage("French");
    i18n->SetLanguage("Russian");
    i18n->RemoveLocalizationChanged(id);
    i18n->SetLanguage("German");
    // Score is the French caption here. The change to German comes after the removal and adds
    // nothing.
    EXPECT_EQ(captions, (std::vector<std::string>{"Score", "Очки"}));
    // Each set is reported to the settings, a repeated one too.
    i18n->SetLanguage("German");
    EXPECT_EQ(chosen, (std::vector<std::string>{"English", "French", "Russian", "German", "German"}));
}

}  // namespace
}  // namespace brimlow
