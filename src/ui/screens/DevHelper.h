// SPDX-License-Identifier: MIT
#pragma once

namespace brimlow {

// Developer switches, set only from the developer panel.
struct DevHelper {
    static inline bool forceWin = false;
};

}  // namespace brimlow
