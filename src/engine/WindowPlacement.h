// SPDX-License-Identifier: MIT
#pragma once

#include <span>

namespace engine {

// Where a window lies on the desktop, in the desktop's coordinates (points): its normal place
// (not maximised, not full screen) and whether it is maximised over it.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    bool operator==(const WindowPlacement&) const = default;
};

// The part of one display that windows may use.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A remembered placement fitted to the displays there are now (the first is the primary one):
// it goes to the display holding the largest part of it, or centred on the primary one when no
// display holds any; it is never smaller than the minimum nor larger than its display, and lies
// wholly on it. Without displays only the minimum applies.
WindowPlacement FitToDisplays(WindowPlacement wanted, std::span<const DisplayArea> displays, int minWidth,
                              int minHeight);

}  // namespace engine
