// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "ui/framework/EventDefine.h"

namespace Velquor {

class Utils {
public:
    static constexpr std::string_view DEBUG_LOG_FORMAT = "[Velquor] [debug:{0}] {1}";

    // One information line in the engine's log: "[Velquor] [debug:DATA_ERROR] <info>".
    static void DebugLog(EventDefine::DebugType type, std::string_view info);
    static std::string DebugLine(EventDefine::DebugType type, std::string_view info);
};

}  // namespace Velquor
