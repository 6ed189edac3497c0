// SPDX-License-Identifier: MIT
#pragma once
// Sections: the supported languages | choosing the language | lookups | language changes

#include <fmt/format.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/core/Singleton.h"
#include "data/LocalizationTable.h"

namespace brimlow {

// Chooses the interface language and turns text keys into texts of that language. Languages
// are named as the settings store them ("German"); the sheet's columns use language codes
// ("de"), the same codes the platform reports for the device.
class I18NManager : public QX::Singleton<I18NManager> {
public:
    struct Language {
        std::string_view name;   // as stored in the settings
        std::string_view code;   // column of the sheet, as the platform reports it
        std::string_view shown;  // in the language list, in the language itself
    };
    static constexpr std::array<Language, 13> LANGUAGES = {{
        {"English", "en", "English"},
        {"ChineseSimplified", "zh-Hans", "简体中文"},
        {"ChineseTraditional", "zh-Hant", "繁體中文"},
        {"French", "fr", "Français"},
        {"German", "de", "Deutsch"},
        {"Korean", "ko", "한국어"},
        {"Portuguese", "pt", "Português"},
        {"Russian", "ru", "русский"},
        {"Spanish", "es", "Español"},
        {"Japanese", "ja", "日本語"},
        {"Indonesian", "id", "Indonesia"},
        {"Filipino", "fil", "Filipino"},
        {"Malay", "ms", "Bahasa Melayu"},
    }};
    static constexpr std::string_view DEFAULT_LANGUAGE = "English";
    static constexpr std::string_view SHEET_RESOURCE = "Localization";

    using LanguageCallback = std::function<void(const std::string& language)>;

    // The supported languages, in list order.
    std::vector<std::string> suportLanguages;
    // Language -> the name shown in the language list.
    static const std::map<std::string, std::string, std::less<>> suportLanguageDict;
    // Called with the language whenever one is set.
    LanguageCallback setLanguageCallback;

    I18NManager();

    // ---- choosing the language ----

    // Keeps the callback, reads the sheet "Localization" from the engine's resources and sets
    // the language: the stored setting when it names a supported language, else the device's
    // language when supported, else English. A stored name that is not supported (damaged or
    // from another version) counts as no setting.
    void Init(std::string_view settingLanguage, LanguageCallback callback);
    // The rule above, for a device language as the platform reports it ("de", "zh-Hant").
    static std::string ChooseLanguage(std::string_view settingLanguage, std::string_view deviceLanguage);
    // The supported language of a device language code or platform language name, if any.
    static std::optional<std::string_view> LanguageOfDevice(std::string_view deviceLanguage);
    static const Language* Find(std::string_view name);

    // Replaces the sheet (Init reads it from the resources); false when it cannot be read.
    bool LoadSheet(std::string_view csv);

    // Refuses (false, nothing changes) a language that is not supported. Otherwise switches the
    // texts, then calls the callback with the language.
    bool SetLanguage(std::string_view language);
    // Empty before the first SetLanguage.
    const std::string& GetLanguage() const { return language; }
    // The current language's code ("ja"), which also picks the font of a text; empty before
    // the first SetLanguage.
    std::string_view GetLanguageCode() const;
    const std::vector<std::string>& GetSuportLanguages() const { return suportLanguages; }
    // The shown name of a supported language; empty for any other text.
    std::string GetSuportLanguageDesc(std::string_view key) const;
    // The shown name of the current language; none before a language is set.
    std::optional<std::string> GetSuportLanguageDesc() const;

    // ---- lookups ----

    // The text of `key` in the current language (English when that cell is empty, the key
    // itself when the sheet has no such key).
    std::string Localize(std::string_view key) const;
    // The text used as a format: "{0}", "{1}" ... take the arguments in order.
    template <class... Args>
    requires(sizeof...(Args) > 0) std::string Localize(std::string_view key, const Args&... args)
    const { return LocalizeWith(key, {ToText(args)...}); }
    std::string LocalizeWith(std::string_view key, const std::vector<std::string>& args) const;

    // ---- language changes ----

    // `action` runs after every change of the language's texts; returns an id for removal.
    // A component that subscribes removes its action when destroyed.
    int HandleLocalizationChanged(std::function<void()> action);
    void RemoveLocalizationChanged(int id);

    const LocalizationTable& Table() const { return table; }

private:
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            return fmt::format("{}", value);
        }
    }

    LocalizationTable table;
    std::string language;
};

}  // namespace brimlow
