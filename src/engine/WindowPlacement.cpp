// SPDX-License-Identifier: MIT
#include "engine/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Brings a remembered window rectangle onto a display that exists now. FitToDisplays raises the
// size to the minimum, picks the display sharing the largest area through Overlap, falls back to
// the first usable one, then limits the size and last the position. That order matters, because
// the position limits are computed from the final size. Rectangles that only touch share an area
// of 0 and do not count as overlapping.
std::int64_t Overlap(const WindowPlacement& w, const DisplayArea& d) {
    // 64 bits: stored numbers may be anything, and their sums must not overflow.
    const std::int64_t left = std::max<std::int64_t>(w.x, d.x);
    const std::int64_t top = std::max<std::int64_t>(w.y, d.y);
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t{w.x} + w.width, std::int64_t{d.x} + d.width);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{w.y} + w.height, std::int64_t{d.y} + d.height);
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

}  // namespace

WindowPlacement FitToDisplays(WindowPlacement wanted, std::span<const DisplayArea> displays, int minWidth,
                              int minHeight) {
    wanted.width = std::max(wanted.width, minWidth);
    wanted.height = std::max(wanted.height, minHeight);
    const DisplayArea* home = nullptr;
    std::int64_t best = 0;
    for (const DisplayArea& d : displays) {
        if (d.width <= 0 || d.height <= 0) continue;
        // The comparison is strict, so of two displays with equal shares the earlier one wins, and
        // a share of 0 never makes a home.
        if (const std::int64_t shared = Overlap(wanted, d); shared > best) {
            best = shared;
            home = &d;
        }
    }
    const bool lost = home == nullptr;
    if (lost)
        for (const DisplayArea& d : displays)
            if (d.width > 0 && d.height > 0) {
                home = &d;
                break;
            }
    if (home == nullptr) return wanted;
    // A display smaller than the minimum still gets the whole window on it, as far as it goes.
    wanted.width = std::clamp(wanted.width, std::min(minWidth, home->width), home->width);
    wanted.height = std::clamp(wanted.height, std::min(minHeight, home->height), home->height);
    if (lost) {
        // An 800 wide window on a 1920 wide display at x 0 lands at x 560.
        wanted.x = home->x + (home->width - wanted.width) / 2;
        wanted.y = home->y + (home->height - wanted.height) / 2;
    }
    // The width is at most the display's by now, so the upper limit is never below the lower one,
    // as std::clamp requires.
    wanted.x = std::clamp(wanted.x, home->x, home->x + home->width - wanted.width);
    wanted.y = std::clamp(wanted.y, home->y, home->y + home->height - wanted.height);
    return wanted;
}

}  // namespace engine
