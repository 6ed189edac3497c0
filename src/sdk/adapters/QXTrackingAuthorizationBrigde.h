// SPDX-License-Identifier: MIT
#pragma once

#include "sdk/core/Callback.h"

namespace QX {

// Holds the handler of the platform's tracking-authorization prompt. The desktop, like Android,
// has no such prompt: the request is only kept, and nothing answers it.
class QXTrackingAuthorizationBrigde {
public:
    // The pending handler; the int is the authorization status the platform reports.
    static inline Callback<int> OnReqIDFACallback;

    static void ReqIDFA(Callback<int> callback) { OnReqIDFACallback = std::move(callback); }
    // The platform's answer: the pending handler gets the status, once.
    static void Answer(int status) {
        const Callback<int> pending = std::move(OnReqIDFACallback);
        OnReqIDFACallback.Clear();
        if (pending) pending(status);
    }
};

}  // namespace QX
