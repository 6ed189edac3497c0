// SPDX-License-Identifier: MIT
#include "sdk/adapters/MediationSdk.h"

namespace QX {

// Maps each consent dialog state to fixed text that outlives the call.
std::string_view ToString(MediationConsentDialogState state) {
    switch (state) {
        case MediationConsentDialogState::Unknown:
            return "Unknown";
        case MediationConsentDialogState::Applies:
            return "Applies";
        case MediationConsentDialogState::DoesNotApply:
            return "DoesNotApply";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Unknown";
}

}  // namespace QX
