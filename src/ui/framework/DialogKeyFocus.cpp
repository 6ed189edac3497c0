// SPDX-License-Identifier: MIT
#include "ui/framework/DialogKeyFocus.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Outline.h"
#include "engine/Scene.h"
#include "ui/framework/Container.h"
#include "ui/framework/UIDialog.h"
#include "ui/framework/UITheme.h"

namespace Velquor {

namespace {

struct Placed {
    engine::Button* button;
    engine::Rect rect;
    float CentreY() const { return rect.y + rect.h / 2; }
};

}  // namespace

// Screen rects are used so that buttons under different parents can be compared. The list is
// sorted by middle height first, then cut into rows, and each row is sorted by its left edge.
std::vector<engine::Button*> DialogKeyFocus::Buttons(const engine::Object& dialog) {
    std::vector<Placed> placed;
    for (engine::Button* button : dialog.GetComponentsInChildren<engine::Button>())
        if (button->interactable && button->IsEnabled())
            placed.push_back({button, engine::Canvas::ScreenRect(button->GetObject())});
    // The sort is stable, so buttons at the same height keep the order in which they were
    // collected.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.CentreY() < b.CentreY(); });
    // A row is every button whose middle lies within half the height of the row's first one.
    std::vector<engine::Button*> order;
    for (std::size_t first = 0; first < placed.size();) {
        std::size_t end = first + 1;
        // Measured from the row's first button, not from the neighbour, so a staircase of buttons
        // can't merge into one row. With a first middle at 100 and a height of 40, middles up to
        // 120 join and 121 starts a new row.
        while (end < placed.size() &&
               placed[end].CentreY() - placed[first].CentreY() <= placed[first].rect.h / 2)
            ++end;
        std::stable_sort(placed.begin() + static_cast<long>(first), placed.begin() + static_cast<long>(end),
                         [](const Placed& a, const Placed& b) { return a.rect.x < b.rect.x; });
        for (std::size_t i = first; i < end; ++i) order.push_back(placed[i].button);
        first = end;
    }
    return order;
}

// The ring is only hidden, and PlaceRing shows the same object again later.
void DialogKeyFocus::Reset() {
    focused.reset();
    if (ring != nullptr) ring->SetActive(false);
}

void DialogKeyFocus::Update(UIDialog& dialog) {
    const engine::Input& input = dialog.GetEngine().GetInput();
    using engine::Key;
    const bool next =
        input.KeyPressed(Key::Tab) || input.KeyPressed(Key::Right) || input.KeyPressed(Key::Down);
    const bool previous = input.KeyPressed(Key::Left) || input.KeyPressed(Key::Up);
    const bool press = input.KeyPressed(Key::Enter) || input.KeyPressed(Key::Space);
    // An unfocused dialog without a key press stops here, before any buttons are collected. A
    // focused one goes on each frame, so its ring follows buttons that move.
    if (!next && !previous && !press && !focused) return;
    std::vector<engine::Button*> buttons = Buttons(dialog.GetObject());
    if ((next || previous || press) && UIDialog::TopmostOpen(dialog.GetObject().Scene()) == &dialog &&
        !buttons.empty()) {
        const int count = static_cast<int>(buttons.size());
        if (next || previous) {
            // The first move key focuses button 0, whichever its direction. After that the index
            // wraps: of 3 buttons, 2 forward gives (3 + 3) % 3 = 0 and 0 back gives (-1 + 3) % 3 =
            // 2. The clamp comes first because the list may have shrunk since the last frame.
            focused = !focused ? 0 : ((std::clamp(*focused, 0, count - 1) + (next ? 1 : -1)) + count) % count;
        } else if (focused) {
            // The press may close the dialog or change its buttons: the ring is placed anew below.
            buttons[static_cast<std::size_t>(std::clamp(*focused, 0, count - 1))]->Click();
            // Collected again because the click may have removed or disabled buttons, which would
            // leave the old pointers stale.
            buttons = Buttons(dialog.GetObject());
        }
    }
    // Only the ring goes; the index is kept, so the ring returns once there are buttons to show it
    // on.
    if (!focused || buttons.empty() || !dialog.GetObject().IsActiveInHierarchy()) {
        if (ring != nullptr) ring->SetActive(false);
        return;
    }
    PlaceRing(
        dialog,
        buttons[static_cast<std::size_t>(std::clamp(*focused, 0, static_cast<int>(buttons.size()) - 1))]);
}

void DialogKeyFocus::PlaceRing(UIDialog& dialog, const engine::Button* button) {
    engine::Object& parent = dialog.GetObject();
    if (ring == nullptr) {
        ring = &parent.Scene().CreateObject("KeyFocusRing", &parent);
        // Keeps a container on the dialog's object from laying the ring out as one of its
        // children.
        ring->AddComponent<LayoutElement>().ignoreLayout = true;
        auto& outline = ring->AddComponent<engine::Outline>();
        outline.thickness = RING_WIDTH;
        outline.color = UITheme::Standard().GetColor("accent");
        ring->Transform().pivot = {0, 1};
    }
    ring->SetActive(true);
    ring->SetAsLastSibling();
    // In the dialog's own space, whatever containers and animations put the button where it is.
    const engine::Rect r = engine::Canvas::ScreenRect(button->GetObject());
    const engine::Vec2 topLeft = engine::Canvas::ScreenToCanvas({r.x, r.y}, parent);
    const engine::Vec2 bottomRight = engine::Canvas::ScreenToCanvas({r.x + r.w, r.y + r.h}, parent);
    const float out = RING_GAP + RING_WIDTH;
    engine::RectTransform& t = ring->Transform();
    // With both anchors on the parent's pivot, sizeDelta is the ring's whole size and the position
    // counts from the pivot.
    t.SetAnchors(parent.Transform().pivot, parent.Transform().pivot);
    t.anchoredPosition = {topLeft.x - out, topLeft.y + out};
    // Screen y grows downwards and canvas y upwards, so the height is top minus bottom. With a gap
    // and width of 4 each, `out` is 8 and a 100 by 40 button gets a 116 by 56 ring.
    t.sizeDelta = {bottomRight.x - topLeft.x + 2 * out, topLeft.y - bottomRight.y + 2 * out};
}

}  // namespace Velquor
