// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace brimlow {

class Card;
class CardItem;
class Stack;
class StackItem;

// Layout constants, the reference size derived from the screen, and the table's views by id.
class ShareData {
public:
    static constexpr int RES_WIDTH = 720;
    static constexpr int RES_HEIGHT = 1280;
    static constexpr int CARD_WIDTH = 96;
    static constexpr int CARD_HEIGHT = 144;
    // The table is always laid out for portrait.
    static inline bool testLandscape = false;

    // The current engine's screen as seen in portrait (swapped when the screen is wider than high).
    static int ScreenWidth();
    static int ScreenHeight();
    // Computed on first use and then kept for the run; the design size is never shrunk.
    static int GetRefWidth();
    static int GetRefHeight();
    static int GetGameRootWidth(bool isLandscape) { return isLandscape ? GetRefHeight() : GetRefWidth(); }
    static int GetGameRootHeight(bool isLandscape) { return isLandscape ? GetRefWidth() : GetRefHeight(); }
    // Reference units per screen pixel.
    static float GetScaleRadio();
    // Forgets the computed reference size (a new engine or screen in tests and tools).
    static void ResetReference();

    static void SetCardItems(std::vector<CardItem*> items) { cardItems = std::move(items); }
    static void SetStackItems(std::vector<StackItem*> items) { stackItems = std::move(items); }
    static const std::vector<CardItem*>& GetCardItems() { return cardItems; }
    static const std::vector<StackItem*>& GetStackItems() { return stackItems; }
    static CardItem* GetCardItem(int cardId);
    static StackItem* GetStackItem(int stackId);
    static Card* GetCard(int cardId);
    static Stack* GetStack(int stackId);

private:
    static inline int refWidth = 0;
    static inline int refHeight = 0;
    static inline std::vector<CardItem*> cardItems;
    static inline std::vector<StackItem*> stackItems;
};

}  // namespace brimlow
