// SPDX-License-Identifier: MIT
#include "ui/framework/Utils.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace Velquor {

// Turns a debug category and a message into one tagged line and writes it to the engine's log at
// information level, errors included.
std::string_view EventDefine::Name(DebugType type) {
    switch (type) {
        case DebugType::DATA_ACCESS:
            return "DATA_ACCESS";
        case DebugType::DATA_INFO:
            return "DATA_INFO";
        case DebugType::DATA_ERROR:
            return "DATA_ERROR";
        case DebugType::GAMEPLAY_INFO:
            return "GAMEPLAY_INFO";
        case DebugType::STAT_INFO:
            return "STAT_INFO";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "UNKNOWN";
}

std::string Utils::DebugLine(EventDefine::DebugType type, std::string_view info) {
    // Braces inside info are printed as they are, since only the format string is parsed.
    return fmt::format(fmt::runtime(DEBUG_LOG_FORMAT), EventDefine::Name(type), info);
}

void Utils::DebugLog(EventDefine::DebugType type, std::string_view info) {
    engine::Log::Info(DebugLine(type, info));
}

}  // namespace Velquor
