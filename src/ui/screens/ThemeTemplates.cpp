// SPDX-License-Identifier: MIT
// "Prefabs/Theme/<id>": the table background of each theme of the catalogue, an object named
// after the theme that covers its parent with the theme's picture.
#include "data/ThemeManager.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIController.h"
#include "view/TableBackground.h"

namespace brimlow {

void ScreenTemplates::RegisterThemes(engine::Templates& templates) {
    const ThemeManager* themes = ThemeManager::Instance();
    if (themes == nullptr) return;
    for (const ThemeData& theme : themes->GetThemeDatas()) {
        std::string path(UIController::THEME_TEMPLATE);
        path.replace(path.find("{0}"), 3, theme.id);
        templates.Register(path,
                           [id = theme.id, res = theme.res](engine::Scene& scene,
                                                            engine::Object* parent) -> engine::Object& {
                               engine::Object& root = scene.CreateObject(id, parent);
                               root.Transform().Stretch();
                               engine::Object& picture = scene.CreateObject("Picture", &root);
                               auto& background = picture.AddComponent<TableBackground>();
                               background.followTheme = false;
                               background.currentRes = [res] { return std::optional<std::string>(res); };
                               // At once: the old background goes at the end of this frame.
                               background.Refresh();
                               return root;
                           });
    }
}

}  // namespace brimlow
