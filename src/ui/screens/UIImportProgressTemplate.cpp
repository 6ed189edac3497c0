// SPDX-License-Identifier: MIT
// "UIImportProgress": the import's question in the standard frame: a line on what happens, a table
// of the four figures now and in the file, the file's name, then No and Yes.
#include "engine/Button.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/framework/Containers.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIImportProgress.h"

namespace brimlow {
namespace {

using Velquor::UIBuild;

// Builds the import question once as an inactive object tree and registers its builder under the
// dialog's template name. The builder adds the dialog component first, then hands it pointers to
// the texts and buttons as they are made, so that the dialog can fill and bind them later. This
// width is shared by the headings and the figures, which keeps the two value columns aligned.
constexpr float VALUE_WIDTH = 150;

// Returns the root, hidden and with its buttons bound; the figures and the file name stay blank
// until the dialog's Set is called.
engine::Object& MakeImportProgress(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = scene.CreateObject(std::string(UIImportProgress::TEMPLATE), parent);
    root.Transform().Stretch();
    auto& dialog = root.AddComponent<UIImportProgress>();
    const Velquor::DialogFrame frame = ScreenBuild::Frame(dialog, "import.title", true);
    dialog.closeBtn = frame.close;
    engine::Object& content = *frame.content;
    const Velquor::UITheme& t = ScreenBuild::Theme();

    // In a row the text is measured at the panel's width instead of widening the panel.
    auto& note = UIBuild::Add<Velquor::HBoxContainer>(content, "Note");
    engine::Text& line = ScreenBuild::Label(note.GetObject(), "Text", "import.content", "body_centre");
    UIBuild::Element(line.GetObject()).expand = true;

    engine::Object& table = UIBuild::Panel(content, "Table", "table", t);
    auto& rows = UIBuild::Add<Velquor::VBoxContainer>(table, "Rows");
    rows.separation = 2;
    engine::Object& head = ScreenBuild::TableRow(rows.GetObject(), "Head", false);
    // An empty cell that expands as the captions below do, pushing the two headings over their
    // value columns.
    UIBuild::Element(UIBuild::Node(head, "Caption")).expand = true;
    for (const auto& [name, key] : {std::pair{"Now", "import.now"}, std::pair{"File", "import.file"}}) {
        LocalizedText& localized =
            ScreenBuild::Localized(ScreenBuild::TableCell(head, name, "stat_head", VALUE_WIDTH));
        // Translated headings vary in length, so the text is given the same width as its cell.
        localized.fitWidth = VALUE_WIDTH;
        localized.SetKey(key);
    }
    // Row r takes its caption from ROW_KEYS and stores its cells at the same index, which is where
    // Set writes the figures.
    for (int r = 0; r < UIImportProgress::ROWS; ++r) {
        const std::string key(UIImportProgress::ROW_KEYS[r]);
        // The row is named by the part of the key after the dot, so "menu.stars" gives "stars"; a
        // key without a dot would be used whole, as npos + 1 wraps to 0. The last argument is true
        // for rows 0 and 2, which makes the rows alternate.
        engine::Object& row =
            ScreenBuild::TableRow(rows.GetObject(), key.substr(key.find('.') + 1), r % 2 == 0);
        engine::Text& caption = ScreenBuild::Label(row, "Caption", key, "stat_caption");
        UIBuild::Element(caption.GetObject()).expand = true;
        dialog.nowTexts[r] = &ScreenBuild::TableCell(row, "Now", "stat_value", VALUE_WIDTH);
        dialog.fileTexts[r] = &ScreenBuild::TableCell(row, "File", "stat_value", VALUE_WIDTH);
    }

    auto& name = UIBuild::Add<Velquor::HBoxContainer>(content, "FileName");
    // Built with plain text instead of a key, since Set writes the file's name here.
    dialog.fileNameText = &UIBuild::Label(name.GetObject(), "Text", "", "caption", true, t);
    dialog.fileNameText->alignment = engine::TextAlign::MiddleCenter;
    UIBuild::Element(dialog.fileNameText->GetObject()).expand = true;

    auto& buttons = UIBuild::Add<Velquor::HBoxContainer>(content, "Buttons");
    buttons.separation = t.GetConstant("spacing");
    dialog.cancelBtn = &ScreenBuild::TextButton(buttons.GetObject(), "Cancel", "menu.no", "secondary");
    dialog.okBtn = &ScreenBuild::TextButton(buttons.GetObject(), "Ok", "menu.yes", "primary");
    // Both buttons expand, so they share the width of the row.
    for (engine::Button* b : {dialog.cancelBtn, dialog.okBtn}) UIBuild::Element(b->GetObject()).expand = true;
    // Must follow the creation of the buttons, because Bind skips null ones and does its work only
    // once; the later Start then changes nothing.
    dialog.Bind();
    root.SetActive(false);
    return root;
}

}  // namespace

void ScreenTemplates::RegisterImportProgress(engine::Templates& templates) {
    ScreenTemplates::RegisterDialog(templates, UIImportProgress::TEMPLATE, MakeImportProgress);
}

}  // namespace brimlow
