// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class PrefStore;
}

namespace QX {

// Typed access to the preference store of the current engine. "Set" changes memory only;
// "Save" also flushes the whole store, so only saved values survive a kill. Without an
// engine, reads answer their defaults and writes are dropped (logged).
class QXPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static void SaveInt(std::string_view key, int value);

    // Stored as 1/0; true exactly when the stored integer is 1.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
    static void SaveBool(std::string_view key, bool value);

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static void SaveString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    // Flushes the store; false when there is no store or the write failed.
    static bool Save();
    // Writes the store's changes so that they outlast the game being killed, without waiting
    // for the disk (a power loss may lose them until the next Save).
    static bool Write();

    // Stores the record as JSON under `name` and flushes. A record that serialises to nothing
    // (null, or text JSON cannot hold) is refused with a warning and the old value stays.
    template <class T>
    static bool SaveJsonData(std::string_view name, const T& data) {
        std::string text;
        try {
            const JsonFor<T> json = data;
            if (!json.is_null()) text = json.dump();
        } catch (const std::exception&) {  // the JSON library's, or a record writer's own
            text.clear();
        }
        return StoreJson(name, text);
    }

    // The record stored under `name`; none when absent, empty, or not a valid record (logged).
    template <class T>
    static std::optional<T> LoadFromJson(std::string_view name) {
        const std::string text = GetString(name, "");
        if (text.empty()) return std::nullopt;
        try {
            return JsonFor<T>::parse(text).template get<T>();
        } catch (const std::exception& e) {  // the JSON library's, or a record reader's own
            LogBadJson(name, e.what());
            return std::nullopt;
        }
    }

private:
    // Records that know ordered_json keep their field order in the stored text.
    template <class T>
    using JsonFor = std::conditional_t<std::is_constructible_v<nlohmann::ordered_json, const T&>,
                                       nlohmann::ordered_json, nlohmann::json>;

    static engine::PrefStore* Store();
    static bool StoreJson(std::string_view name, const std::string& text);
    static void LogBadJson(std::string_view name, std::string_view error);
};

}  // namespace QX
