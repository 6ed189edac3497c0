// SPDX-License-Identifier: MIT
#include "ui/screens/UIThemeAdapter.h"

#include <algorithm>

#include "engine/Object.h"
#include "view/ShareData.h"

namespace brimlow {

void UIThemeAdapter::Start() {
    bgImageTrans = Obj().Find(PICTURE_PATH);
}

void UIThemeAdapter::SetBgAdpter() {
    // Asked before the first frame too (a screen about to show).
    if (bgImageTrans == nullptr) bgImageTrans = Obj().Find(PICTURE_PATH);
    if (bgImageTrans == nullptr) return;
    const float side = static_cast<float>(std::max(ShareData::GetRefWidth(), ShareData::GetRefHeight()));
    bgImageTrans->Transform().sizeDelta = {side, side};
}

}  // namespace brimlow
