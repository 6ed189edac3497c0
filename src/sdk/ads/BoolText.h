// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace QX {

// How the SDK's log lines write a flag.
constexpr std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace QX
