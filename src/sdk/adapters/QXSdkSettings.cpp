// SPDX-License-Identifier: MIT
#include "sdk/adapters/QXSdkSettings.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "sdk/ads/BoolText.h"
#include "sdk/core/QXLog.h"

namespace QX {

namespace {

using Json = nlohmann::json;

// A member of the wrong type refuses the whole file: a half-read settings file would switch
// the log or the configuration source in ways nobody chose.
bool ReadBool(const Json& json, const char* key, bool& out, std::string& error) {
    const auto it = json.find(key);
    // An absent member is no error: `out` keeps the value it came with, and true lets the chain in
    // Parse continue.
    if (it == json.end()) return true;
    if (!it->is_boolean()) {
        error = fmt::format("\"{}\" must be true or false", key);
        return false;
    }
    // Written only after the type check, since get would throw on a mismatched type.
    out = it->get<bool>();
    return true;
}

bool ReadString(const Json& json, const char* key, std::string& out, std::string& error) {
    const auto it = json.find(key);
    if (it == json.end()) return true;
    // A JSON null counts as a wrong type and is refused, while an empty string is accepted.
    if (!it->is_string()) {
        error = fmt::format("\"{}\" must be a string", key);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadMode(const Json& json, RemoteMode& out, std::string& error) {
    const auto it = json.find("remoteConfigMode");
    if (it == json.end()) return true;
    for (RemoteMode mode :
         {RemoteMode::Undefine, RemoteMode::Local, RemoteMode::EngineSettings, RemoteMode::Cloud}) {
        // The type is tested before each get, so a value of another type simply matches no mode
        // and ends in the error below.
        const bool named = it->is_string() && it->get<std::string>() == ToString(mode);
        // Compared as long long so that a huge number is not cut down to a valid mode: 4294967297
        // would become 1 in 32 bits. A value such as 2.0 is not an integer here and is refused.
        const bool numbered = it->is_number_integer() && it->get<long long>() == static_cast<int>(mode);
        if (named || numbered) {
            out = mode;
            return true;
        }
    }
    error = "\"remoteConfigMode\" must be Undefine, Local, EngineSettings or Cloud";
    return false;
}

}  // namespace

std::optional<QXSdkSettings> QXSdkSettings::Parse(std::string_view text, std::string& error) {
    // The false argument turns exceptions off; malformed text gives a discarded value instead.
    const Json json = Json::parse(text, nullptr, false);
    // Valid JSON that is not an object must be refused as well: find on an array or number reports
    // every member as absent, which would pass as a file full of defaults.
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    QXSdkSettings s;
    // The chain stops at the first refusal, so `error` describes the first bad member in this
    // order, not in the file's order.
    const bool ok = ReadString(json, "adTestDevice", s.adTestDevice, error) &&
                    ReadBool(json, "isInfoLogEnable", s.isInfoLogEnable, error) &&
                    ReadBool(json, "isDebugLogEnable", s.isDebugLogEnable, error) &&
                    ReadBool(json, "isWarringLogEnable", s.isWarringLogEnable, error) &&
                    ReadBool(json, "isExceptionLogEnable", s.isExceptionLogEnable, error) &&
                    ReadBool(json, "isLogEnable", s.isLogEnable, error) &&
                    ReadMode(json, s.remoteConfigMode, error) &&
                    ReadBool(json, "isAdmobOpenbidding", s.isAdmobOpenbidding, error) &&
                    ReadBool(json, "isForceAdLocalConfig", s.isForceAdLocalConfig, error) &&
                    ReadString(json, "umengAppKey", s.umengAppKey, error) &&
                    ReadString(json, "umengChannel", s.umengChannel, error);
    // The members read before the failure are dropped along with `s`.
    if (!ok) return std::nullopt;
    return s;
}

std::optional<QXSdkSettings> QXSdkSettings::Load(engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText(RESOURCE);
    // Filled in beforehand for the case where there is no text; when Parse refuses the text it
    // replaces this with its own reason.
    std::string error = "no resource " + std::string(RESOURCE);
    std::optional<QXSdkSettings> settings;
    if (text) settings = Parse(*text, error);
    if (!settings) engine::Log::Error("Error getting Settings: " + error);
    return settings;
}

int QXSdkSettings::LogMask() const {
    // Each switch adds its own bit, so with only the debug switch off the mask holds info, warning
    // and error. `isLogEnable` plays no part here.
    int mask = QXLog::Enable_None;
    if (isDebugLogEnable) mask |= QXLog::Enable_Debug;
    if (isInfoLogEnable) mask |= QXLog::Enable_Info;
    if (isWarringLogEnable) mask |= QXLog::Enable_Warning;
    if (isExceptionLogEnable) mask |= QXLog::Enable_Error;
    return mask;
}

void QXSdkSettings::LogInfo() const {
    // Only the level switches, the mode and the bidding flag are written; the test device and the
    // umeng values are left out of the log.
    QXLog::Debug(fmt::format(
        "Setting, isDebugLogEnable : {} , isInfoLogEnable : {} , isWarringLogEnable : {} , "
        "isExceptionLogEnable : {} "
        ", remoteConfigMode : {} , isAdmobOpenbidding : {}",
        BoolText(isDebugLogEnable), BoolText(isInfoLogEnable), BoolText(isWarringLogEnable),
        BoolText(isExceptionLogEnable), ToString(remoteConfigMode), BoolText(isAdmobOpenbidding)));
}

}  // namespace QX
