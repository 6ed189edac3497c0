// SPDX-License-Identifier: MIT
#include "ui/screens/ScreenTemplates.h"

#include "engine/Engine.h"

namespace brimlow {

void ScreenTemplates::Register(engine::Engine& engine) {
    engine::Templates& templates = engine.GetTemplates();
    RegisterMessageBoxes(templates);
    RegisterFloatTip(templates);
    RegisterMenu(templates);
    RegisterOption(templates);
    RegisterStatistics(templates);
    RegisterImportProgress(templates);
    RegisterBars(templates);
    RegisterThemes(templates);
    RegisterGameComplete(templates);
    RegisterRewards(templates);
    RegisterPrompts(templates);
    RegisterGuides(templates);
    RegisterDaily(templates);
    RegisterThemeScreen(templates);
}

}  // namespace brimlow
