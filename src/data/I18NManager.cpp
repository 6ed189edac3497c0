// SPDX-License-Identifier: MIT
#include "data/I18NManager.h"

#include <algorithm>
#include <cctype>

#include "data/LocalizationFormat.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Resources.h"

namespace brimlow {

namespace {

// Picks the interface language and answers text lookups in it. Init loads the sheet into the
// table, lets ChooseLanguage weigh the stored setting against the device's language, and passes
// the winner to SetLanguage, which updates the stored name, the table and the callback in that
// order. Names, codes and shown names come from the LANGUAGES array, mostly through Find. Lookups
// go to the table; LocalizeWith then fills in the placeholders.
std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so each byte goes in as unsigned
    // char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::map<std::string, std::string, std::less<>> MakeShownNames() {
    std::map<std::string, std::string, std::less<>> names;
    for (const auto& entry : I18NManager::LANGUAGES) names.emplace(entry.name, entry.shown);
    return names;
}

}  // namespace

const std::map<std::string, std::string, std::less<>> I18NManager::suportLanguageDict = MakeShownNames();

I18NManager::I18NManager() {
    for (const auto& entry : LANGUAGES) suportLanguages.emplace_back(entry.name);
}

const I18NManager::Language* I18NManager::Find(std::string_view name) {
    const auto it =
        std::find_if(LANGUAGES.begin(), LANGUAGES.end(), [&](const Language& l) { return l.name == name; });
    // Points into the static LANGUAGES array, so the pointer and the views in the entry stay valid
    // for the whole run.
    return it == LANGUAGES.end() ? nullptr : &*it;
}

std::optional<std::string_view> I18NManager::LanguageOfDevice(std::string_view deviceLanguage) {
    // A name must match in exact case, while codes below are compared in lower case: "zh-hant"
    // finds ChineseTraditional. The whole code has to match, so "de-AT" gives none.
    if (const Language* byName = Find(deviceLanguage)) return byName->name;
    // Codes as the platform reports them, plus the older or longer forms some systems use.
    const std::string code = Lower(deviceLanguage);
    for (const auto& entry : LANGUAGES) {
        if (code == Lower(entry.code)) return entry.name;
    }
    if (code == "zh") return "ChineseSimplified";
    if (code == "in") return "Indonesian";
    if (code == "tl") return "Filipino";
    return std::nullopt;
}

std::string I18NManager::ChooseLanguage(std::string_view settingLanguage, std::string_view deviceLanguage) {
    if (!settingLanguage.empty()) {
        if (Find(settingLanguage) != nullptr) return std::string(settingLanguage);
        engine::Log::Warning(fmt::format("i18n: stored language \"{}\" is not supported; choosing again",
                                         settingLanguage.substr(0, 64)));
    }
    if (auto device = LanguageOfDevice(deviceLanguage)) return std::string(*device);
    return std::string(DEFAULT_LANGUAGE);
}

bool I18NManager::LoadSheet(std::string_view csv) {
    const bool loaded = table.LoadFromText(csv);
    // Selects the current language's column again whether or not the load succeeded. Before the
    // first SetLanguage, Find gives null and this is skipped. The language callback is not called.
    if (const Language* current = Find(language)) table.SetLanguage(current->code);
    return loaded;
}

void I18NManager::Init(std::string_view settingLanguage, LanguageCallback callback) {
    // Stored first because the SetLanguage call at the end already reports through it.
    setLanguageCallback = std::move(callback);
    std::string deviceLanguage;
    if (engine::Engine* engine = engine::Engine::Current()) {
        if (auto sheet = engine->GetResources().LoadText(std::string(SHEET_RESOURCE))) {
            LoadSheet(*sheet);
        } else {
            engine::Log::Warning("i18n: the sheet \"Localization\" is missing; texts show their keys");
        }
        deviceLanguage = engine->GetPlatform().SystemLanguage();
    }
    // Without an engine the device language is empty, which leaves a supported setting or English.
    // ChooseLanguage returns only names from LANGUAGES, so SetLanguage does not refuse the result.
    SetLanguage(ChooseLanguage(settingLanguage, deviceLanguage));
}

bool I18NManager::SetLanguage(std::string_view name) {
    const Language* entry = Find(name);
    if (entry == nullptr) {
        engine::Log::Warning(fmt::format("i18n: language \"{}\" is not supported", name.substr(0, 64)));
        return false;
    }
    // The name changes before the table and the callback run, so code reached from either already
    // gets the new language from GetLanguage. Setting the same language again still calls the
    // callback.
    language = std::string(entry->name);
    table.SetLanguage(entry->code);
    if (setLanguageCallback) setLanguageCallback(language);
    return true;
}

std::string_view I18NManager::GetLanguageCode() const {
    const Language* entry = Find(language);
    return entry == nullptr ? std::string_view() : entry->code;
}

std::string I18NManager::GetSuportLanguageDesc(std::string_view key) const {
    const Language* entry = Find(key);
    return entry == nullptr ? std::string() : std::string(entry->shown);
}

std::optional<std::string> I18NManager::GetSuportLanguageDesc() const {
    const Language* entry = Find(language);
    if (entry == nullptr) return std::nullopt;
    return std::string(entry->shown);
}

std::string I18NManager::Localize(std::string_view key) const {
    return table.Get(key);
}

std::string I18NManager::LocalizeWith(std::string_view key, const std::vector<std::string>& args) const {
    return FormatPlaceholders(table.Get(key), args);
}

int I18NManager::HandleLocalizationChanged(std::function<void()> action) {
    return table.AddLanguageChangedListener(std::move(action));
}

void I18NManager::RemoveLocalizationChanged(int id) {
    table.RemoveLanguageChangedListener(id);
}

}  // namespace brimlow
