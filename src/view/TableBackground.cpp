// SPDX-License-Identifier: MIT
#include "view/TableBackground.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Object.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "view/ArtPicture.h"
#include "view/ResourcesTools.h"

namespace brimlow {

void TableBackground::Awake() {
    art = &Obj().AddComponent<ArtPicture>();
    Obj().Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

void TableBackground::Start() {
    if (followTheme)
        themeListener =
            EventManager::AddListener(MsgType::UI_SettingTheme, [this](const engine::Message&) { Refresh(); });
    // A picture set before the first frame stays: resampling it again would be wasted.
    if (shown.empty()) Refresh();
}

void TableBackground::OnDestroy() {
    if (themeListener != 0) EventManager::RemoveListener(MsgType::UI_SettingTheme, themeListener);
    themeListener = 0;
    art->SetSource(std::nullopt);
    if (picture) ResourcesTools::ForgetSource(*picture);
}

void TableBackground::Refresh() {
    std::optional<std::string> res = currentRes ? currentRes() : std::nullopt;
    if (res && !SetBackground(*res)) engine::Log::Warning("Table background \"" + *res + "\" not found");
}

bool TableBackground::SetBackground(const std::string& res) {
    std::unique_ptr<engine::Texture> fresh = ResourcesTools::ReadBackground(res);
    if (!fresh) return false;
    const engine::Sprite sprite{
        fresh.get(), {0, 0, static_cast<float>(fresh->Width()), static_cast<float>(fresh->Height())}};
    shown = res;
    Cover(sprite);
    art->SetSource(sprite);
    // Nothing draws from the old picture now: it goes, and the copies made from it with it.
    if (picture) ResourcesTools::ForgetSource(*picture);
    picture = std::move(fresh);
    return true;
}

void TableBackground::Cover(const engine::Sprite& sprite) {
    // Scaled up until both sides of the parent are filled, keeping the picture's proportions.
    engine::Vec2 area = Obj().Transform().ParentSize();
    engine::Vec2 size = sprite.Size();
    if (size.x <= 0 || size.y <= 0) return;
    float scale = std::max(area.x / size.x, area.y / size.y);
    art->nominalSize = size * scale;
}

void TableBackground::LateUpdate() {
    if (art->Source()) Cover(*art->Source());
}

}  // namespace brimlow
