// SPDX-License-Identifier: MIT
#include "ui/screens/UILoading.h"

#include "engine/Object.h"

namespace brimlow {

// Shows and hides a cover, moving it last among its siblings before each showing.
void UILoading::Init() {
    GetObject().SetAsLastSibling();
    GetObject().SetActive(true);
}

void UILoading::Hide() {
    GetObject().SetActive(false);
}

}  // namespace brimlow
