// SPDX-License-Identifier: MIT
// "UIMenu": the game menu in the standard frame. The game actions as wide buttons (the new game
// stands out; the rewind shows only once the table can no longer be won), the statistics and the
// options as two tiles below them.
#include "control/Control.h"
#include "engine/Button.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "ui/framework/Containers.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIMenu.h"

namespace brimlow {
namespace {

using Velquor::UIBuild;

engine::Object& MakeMenu(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = scene.CreateObject(std::string(UIMenu::TEMPLATE), parent);
    root.Transform().Stretch();
    auto& menu = root.AddComponent<UIMenu>();
    const Velquor::DialogFrame frame = ScreenBuild::Frame(menu, "title.menu", true);
    engine::Object& content = *frame.content;
    auto close = [&menu] { UIController::CloseDialog(&menu, true); };
    frame.close->AddListener(close);

    menu.newGameBtn = &ScreenBuild::RowButton(content, "NewGame", "icon_new", "menu.newGame", "row_primary");
    menu.winningNewGameBtn =
        &ScreenBuild::RowButton(content, "WinningGame", "icon_trophy", "menu.winningGame", "row_secondary");
    menu.dailyBtn =
        &ScreenBuild::RowButton(content, "Daily", "icon_daily", "menu.dailyChallenge", "row_secondary");
    menu.dailyTipGo = &ScreenBuild::Badge(menu.dailyBtn->GetObject(), 24);
    menu.replayGameBtn =
        &ScreenBuild::RowButton(content, "Replay", "icon_replay", "menu.replay", "row_secondary");
    menu.rewindBtn = &ScreenBuild::RowButton(content, "Rewind", "icon_undo", "menu.rewind", "row_secondary");

    auto& tiles = UIBuild::Add<Velquor::HBoxContainer>(content, "More");
    tiles.separation = ScreenBuild::Theme().GetConstant("spacing");
    menu.statisticsBtn =
        &ScreenBuild::TileButton(tiles.GetObject(), "Statistics", "icon_stats", "menu.statistics", "tile");
    engine::Button& options =
        ScreenBuild::TileButton(tiles.GetObject(), "Options", "icon_settings", "menu.options", "tile");
    // Two equal halves, whatever their labels.
    const Velquor::UITheme& t = ScreenBuild::Theme();
    const float half = (t.GetConstant("dialog_width") - 2 * t.GetConstant("margin") - tiles.separation) / 2;
    for (engine::Button* tile : {menu.statisticsBtn, &options}) {
        Velquor::LayoutElement& e = UIBuild::Element(tile->GetObject());
        e.minSize.x = half;
        e.expand = true;
    }
    // The screens the two tiles open.
    menu.statisticsBtn->AddListener([&menu] {
        if (menu.control != nullptr) menu.control->ShowStatistics();
    });
    options.AddListener([&menu, close] {
        if (menu.control != nullptr) menu.control->ShowOption();
        close();
    });
    menu.Bind();
    root.SetActive(false);
    return root;
}

}  // namespace

void ScreenTemplates::RegisterMenu(engine::Templates& templates) {
    ScreenTemplates::RegisterDialog(templates, UIMenu::TEMPLATE, MakeMenu);
}

}  // namespace brimlow
