// SPDX-License-Identifier: MIT
#include "ui/framework/VerticalScrollControl.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/ScrollView.h"
#include "ui/framework/Utils.h"

namespace Velquor {

// Works out at start how many rows to keep on, then compares the scroll position every frame and
// restarts a coroutine that switches row contents when it has moved. Without a window, a row
// parent and a positive row step, scrolling starts no pass.
void VerticalScrollControl::Start() {
    if (mScrollRect != nullptr) mScrollRect->horizontal = false;
    const float step = verticalItemHeight + VerticalItemSpacing;
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (viewPort == nullptr || itemsParent == nullptr || !(step > 0)) {
        Utils::DebugLog(EventDefine::DebugType::DATA_ERROR,
                        "VerticalScrollControl on " + GetObject().name + " lacks its window, its rows or a row height");
        return;
    }
    configured = true;
    const float rows = viewPort->Transform().Size().y / step;
    // The cap keeps the cast within int range. A window of 1000 with a step of 100 gives 10 + 2 =
    // 12.
    canShowVerticalItemNum = static_cast<int>(std::trunc(std::fmin(rows, 1e6f))) + 2;
    if (addVisibleListener) lastPosition = ScrollPosition();
}

std::optional<engine::Vec2> VerticalScrollControl::ScrollPosition() const {
    if (mScrollRect == nullptr || mScrollRect->content == nullptr) return std::nullopt;
    return mScrollRect->content->Transform().anchoredPosition;
}

void VerticalScrollControl::LateUpdate() {
    if (!configured || !addVisibleListener) return;
    const std::optional<engine::Vec2> now = ScrollPosition();
    if (now == lastPosition) return;
    lastPosition = now;
    SetItemsVisible({0, mScrollRect->VerticalNormalizedPosition()});
}

void VerticalScrollControl::SetItemsVisible(engine::Vec2) {
    if (!configured) return;
    // Stopping the old pass keeps two from switching the same rows with different scroll
    // positions.
    if (pass) StopTask(pass);
    pass = StartTask(DoSetItemsVisible());
}

engine::Task VerticalScrollControl::DoSetItemsVisible() {
    const float maxY = verticalItemHeight * 0.5f;
    // With height 100, no spacing and 12 rows, the limits are 50 and -1150.
    const float minY = maxY - (verticalItemHeight + VerticalItemSpacing) * static_cast<float>(canShowVerticalItemNum);
    // The rows are read afresh after every wait: the list may change meanwhile.
    for (std::size_t i = 0; itemsParent != nullptr && i < itemsParent->Children().size(); ++i) {
        engine::Object* row = itemsParent->Children()[i];
        const float y = row->Transform().anchoredPosition.y + itemsParent->Transform().anchoredPosition.y;
        // Only the first child is switched; the row's own active flag is untouched.
        if (!row->Children().empty()) row->Children().front()->SetActive(y > minY && y < maxY);
        if (i % 2 == 1) co_await engine::NextFrame();
    }
}

}  // namespace Velquor
