// SPDX-License-Identifier: MIT
// The table layout: card size from the table width, then the 15 piles in portrait (mirrored
// top row for left-handed play) or landscape. Positions are top-left corners in table units,
// x to the right of the left edge, y upwards from the top edge.
#include "game/Klondike.h"

namespace brimlow {

// Works from its arguments alone, in order: card size, gap and side margin first, then the pile
// positions that depend on them. Only the portrait branch reads isLeftHand.
KlondikeLayout Klondike::ComputeLayout(int rootWidth, BorderOffset border, bool isLandscape,
                                       bool isLeftHand) {
    KlondikeLayout layout;
    const int W = rootWidth;
    const int n = isLandscape ? 13 : 7;
    // These column counts and the 5 match what LayoutStacks passes to SetUpCardWidth; change them
    // together.
    const int cw = CardWidthFor(W, border, n, 5);
    layout.cardWidth = static_cast<float>(cw);
    // Cards keep a 2:3 shape: a width of 48 gives scale 0.5 and height 72.
    layout.cardScale = static_cast<float>(cw) / 96.0f;
    layout.cardHeight = layout.cardScale * 144.0f;

    // Spaced for seven columns even in landscape, because the tableau row has seven piles either
    // way.
    const int d = HorizontalSpacingFor(W, border, layout.cardWidth, 7, 8);
    layout.gap = d;

    const float w = layout.cardWidth;
    const float h = layout.cardHeight;
    // Negative because y grows upwards: anything below the top edge has y under zero.
    const float g = static_cast<float>(-border.top);
    // Width of the whole tableau row. With W = 800, cards of 96 and gaps of 10 it is 732, leaving
    // a margin of 34.
    const float T = 7 * w + 6 * static_cast<float>(d);
    const int margin = (W - static_cast<int>(T)) / 2;
    layout.margin = margin;
    auto place = [&](int id, float x, float y, StackStyle style) {
        layout.piles[static_cast<size_t>(id)] = {{x, y}, style};
    };

    if (!isLandscape) {
        // Left edge of a card that ends one margin short of the right side: 800 - 96 - 34 = 670,
        // in line with the last tableau column.
        const float right =
            static_cast<float>(static_cast<int>(static_cast<float>(W) - w - static_cast<float>(margin)));
        const float top = g - static_cast<float>(static_cast<int>(h) / 10);
        const float stockX = isLeftHand ? static_cast<float>(margin) : right;
        place(STOCK, stockX, top, StackStyle::Main);
        const float fan = w / 2.5f;
        if (!isLeftHand) {
            float x = stockX - (w + 3 * static_cast<float>(d));
            for (int id : {WASTE_NEWEST, WASTE_MIDDLE, WASTE_OLDEST}) {
                place(id, x, top, StackStyle::Discard);
                x -= fan;
            }
        } else {
            // The ids run the other way here, so the newest waste card still lies rightmost, as in
            // the right-handed fan.
            float x = stockX + w + 3 * static_cast<float>(d);
            for (int id : {WASTE_OLDEST, WASTE_MIDDLE, WASTE_NEWEST}) {
                place(id, x, top, StackStyle::Discard);
                x += fan;
            }
        }
        // Foundations start at the side opposite the stock, so the left-handed row fills from
        // right to left.
        for (int i = 0; i < 4; ++i) {
            float x = isLeftHand
                          ? right - (w + static_cast<float>(d)) * static_cast<float>(i)
                          : static_cast<float>(margin) + (w + static_cast<float>(d)) * static_cast<float>(i);
            place(FOUNDATION_FIRST + i, x, top, StackStyle::Foudation);
        }
        const float tableauY = top - h - static_cast<float>(static_cast<int>(h) / 8);
        for (int i = 0; i < 7; ++i)
            place(TABLEAU_FIRST + i,
                  static_cast<float>(margin) + (w + static_cast<float>(d)) * static_cast<float>(i), tableauY,
                  StackStyle::Tableau);
    } else {
        // Half of one side margin, so a card centred at q or W - q sits mid-strip beside the
        // tableau.
        const int q = (W - static_cast<int>(T)) / 4;
        const float stockX = static_cast<float>(W - static_cast<int>(w) / 2 - q);
        const float stockY = static_cast<float>(static_cast<int>(g - 2 * h));
        place(STOCK, stockX, stockY, StackStyle::Main);
        // Above the stock: the waste's lower edge clears the stock's top by 30 units.
        const float wasteY = h + stockY + 30;
        // Steps of a third of a card put the middle waste pile directly over the stock.
        float x = stockX + w / 3;
        for (int id : {WASTE_NEWEST, WASTE_MIDDLE, WASTE_OLDEST}) {
            place(id, x, wasteY, StackStyle::Discard);
            x -= w / 3;
        }
        for (int i = 0; i < 4; ++i)
            place(FOUNDATION_FIRST + i, static_cast<float>(q - static_cast<int>(w) / 2),
                  g - (h + 8) * static_cast<float>(i), StackStyle::Foudation);
        for (int i = 0; i < 7; ++i)
            place(TABLEAU_FIRST + i,
                  static_cast<float>(margin) + (w + static_cast<float>(d)) * static_cast<float>(i), g,
                  StackStyle::Tableau);
    }
    // Read only after either branch has placed the stock.
    layout.dealPosition = layout.piles[STOCK].position;
    return layout;
}

void Klondike::LayoutStacks(bool isLandscape) {
    SetUpCardWidth(isLandscape, 7, 13, 5);
    const KlondikeLayout layout =
        ComputeLayout(GameRootWidth(isLandscape), borderOffset, isLandscape, !isLandscape && IsLeftHand());
    // Piles without a view are skipped.
    for (int id = 0; id < 15; ++id)
        if (StackView* view = GetStackItem(id)) {
            const PilePlacement& placement = layout.piles[static_cast<size_t>(id)];
            view->SetPosition(placement.position);
            view->SetStyle(placement.style);
            view->SetVisible(true);
        }
    dealPosition = layout.dealPosition;
}

}  // namespace brimlow
