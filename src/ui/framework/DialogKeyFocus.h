// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace Velquor {

class UIDialog;

// A dialog's keyboard focus: Tab and the arrows move it through the dialog's buttons in reading
// order (rows top to bottom, each row left to right), Enter or Space presses the focused one,
// and a ring in the theme's accent shows which. Only the topmost open dialog takes these keys;
// its ring shows at the first of them and is gone whenever the dialog is shown again.
class DialogKeyFocus {
public:
    // Canvas units between a button's edge and its ring, and the ring's width.
    static constexpr float RING_GAP = 4;
    static constexpr float RING_WIDTH = 4;

    // The buttons below `dialog` that can be pressed now, in reading order.
    static std::vector<engine::Button*> Buttons(const engine::Object& dialog);

    // From the dialog's per-frame poll.
    void Update(UIDialog& dialog);
    // No focus and no ring, as before the first key.
    void Reset();
    // The index of the focused button among Buttons; none before the first key.
    const std::optional<int>& Focused() const { return focused; }

private:
    void PlaceRing(UIDialog& dialog, const engine::Button* button);

    std::optional<int> focused;
    // A child of the dialog's object, made at the first focus; it goes with the dialog.
    engine::Object* ring = nullptr;
};

}  // namespace Velquor
