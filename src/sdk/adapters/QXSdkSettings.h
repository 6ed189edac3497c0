// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/RemoteConfigProvider.h"

namespace engine {
class Resources;
}

namespace QX {

// The SDK's build settings, read at start-up from the resource "QXSdk/Settings" (a JSON object
// with these members; a missing member keeps its default). `remoteConfigMode` is a mode name
// ("Local", "EngineSettings", "Cloud") or its number. No secret belongs here: the file ships
// with the game.
struct QXSdkSettings {
    static constexpr const char* RESOURCE = "QXSdk/Settings";

    std::string adTestDevice;
    bool isInfoLogEnable = true;
    bool isDebugLogEnable = true;
    bool isWarringLogEnable = true;
    bool isExceptionLogEnable = true;
    bool isLogEnable = true;
    RemoteMode remoteConfigMode = RemoteMode::EngineSettings;
    bool isAdmobOpenbidding = false;
    bool isForceAdLocalConfig = false;
    std::string umengAppKey;
    std::string umengChannel;

    // None when the resource is missing or not a settings object; the engine log gets
    // "Error getting Settings: " and the reason.
    static std::optional<QXSdkSettings> Load(engine::Resources& resources);
    static std::optional<QXSdkSettings> Parse(std::string_view text, std::string& error);

    // The QXLog mask the four level switches make.
    int LogMask() const;
    // The one debug line describing the settings.
    void LogInfo() const;
};

}  // namespace QX
