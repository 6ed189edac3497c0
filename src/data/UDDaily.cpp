// SPDX-License-Identifier: MIT
#include "data/UDDaily.h"

#include <fmt/format.h>

namespace brimlow {

// Formats the members as one line of JSON text; the doubled braces are fmt's escape for literal
// ones.
std::string UDDaily::ToString() const {
    return fmt::format("{{\"showMedalAnim\":{},\"showMedalIndex\":{},\"showCrownAnim\":{},\"date\":{}}}",
                       showMedalAnim, showMedalIndex, showCrownAnim, static_cast<long long>(date));
}

}  // namespace brimlow
