// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Canvas;
class Object;
}  // namespace engine

namespace brimlow {

// Conversions between screen pixels (y down, origin top-left of the drawing area) and the
// local spaces of objects on the table canvas (y up, origin at the object's pivot).
class RectTransTools {
public:
    static constexpr std::string_view GAME_ROOT_TAG = "GameRoot";

    // The object tagged "GameRoot" in the current engine's scene, found once and remembered
    // until it is destroyed; nullptr while there is none.
    static engine::Object* GetGameRoot();
    // The canvas the game root is drawn with.
    static engine::Canvas* GetGameRootCanvas();

    // None when the object is squashed to nothing (a zero scale).
    static std::optional<engine::Vec2> ScreenPointToLocalPoint(const engine::Object& rect,
                                                               engine::Vec2 screen);
    static std::optional<engine::Vec2> ScreenPointToLocalPointInGameRoot(engine::Vec2 screen);
    // The object's rectangle on the screen (the bounds of its corners when rotated).
    static engine::Rect RectTransformToScreenSpace(const engine::Object& rect);
    // Tested in the object's own space, so rotation and scale count exactly.
    static bool RectangleContainsScreenPoint(const engine::Object& rect, engine::Vec2 screen);
    // The anchored position for `to` that puts its pivot over `from`'s pivot.
    static engine::Vec2 SwitchToRectTransform(const engine::Object& from, const engine::Object& to);
    // The same for the game root; none while there is no game root.
    static std::optional<engine::Vec2> SwitchToGameRootRectTransform(const engine::Object& from);

private:
    friend class GameRootCacheGuard;
    static inline engine::Object* gameRoot = nullptr;
};

}  // namespace brimlow
