// SPDX-License-Identifier: MIT
// "UIOption": the options in the standard frame: six switch rows, the language row (its name at
// the end, opening the language list), the guide, and the progress file's export and import side by side.
#include "control/Control.h"
#include "engine/Button.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/framework/ButtonFace.h"
#include "ui/framework/Containers.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIOption.h"

namespace brimlow {
namespace {

using Velquor::UIBuild;

// A row like the switch rows that opens the language list; the current language at its end.
engine::Button& LanguageRow(engine::Object& content, UIOption& option) {
    const Velquor::UITheme& t = ScreenBuild::Theme();
    engine::Object& row = UIBuild::Panel(content, "Language", "row", t);
    row.raycastTarget = true;
    UIBuild::Element(row).minSize = {0, Velquor::UITheme::MIN_TOUCH_SIZE};
    auto& line = UIBuild::Add<Velquor::HBoxContainer>(row, "Line");
    line.separation = 20;
    ScreenBuild::Icon(line.GetObject(), "Icon", "icon_language", t.GetConstant("row_icon"), "header");
    engine::Text& label = ScreenBuild::Label(line.GetObject(), "Label", "option.language", "body");
    UIBuild::Element(label.GetObject()).expand = true;
    option.languageText = &UIBuild::Label(line.GetObject(), "Value", "", "row_value", false, t);
    ScreenBuild::Icon(line.GetObject(), "Chevron", "icon_chevron", 40, "text_muted");
    row.AddComponent<Velquor::ButtonFace>();
    return row.AddComponent<engine::Button>();
}

// Export and import share one row of two tiles: they are rarely used, and the list must stay
// short enough for the screen. A long label shrinks to its tile.
void ProgressRow(engine::Object& content, UIOption& option) {
    auto& row = UIBuild::Add<Velquor::HBoxContainer>(content, "Progress");
    const Velquor::UITheme& t = ScreenBuild::Theme();
    row.separation = t.GetConstant("spacing");
    option.exportBtn =
        &ScreenBuild::TileButton(row.GetObject(), "Export", "icon_export", "option.export", "tile");
    option.importBtn =
        &ScreenBuild::TileButton(row.GetObject(), "Import", "icon_import", "option.import", "tile");
    const float half = (t.GetConstant("dialog_width") - 2 * t.GetConstant("margin") - row.separation) / 2;
    const float inset = t.GetButton("tile").face.padding.Width();
    for (engine::Button* tile : {option.exportBtn, option.importBtn}) {
        Velquor::LayoutElement& e = UIBuild::Element(tile->GetObject());
        e.minSize.x = half;
        e.expand = true;
        ScreenBuild::Localized(*tile->GetObject().Find("Column/Label")->GetComponent<engine::Text>())
            .fitWidth = half - inset;
    }
}

engine::Object& MakeOption(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = scene.CreateObject(std::string(UIOption::TEMPLATE), parent);
    root.Transform().Stretch();
    auto& option = root.AddComponent<UIOption>();
    const Velquor::DialogFrame frame = ScreenBuild::Frame(option, "title.options", true);
    frame.close->AddListener([&option] { UIController::CloseDialog(&option, true); });
    engine::Object& content = *frame.content;
    option.hintToggle = &ScreenBuild::SwitchRow(content, "Hint", "icon_hint", "option.hint");
    option.soundToggle = &ScreenBuild::SwitchRow(content, "Sound", "icon_sound", "option.sound");
    option.draw3Toggle = &ScreenBuild::SwitchRow(content, "Draw3", "icon_new", "option.draw3");
    option.lefthandToggle = &ScreenBuild::SwitchRow(content, "LeftHand", "icon_hand", "option.leftHand");
    option.magicWandToggle = &ScreenBuild::SwitchRow(content, "MagicWand", "icon_magic", "option.magicWand");
    option.winnableToggle = &ScreenBuild::SwitchRow(content, "Winnable", "icon_check", "option.winnable");
    LanguageRow(content, option).AddListener([&option] {
        if (option.control != nullptr) option.control->ShowLanguage();
    });
    option.guideBtn = &ScreenBuild::RowButton(content, "Guide", "icon_help", "option.guide", "row_secondary");
    ProgressRow(content, option);
    option.Bind();
    root.SetActive(false);
    return root;
}

}  // namespace

void ScreenTemplates::RegisterOption(engine::Templates& templates) {
    ScreenTemplates::RegisterDialog(templates, UIOption::TEMPLATE, MakeOption);
}

}  // namespace brimlow
