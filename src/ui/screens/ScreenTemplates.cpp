// SPDX-License-Identifier: MIT
#include "ui/screens/ScreenTemplates.h"

#include <string>
#include <utility>

#include "engine/Engine.h"
#include "ui/framework/UIDialog.h"

namespace brimlow {

// Gathers the registration of the screens' templates behind one entry point, which passes the
// engine's single template store to a function for each group. Those functions store factories
// under a path, and the dialogs among them go through a helper that puts the common dialog prefix
// before the name.
void ScreenTemplates::RegisterTemplate(engine::Templates& templates, std::string_view path,
                                       engine::Templates::Factory make) {
    templates.Register(std::string(path), std::move(make));
}

void ScreenTemplates::RegisterDialog(engine::Templates& templates, std::string_view name,
                                     engine::Templates::Factory make) {
    RegisterTemplate(templates, std::string(Velquor::UIDialog::TEMPLATE_PREFIX) + std::string(name),
                     std::move(make));
}

void ScreenTemplates::Register(engine::Engine& engine) {
    engine::Templates& templates = engine.GetTemplates();
    RegisterMessageBoxes(templates);
    RegisterFloatTip(templates);
    RegisterMenu(templates);
    RegisterOption(templates);
    RegisterStatistics(templates);
    RegisterImportProgress(templates);
    RegisterBars(templates);
    // Registers nothing when there is no ThemeManager instance, and a theme added to the catalogue
    // afterwards gets no template from this call.
    RegisterThemes(templates);
    RegisterGameComplete(templates);
    RegisterRewards(templates);
    RegisterPrompts(templates);
    RegisterGuides(templates);
    RegisterDaily(templates);
    RegisterThemeScreen(templates);
}

}  // namespace brimlow
