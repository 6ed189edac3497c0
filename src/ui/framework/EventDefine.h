// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace Velquor {

struct EventDefine {
    // What a framework debug line is about.
    enum class DebugType { DATA_ACCESS = 0, DATA_INFO = 1, DATA_ERROR = 2, GAMEPLAY_INFO = 3, STAT_INFO = 4 };

    // The enumerator's name, e.g. "DATA_ERROR"; "UNKNOWN" for a value outside the list.
    static std::string_view Name(DebugType type);
};

}  // namespace Velquor
