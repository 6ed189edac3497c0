// SPDX-License-Identifier: MIT
#pragma once

#include "sdk/core/Singleton.h"

namespace QX {

// The age the player entered at the age gate (0: not asked yet) and whether ads must be
// child-directed.
class AgeGateController : public Singleton<AgeGateController> {
public:
    static constexpr const char* Prefs_AgeGate_Age = "Prefs_AgeGate_Age";

    int GetUserAge() const;
    // Stored and flushed at once.
    void SetUserAge(int age);
    // The gate still has to be shown.
    bool AgeGateOn() const { return GetUserAge() == 0; }
    // An age was entered and it is below the configured child age.
    bool IsADForChild() const;
};

}  // namespace QX
