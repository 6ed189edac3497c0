// SPDX-License-Identifier: MIT
#include "sdk/core/QXPrefs.h"

#include <fmt/format.h>

#include "sdk/core/QXLog.h"
#include "engine/Engine.h"
#include "engine/PrefStore.h"

namespace QX {

// Gives typed access to the current engine's preference store. Store looks the engine up anew on
// each call, so no pointer is kept that could outlive its engine. Bools travel through the int
// methods and JSON records through the string ones. The SaveInt, SaveBool and SaveString forms set
// the value and then call Save.
engine::PrefStore* QXPrefs::Store() {
    engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) return nullptr;
    return &current->GetPrefs();
}

int QXPrefs::GetInt(std::string_view key, int defaultValue) {
    const engine::PrefStore* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void QXPrefs::SetInt(std::string_view key, int value) {
    if (engine::PrefStore* store = Store()) {
        store->SetInt(key, value);
    } else {
        QXLog::Warning(fmt::format("QXPrefs: no store, {} not written", key));
    }
}

void QXPrefs::SaveInt(std::string_view key, int value) {
    SetInt(key, value);
    // The result is dropped here; a caller that must know whether the flush worked calls SetInt
    // and Save itself.
    Save();
}

bool QXPrefs::GetBool(std::string_view key, bool defaultValue) {
    // A stored 2 reads as false even when the default is true, because the default only stands in
    // for a missing value.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void QXPrefs::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void QXPrefs::SaveBool(std::string_view key, bool value) {
    SetBool(key, value);
    Save();
}

std::string QXPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const engine::PrefStore* store = Store();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void QXPrefs::SetString(std::string_view key, std::string_view value) {
    if (engine::PrefStore* store = Store()) {
        store->SetString(key, value);
    } else {
        QXLog::Warning(fmt::format("QXPrefs: no store, {} not written", key));
    }
}

void QXPrefs::SaveString(std::string_view key, std::string_view value) {
    SetString(key, value);
    Save();
}

bool QXPrefs::HasKey(std::string_view key) {
    const engine::PrefStore* store = Store();
    return store && store->HasKey(key);
}

void QXPrefs::DeleteKey(std::string_view key) {
    // Without an engine this does nothing and, unlike the setters, logs no warning. It does not
    // flush either; that takes a Save.
    if (engine::PrefStore* store = Store()) store->DeleteKey(key);
}

bool QXPrefs::Save() {
    engine::PrefStore* store = Store();
    return store && store->Save();
}

bool QXPrefs::Write() {
    engine::PrefStore* store = Store();
    return store && store->Save(engine::PrefStore::Lasting::ThroughKill);
}

bool QXPrefs::StoreJson(std::string_view name, const std::string& text) {
    QXLog::Debug(fmt::format("Save name: {} , value : {}", name, text));
    // Empty text can only mean failure, since valid JSON has at least one character: even an empty
    // string is written as two quotes. Returning before SetString keeps the old value.
    if (text.empty()) {
        QXLog::Warning(fmt::format("Save name: {} , ToJson error!", name));
        return false;
    }
    // Without a store this only warns, and the Save after it then returns false.
    SetString(name, text);
    return Save();
}

void QXPrefs::LogBadJson(std::string_view name, std::string_view error) {
    // The stored text is left alone, so later loads fail the same way until the name is written
    // again or deleted.
    QXLog::Warning(fmt::format("Load name: {} , FromJson error: {}", name, error));
}

}  // namespace QX
