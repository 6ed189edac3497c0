// SPDX-License-Identifier: MIT
#pragma once

#include "sdk/core/Singleton.h"

namespace QX {

class QXView;

// The SDK dialog shown last; a floating dialog opened over it registers with it.
class CurrentTopDialog : public Singleton<CurrentTopDialog> {
public:
    QXView* mCurrentTopDialog = nullptr;

    // The instance when one exists, without making one (a dialog going at teardown).
    static CurrentTopDialog* Existing() { return live; }

    void Awake() override { live = this; }
    ~CurrentTopDialog() override {
        if (live == this) live = nullptr;
    }

private:
    static inline CurrentTopDialog* live = nullptr;
};

}  // namespace QX
