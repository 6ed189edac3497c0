// SPDX-License-Identifier: MIT
#include "sdk/ads/AgeGateController.h"

#include "sdk/core/AdConfig.h"
#include "sdk/core/QXPrefs.h"

namespace QX {

// Keeps the player's age in QXPrefs and compares it with the configured child age.
int AgeGateController::GetUserAge() const {
    return QXPrefs::GetInt(Prefs_AgeGate_Age, 0);
}

void AgeGateController::SetUserAge(int age) {
    QXPrefs::SaveInt(Prefs_AgeGate_Age, age);
}

bool AgeGateController::IsADForChild() const {
    const int age = GetUserAge();
    const AdConfig* config = AdConfig::Instance();
    const int childAge = config != nullptr ? config->forChildAge : 18;
    // With the limit at 18, an age of 17 counts as a child, while 18 and 0 do not.
    return age != 0 && age < childAge;
}

}  // namespace QX
