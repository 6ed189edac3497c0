// SPDX-License-Identifier: MIT
#include "sdk/core/QXLog.h"

#include <fmt/format.h>

#include <ctime>

#include "engine/Log.h"

namespace QX {

// Stamps log lines with the local time and passes them to the engine log when their level's bit is
// set in this mask. The level methods test IsAllow before Format, so a masked message is never
// formatted here. SetLogType changes the mask and can switch the whole engine log off and on. The
// mask is atomic, so threads may log while another changes it.
std::atomic<int> QXLog::flag{QXLog::Enable_All};

namespace {

std::string LocalStamp(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // Fills the caller's own struct, so threads do not share a result buffer as they could with
    // localtime.
    localtime_r(&t, &local);
    char buffer[32];
    // The format ends in a space that separates the stamp from the tag. A four-digit year gives 20
    // characters, well within the buffer.
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S ", &local);
    return std::string(buffer, n);
}

}  // namespace

std::string QXLog::Format(std::string_view tag, std::string_view text) {
    return Format(tag, text, std::chrono::system_clock::now());
}

std::string QXLog::Format(std::string_view tag, std::string_view text,
                          std::chrono::system_clock::time_point when) {
    std::string line = LocalStamp(when);
    line.append(tag);
    line.push_back(' ');
    line.append(text);
    return line;
}

bool QXLog::IsAllow(int permission) {
    // Comparing with permission demands all its bits: with a mask of 6, asking for 2 passes, but
    // asking for 3 leaves 2 and fails.
    return (flag.load() & permission) == permission;
}

int QXLog::Flag() {
    return flag.load();
}

void QXLog::Debug(std::string_view module, std::string_view text) {
    if (IsAllow(Enable_Debug)) engine::Log::Debug(Format(module, text));
}

void QXLog::Info(std::string_view module, std::string_view text) {
    if (IsAllow(Enable_Info)) engine::Log::Info(Format(module, text));
}

void QXLog::Warning(std::string_view module, std::string_view text) {
    if (IsAllow(Enable_Warning)) engine::Log::Warning(Format(module, text));
}

void QXLog::Error(std::string_view module, std::string_view text) {
    if (IsAllow(Enable_Error)) engine::Log::Error(Format(module, text));
}

void QXLog::SetLogType(int logType) {
    flag.store(logType);
    // Only what it switched off is switched back on: a log the program turned off (the driver
    // without --log) stays off.
    static std::atomic<bool> switchedOff{false};
    if (logType == Enable_None) {
        // Must be read before the log is disabled. A second Enable_None finds the log already off
        // and keeps the flag from the first.
        if (engine::Log::IsEnabled()) switchedOff = true;
        engine::Log::SetEnabled(false);
    } else if (switchedOff.exchange(false)) {
        // The exchange has cleared the flag, so later masks do not turn on a log that the program
        // has since switched off itself.
        engine::Log::SetEnabled(true);
    }
    // The lines below bypass the mask: with a mask of 4 all four are still passed on, and only
    // Enable_Warning says True.
    const auto state = [](int level) { return IsAllow(level) ? "True" : "False"; };
    engine::Log::Info(fmt::format("IsAllow Enable_Debug{}", state(Enable_Debug)));
    engine::Log::Info(fmt::format("IsAllow Enable_Info{}", state(Enable_Info)));
    engine::Log::Info(fmt::format("IsAllow Enable_Warning{}", state(Enable_Warning)));
    engine::Log::Info(fmt::format("IsAllow Enable_Error{}", state(Enable_Error)));
}

}  // namespace QX
