// SPDX-License-Identifier: MIT
#include "view/RectTransTools.h"

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace brimlow {

// Rides on the remembered game root and forgets it when the object goes, so the cache never
// outlives its scene (tests build many engines in one process).
class GameRootCacheGuard : public engine::Component {
public:
    // The destructor and OnDestroy both forget, so whichever runs first clears the cache and the
    // other finds nothing left to do.
    ~GameRootCacheGuard() override { Forget(); }
    void OnDestroy() override { Forget(); }

private:
    void Forget() {
        // The comparison keeps the guard of an old root from wiping a newer root that has been
        // remembered since.
        if (RectTransTools::gameRoot == &Obj()) RectTransTools::gameRoot = nullptr;
    }
};

namespace {

// The rect's pivot relative to its bottom-left corner is -LocalRect().x/y; the offset from the
// pivot to itself is therefore always zero, whatever the pivot.
engine::Vec2 PivotOffset(const engine::Object& o) {
    engine::Rect r = o.Transform().LocalRect();
    engine::Vec2 size = o.Transform().Size();
    engine::Vec2 pivot = o.Transform().pivot;
    // For a size of 100 x 40 and a centred pivot, the rect starts at -50, -20, and 100 * 0.5 - 50
    // and 40 * 0.5 - 20 are both 0.
    return {size.x * pivot.x + r.x, size.y * pivot.y + r.y};
}

}  // namespace

engine::Object* RectTransTools::GetGameRoot() {
    // A destroyed object can still be in memory, so the pointer alone is not enough; a destroyed
    // root leads to a new search.
    if (gameRoot != nullptr && !gameRoot->IsDestroyed()) return gameRoot;
    gameRoot = nullptr;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    engine::Object* found = engine->GetScene().FindWithTag(GAME_ROOT_TAG);
    if (found == nullptr) return nullptr;
    // The same object may be found again after the cache was cleared, and it must not collect a
    // second guard.
    if (found->GetComponent<GameRootCacheGuard>() == nullptr) found->AddComponent<GameRootCacheGuard>();
    gameRoot = found;
    return gameRoot;
}

engine::Canvas* RectTransTools::GetGameRootCanvas() {
    engine::Object* root = GetGameRoot();
    return root != nullptr ? root->RootCanvas() : nullptr;
}

std::optional<engine::Vec2> RectTransTools::ScreenPointToLocalPoint(const engine::Object& rect,
                                                                    engine::Vec2 screen) {
    engine::Affine toScreen = engine::Canvas::LocalToScreen(rect);
    // A zero scale maps many local points to one screen point, so there is no way back.
    if (!toScreen.IsInvertible()) return std::nullopt;
    return toScreen.Inverse().Apply(screen);
}

std::optional<engine::Vec2> RectTransTools::ScreenPointToLocalPointInGameRoot(engine::Vec2 screen) {
    engine::Object* root = GetGameRoot();
    if (root == nullptr) return std::nullopt;
    return ScreenPointToLocalPoint(*root, screen);
}

engine::Rect RectTransTools::RectTransformToScreenSpace(const engine::Object& rect) {
    return engine::Canvas::ScreenRect(rect);
}

bool RectTransTools::RectangleContainsScreenPoint(const engine::Object& rect, engine::Vec2 screen) {
    std::optional<engine::Vec2> local = ScreenPointToLocalPoint(rect, screen);
    if (!local) return false;
    engine::Rect r = rect.Transform().LocalRect();
    // All four edges count as inside, so a point on a border shared by two rectangles is in both.
    return local->x >= r.x && local->x <= r.x + r.w && local->y >= r.y && local->y <= r.y + r.h;
}

engine::Vec2 RectTransTools::SwitchToRectTransform(const engine::Object& from, const engine::Object& to) {
    engine::Vec2 screen = engine::Canvas::CanvasToScreen(PivotOffset(from), from);
    // When the point cannot be converted, the zero offset leaves `to` at its present anchored
    // position.
    engine::Vec2 local = ScreenPointToLocalPoint(to, screen).value_or(engine::Vec2{});
    // The local point is measured from the pivot of `to`, so it is the distance still to go: from
    // 10, 20 with a local point of 5, -3 the result is 15, 17.
    return to.Transform().anchoredPosition + local - PivotOffset(to);
}

std::optional<engine::Vec2> RectTransTools::SwitchToGameRootRectTransform(const engine::Object& from) {
    engine::Object* root = GetGameRoot();
    if (root == nullptr) return std::nullopt;
    return SwitchToRectTransform(from, *root);
}

}  // namespace brimlow
