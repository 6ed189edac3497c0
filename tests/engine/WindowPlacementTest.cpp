// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/WindowPlacement.h"

namespace engine {
namespace {

// Runs a table of remembered window placements through FitToDisplays and compares each result with
// the placement it must give. A row holds the wanted window, the displays present now and the
// expected fit; the minimum size is 180 by 320 for all rows. Together the rows settle which
// display is picked, how the size is limited and where the window ends up.
TEST(WindowPlacementTest, ARememberedWindowIsFittedToTheDisplaysOfNow) {
    const DisplayArea primary{0, 0, 1920, 1040};
    const DisplayArea right{1920, 0, 1280, 1024};
    const DisplayArea left{-1280, 100, 1280, 900};
    struct Case {
        const char* what;
        WindowPlacement wanted;
        std::vector<DisplayArea> displays;
        WindowPlacement fitted;
    };
    // The larger overlap picks the display: at x 1800 a 540 wide window has 120 on the primary one
    // and 420 on the right one, so it moves to x 1920. An overhang is pulled back to the far edge:
    // 1920 - 540 = 1380 and 1040 - 960 = 80.
    const Case cases[] = {
        {"on the primary display: unchanged",
         {100, 80, 540, 960, false},
         {primary, right},
         {100, 80, 540, 960, false}},
        {"maximised stays so", {100, 80, 540, 960, true}, {primary}, {100, 80, 540, 960, true}},
        {"on the second display: stays there",
         {2000, 50, 540, 960, false},
         {primary, right},
         {2000, 50, 540, 960, false}},
        {"partly off the right edge: pulled in",
         {1700, 100, 540, 960, false},
         {primary},
         {1380, 80, 540, 960, false}},
        {"across two displays: onto the one holding more of it",
         {1800, 0, 540, 960, false},
         {primary, right},
         {1920, 0, 540, 960, false}},
        {"on a display left of the primary one",
         {-1000, 150, 540, 800, false},
         {primary, left},
         {-1000, 150, 540, 800, false}},
        {"its display is gone: centred on the primary one",
         {2000, 50, 540, 960, false},
         {primary},
         {690, 40, 540, 960, false}},
        {"off every display: centred on the primary one",
         {-9000, 9000, 400, 700, true},
         {primary, right},
         {760, 170, 400, 700, true}},
        {"larger than its display: as large as it",
         {10, 10, 3000, 2000, false},
         {primary},
         {0, 0, 1920, 1040, false}},
        {"smaller than the minimum: grown", {10, 10, 20, 30, false}, {primary}, {10, 10, 180, 320, false}},
        {"numbers from a damaged store",
         {INT_MAX, INT_MIN, INT_MAX, INT_MAX, false},
         {primary},
         {0, 0, 1920, 1040, false}},
        {"a display smaller than the minimum",
         {0, 0, 540, 960, false},
         {{0, 0, 160, 300}},
         {0, 0, 160, 300, false}},
        {"no display known: only the minimum", {-50, 7, 100, 400, false}, {}, {-50, 7, 180, 400, false}},
    };
    // The display's size outranks the minimum, so a 160 by 300 display gives a 160 by 300 window.
    // A window that touches no display is centred: (1920 - 540) / 2 = 690.
    for (const Case& c : cases) EXPECT_EQ(FitToDisplays(c.wanted, c.displays, 180, 320), c.fitted) << c.what;
}

}  // namespace
}  // namespace engine
