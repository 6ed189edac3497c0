// SPDX-License-Identifier: MIT
#pragma once

// Shared fixture of the player-data tests: a headless engine on a private data folder, a pinned
// clock and time zone, a recorder of posted game messages, and a "restart" that starts every manager
// afresh on the same store.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataClock.h"
#include "engine/Engine.h"
#include "engine/MessageDispatcher.h"
#include "engine/PrefStore.h"
#include "support/TempDir.h"

namespace datatest {

// Central Europe with summer time, spelled as a POSIX rule so no zone database is needed.
inline constexpr const char* TZ_BERLIN = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr const char* TZ_NEW_YORK = "EST5EDT,M3.2.0,M11.1.0";

inline void SetTimeZone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
}

// Unix time of a local wall-clock time in the current time zone.
inline std::time_t LocalTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

struct TempFolder : testsupport::TempDir {
    TempFolder() : TempDir("data-test") {}
};

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldTz = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
        SetTimeZone(TZ_BERLIN);
        now = LocalTime(2024, 7, 5, 12, 0, 0);
        brimlow::DataClock::Set([this] { return now; });
        StartEngine();
    }

    void TearDown() override {
        engine.reset();
        brimlow::DataClock::Set(nullptr);
        if (oldTz) {
            ::setenv("TZ", oldTz->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    // A new launch on the same data folder: every manager is created again and reads the store.
    // Only what was flushed survives, as when the process is killed.
    void Restart() {
        engine.reset();
        StartEngine();
    }

    engine::PrefStore& Prefs() { return engine->GetPrefs(); }

    // Records, in order, every post of the given message names.
    void Record(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) {
            engine->GetMessages().AddListener(name,
                                              [this](const engine::Message& m) { posted.push_back(m.name); });
        }
    }

    std::time_t now = 0;
    TempFolder folder;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> posted;

private:
    void StartEngine() {
        engine::EngineConfig config;
        config.backend = engine::BackendType::Headless;
        config.dataDir = folder.path.string();
        engine = std::make_unique<engine::Engine>(config);
        posted.clear();
    }

    std::optional<std::string> oldTz;
};

}  // namespace datatest
