// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Process-wide log. Lines go to stderr unless a sink is set; safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // false silences every level, sink included.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Lines below this level are dropped (default Debug: everything passes).
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();

    // Receives every line instead of stderr; nullptr restores stderr. Calls are serialised,
    // so a sink needs no lock of its own. A line the sink logs itself goes to stderr.
    static void SetSink(Sink sink);

    static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
