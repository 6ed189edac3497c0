// SPDX-License-Identifier: MIT
#include "sdk/core/RemoteConfigProvider.h"

namespace QX {

// Gives each remote mode its fixed name as a view of a string literal; a value outside the
// enumeration also reads "Undefine".
std::string_view ToString(RemoteMode mode) {
    switch (mode) {
        case RemoteMode::Undefine:
            return "Undefine";
        case RemoteMode::Local:
            return "Local";
        case RemoteMode::EngineSettings:
            return "EngineSettings";
        case RemoteMode::Cloud:
            return "Cloud";
    }
    return "Undefine";
}

}  // namespace QX
