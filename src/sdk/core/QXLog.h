// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>

namespace QX {

// The SDK's levelled log: "yyyy-MM-dd HH:mm:ss <tag> <text>" in local time, written to the
// engine log when the level's bit is set in the mask.
class QXLog {
public:
    static constexpr std::string_view TAG = "[QX]";
    static constexpr std::string_view TAG_INTEGRATION = "[QX.Integration]";
    static constexpr int Enable_None = 0;
    static constexpr int Enable_Debug = 1;
    static constexpr int Enable_Info = 2;
    static constexpr int Enable_Warning = 4;
    static constexpr int Enable_Error = 8;
    static constexpr int Enable_All = Enable_Debug | Enable_Info | Enable_Warning | Enable_Error;

    static void Debug(std::string_view text) { Debug(TAG, text); }
    static void Debug(std::string_view module, std::string_view text);
    static void Info(std::string_view text) { Info(TAG, text); }
    static void Info(std::string_view module, std::string_view text);
    static void IntegrationLog(std::string_view text) { Info(TAG_INTEGRATION, text); }
    static void Warning(std::string_view text) { Warning(TAG, text); }
    static void Warning(std::string_view module, std::string_view text);
    static void Error(std::string_view text) { Error(TAG, text); }
    static void Error(std::string_view module, std::string_view text);

    // True when every bit of permission is set in the mask (so 0 is always allowed).
    static bool IsAllow(int permission);
    // Sets the mask, switches the engine log off for Enable_None (and back on at the next other
    // mask, when it was this that switched it off), and prints the level states.
    static void SetLogType(int logType);
    static int Flag();

    static std::string Format(std::string_view tag, std::string_view text);
    static std::string Format(std::string_view tag, std::string_view text,
                              std::chrono::system_clock::time_point when);

private:
    static std::atomic<int> flag;
};

}  // namespace QX
