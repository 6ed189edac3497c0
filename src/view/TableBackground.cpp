// SPDX-License-Identifier: MIT
#include "view/TableBackground.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "view/ResourcesTools.h"

namespace brimlow {

void TableBackground::Awake() {
    engine::Image& image = Obj().AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.SetEnabled(false);
    Obj().Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

void TableBackground::Start() {
    themeListener = EventManager::AddListener(MsgType::UI_SettingTheme, [this](const engine::Message&) { Refresh(); });
    Refresh();
}

void TableBackground::OnDestroy() {
    if (themeListener != 0) EventManager::RemoveListener(MsgType::UI_SettingTheme, themeListener);
    themeListener = 0;
}

void TableBackground::Refresh() {
    std::optional<std::string> res = currentRes ? currentRes() : std::nullopt;
    if (res && !SetBackground(*res)) engine::Log::Warning("Table background \"" + *res + "\" not found");
}

bool TableBackground::SetBackground(const std::string& res) {
    std::optional<engine::Sprite> sprite = ResourcesTools::LoadBackground(res);
    if (!sprite) return false;
    engine::Image* image = Obj().GetComponent<engine::Image>();
    image->sprite = sprite;
    image->SetEnabled(true);
    shown = res;
    return true;
}

void TableBackground::LateUpdate() {
    // Cover the parent: scale the picture's size up until both sides are filled.
    const engine::Image* image = Obj().GetComponent<engine::Image>();
    if (image == nullptr || !image->sprite) return;
    engine::Vec2 area = Obj().Transform().ParentSize();
    engine::Vec2 art = image->sprite->Size();
    if (art.x <= 0 || art.y <= 0) return;
    float scale = std::max(area.x / art.x, area.y / art.y);
    Obj().Transform().sizeDelta = art * scale;
}

}  // namespace brimlow
