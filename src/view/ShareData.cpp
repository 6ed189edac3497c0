// SPDX-License-Identifier: MIT
#include "view/ShareData.h"

#include <algorithm>

#include "engine/Engine.h"
#include "view/CardItem.h"
#include "view/StackItem.h"

namespace brimlow {

namespace {

// Turns the engine's screen size into the portrait reference size of the table and finds card and
// pile views by id. Screen sizes come from EngineScreen, which falls back to the 720 x 1280 design
// size with no engine or a side not above zero. The reference sides stay cached, so a changed
// screen reaches them only after ResetReference.
engine::Vec2 EngineScreen() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return {ShareData::RES_WIDTH, ShareData::RES_HEIGHT};
    engine::Vec2 size = engine->ScreenSize();
    if (size.x <= 0 || size.y <= 0) return {ShareData::RES_WIDTH, ShareData::RES_HEIGHT};
    return size;
}

bool IsLandscape(engine::Vec2 screen) {
    return screen.x > screen.y;
}

}  // namespace

int ShareData::ScreenWidth() {
    engine::Vec2 s = EngineScreen();
    return static_cast<int>(IsLandscape(s) ? s.y : s.x);
}

int ShareData::ScreenHeight() {
    engine::Vec2 s = EngineScreen();
    return static_cast<int>(IsLandscape(s) ? s.x : s.y);
}

int ShareData::GetRefWidth() {
    // Zero means not computed yet. With the height held at 1280, a 1536 x 2048 screen gives 1536 *
    // 1280 / 2048 = 960; 1080 x 2400 gives 576, raised to 720.
    if (refWidth == 0)
        refWidth = std::max(RES_WIDTH, ScreenWidth() * RES_HEIGHT / std::max(1, ScreenHeight()));
    return refWidth;
}

int ShareData::GetRefHeight() {
    // Multiplies before the integer division to keep the fraction: 1080 x 2400 gives 2400 * 720 /
    // 1080 = 1600, where dividing first would give 1440.
    if (refHeight == 0)
        refHeight = std::max(RES_HEIGHT, ScreenHeight() * RES_WIDTH / std::max(1, ScreenWidth()));
    return refHeight;
}

float ShareData::GetScaleRadio() {
    engine::Vec2 s = EngineScreen();
    if (IsLandscape(s)) return static_cast<float>(GetGameRootWidth(true)) / s.y;
    return static_cast<float>(GetGameRootWidth(false)) / s.x;
}

void ShareData::ResetReference() {
    refWidth = 0;
    refHeight = 0;
}

CardItem* ShareData::GetCardItem(int cardId) {
    if (cardId < 0 || cardId >= static_cast<int>(cardItems.size())) return nullptr;
    return cardItems[static_cast<size_t>(cardId)];
}

StackItem* ShareData::GetStackItem(int stackId) {
    if (stackId < 0 || stackId >= static_cast<int>(stackItems.size())) return nullptr;
    return stackItems[static_cast<size_t>(stackId)];
}

Card* ShareData::GetCard(int cardId) {
    CardItem* item = GetCardItem(cardId);
    return item != nullptr ? &item->GetCard() : nullptr;
}

Stack* ShareData::GetStack(int stackId) {
    StackItem* item = GetStackItem(stackId);
    return item != nullptr ? &item->GetStack() : nullptr;
}

}  // namespace brimlow
