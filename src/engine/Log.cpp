// SPDX-License-Identifier: MIT
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

std::atomic<bool> gEnabled{true};
std::atomic<int> gMinLevel{static_cast<int>(LogLevel::Debug)};

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

// Set while this thread is inside the sink, so a sink that logs cannot deadlock.
thread_local bool tInSink = false;

void WriteStderr(LogLevel level, std::string_view message) {
    std::string line;
    line.reserve(message.size() + 12);
    line.append("[").append(Log::LevelName(level)).append("] ").append(message).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (!gEnabled.load(std::memory_order_relaxed) ||
        static_cast<int>(level) < gMinLevel.load(std::memory_order_relaxed)) {
        return;
    }
    if (tInSink) {
        WriteStderr(level, message);
        return;
    }
    std::lock_guard lock(SinkMutex());
    Sink& sink = CurrentSink();
    if (sink) {
        // Reset on the way out even when the sink throws, or this thread could never set a
        // sink again.
        struct InSink {
            InSink() { tInSink = true; }
            ~InSink() { tInSink = false; }
        } inSink;
        sink(level, message);
    } else {
        WriteStderr(level, message);
    }
}

void Log::SetEnabled(bool enabled) {
    gEnabled.store(enabled);
}
bool Log::IsEnabled() {
    return gEnabled.load();
}

void Log::SetMinLevel(LogLevel level) {
    gMinLevel.store(static_cast<int>(level));
}
LogLevel Log::MinLevel() {
    return static_cast<LogLevel>(gMinLevel.load());
}

void Log::SetSink(Sink sink) {
    if (tInSink) {
        // Replacing the sink from inside itself would destroy the running function.
        WriteStderr(LogLevel::Error, "Log::SetSink called from inside the sink; ignored");
        return;
    }
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace engine
