// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Resources.h"

namespace engine {
class Engine;
}  // namespace engine

namespace brimlow {

// The screens' templates, built in code and registered by their resource names:
//   "Prefabs/UIMessageDialog", "Prefabs/UINYBox"   message boxes (with and without a title)
//   "Prefabs/UIFloatTip"                           the toast
//   "Prefabs/UIMenu", "Prefabs/UIOption", "Prefabs/UIStatistics"
//   "Prefabs/UIImportProgress"                     the question before an import
//   "Prefabs/UITop", "Prefabs/UIBottom", "Prefabs/UIAutoComplete"   the table's bars
//   "Prefabs/Theme/<id>"                           the table background of each catalogue theme
//   "Prefabs/UIGameComplete"                       the result screen
//   "Prefabs/UIRewardsVideo", "Prefabs/UIOpenGift", "Prefabs/UICollectGift", "Prefabs/EFStarCollect",
//   "Prefabs/UIFreeGift"                           the rewards
//   "Prefabs/UINoMoreMove", "Prefabs/UIRate", "Prefabs/UIDev", "Prefabs/UILanguage",
//   "Prefabs/UILanguageItem", "Prefabs/UILoading"  the prompts and small dialogs
//   "Prefabs/UIGuide", "Prefabs/UIDailyGuide"      the guides
//   "Prefabs/UIDaily", "Prefabs/UIDailyDateItem", "Prefabs/UIDailyTip"   the daily challenge
//   "Prefabs/UITheme", its items, "Prefabs/UIThemeTip", "Prefabs/UICardLockTip",
//   "Prefabs/UIThemeNew"                           the theme screen and its tips
struct ScreenTemplates {
    static void Register(engine::Engine& engine);

    // A template under its resource path, and a dialog's under the dialogs' prefix and its name.
    static void RegisterTemplate(engine::Templates& templates, std::string_view path,
                                 engine::Templates::Factory make);
    static void RegisterDialog(engine::Templates& templates, std::string_view name,
                               engine::Templates::Factory make);

    static void RegisterMessageBoxes(engine::Templates& templates);
    static void RegisterFloatTip(engine::Templates& templates);
    static void RegisterMenu(engine::Templates& templates);
    static void RegisterOption(engine::Templates& templates);
    static void RegisterStatistics(engine::Templates& templates);
    static void RegisterImportProgress(engine::Templates& templates);
    static void RegisterBars(engine::Templates& templates);
    // Needs the theme catalogue (ThemeManager) loaded.
    static void RegisterThemes(engine::Templates& templates);
    static void RegisterGameComplete(engine::Templates& templates);
    static void RegisterRewards(engine::Templates& templates);
    static void RegisterPrompts(engine::Templates& templates);
    static void RegisterGuides(engine::Templates& templates);
    static void RegisterDaily(engine::Templates& templates);
    static void RegisterThemeScreen(engine::Templates& templates);
};

}  // namespace brimlow
