// SPDX-License-Identifier: MIT
#include "sdk/ui/QXButtonRow.h"

#include <algorithm>
#include <vector>

#include "engine/Object.h"

namespace QX {

// Gathers the children that are switched on and not destroyed, gives them one shared width and
// places them left to right around the middle of the row.
void QXButtonRow::Arrange() {
    std::vector<engine::Object*> children;
    for (engine::Object* child : GetObject().Children())
        if (child->IsActiveSelf() && !child->IsDestroyed()) children.push_back(child);
    if (children.empty()) return;
    const float count = static_cast<float>(children.size());
    const float rowWidth = GetObject().Transform().Size().x;
    // With spacing 10, three children in a row 588 wide get (588 - 20) / 3, about 189 each.
    const float width = std::max(1.0f, std::min(childSize.x, (rowWidth - spacing * (count - 1)) / count));
    const float total = width * count + spacing * (count - 1);
    // Two children 220 wide and 50 apart total 490, so their centres land at -135 and 135.
    float x = -total / 2 + width / 2;
    for (engine::Object* child : children) {
        auto& t = child->Transform();
        t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        t.pivot = {0.5f, 0.5f};
        t.sizeDelta = {width, childSize.y};
        t.anchoredPosition = {x, 0};
        x += width + spacing;
    }
}

}  // namespace QX
