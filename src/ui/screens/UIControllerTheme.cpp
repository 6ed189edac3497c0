// SPDX-License-Identifier: MIT
// UIController: the table background of the current theme, made from "Prefabs/Theme/<id>".
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "sdk/core/QXLog.h"
#include "ui/screens/UIController.h"

namespace brimlow {

void UIController::SetGameTheme() {
    const ThemeManager* themes = ThemeManager::Instance();
    const std::optional<ThemeData> theme = themes != nullptr ? themes->GetThemeData() : std::nullopt;
    if (!theme || theme->id.empty() || themeParent == nullptr) return;
    const std::string& id = theme->id;
    const std::vector<engine::Object*>& children = themeParent->Children();
    if (!children.empty() && children.front()->name.find(id) != std::string::npos) return;

    engine::Object* themeGo = CreateBgTheme(id);
    QX::QXLog::Debug(std::string("themeGo : ") + (themeGo == nullptr ? "True" : "False"));
    if (themeGo == nullptr) return;
    themeGo->SetParent(themeParent);
    engine::RectTransform& t = themeGo->Transform();
    t.SetLocalPosition({0, 0});
    t.localScale = {1, 1};
    t.Stretch();
    // The old background: the last child not named after the theme (the first when all are).
    engine::Object* old = nullptr;
    for (engine::Object* child : themeParent->Children())
        if (child->name.find(id) == std::string::npos) old = child;
    if (old == nullptr) old = themeParent->Children().front();
    // Without an earlier background the walk finds only the new one, which stays.
    if (old == themeGo) return;
    old->SetActive(false);
    old->Scene().Destroy(*old);
}

engine::Object* UIController::CreateBgTheme(const std::string& themeName) {
    std::string path(THEME_TEMPLATE);
    path.replace(path.find("{0}"), 3, themeName);
    QX::QXLog::Debug("themePrefabStr : " + path);
    engine::Templates& templates = GetEngine().GetTemplates();
    if (!templates.Has(path)) return nullptr;
    return templates.Instantiate(path, themeParent);
}

}  // namespace brimlow
