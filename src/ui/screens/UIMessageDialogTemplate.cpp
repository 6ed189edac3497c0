// SPDX-License-Identifier: MIT
// The message boxes' templates: "UIMessageDialog" (a title banner) and "UINYBox" (none), each
// with its content and the button groups of the three styles.
#include "engine/Button.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/framework/Containers.h"
#include "ui/framework/UIBuild.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIMessageDialog.h"

namespace brimlow {
namespace {

using Velquor::UIBuild;

// Builds the object tree of a message box, with or without a title banner, and registers a builder
// for each of the two. MakeBox creates the root and its dialog component, lays out the message and
// one button group for each style, and stores the pieces in the dialog's fields, through which the
// dialog later works. Group makes the rows and Answer the buttons in them. Style and listeners
// come last because they need those fields filled.
engine::Object& Group(engine::Object& content, const char* name) {
    auto& row = UIBuild::Add<Velquor::HBoxContainer>(content, name);
    row.separation = ScreenBuild::Theme().GetConstant("spacing");
    return row.GetObject();
}

engine::Button& Answer(engine::Object& group, const char* name, const char* key, const char* style) {
    engine::Button& button = ScreenBuild::TextButton(group, name, key, style);
    // Lets the answers share out the row's width instead of keeping to the size of their labels.
    UIBuild::Element(button.GetObject()).expand = true;
    return button;
}

engine::Object& MakeBox(engine::Scene& scene, engine::Object* parent, bool withTitle) {
    engine::Object& root = scene.CreateObject(
        std::string(withTitle ? UIMessageDialog::TEMPLATE : UIMessageDialog::TEMPLATE_NO_TITLE), parent);
    root.Transform().Stretch();
    auto& box = root.AddComponent<UIMessageDialog>();
    const Velquor::DialogFrame frame = ScreenBuild::Frame(box, "", true, withTitle);
    box.titleText = frame.title;
    box.closeBtn = frame.close;

    // In a row the message is measured at the panel's width instead of widening the panel.
    engine::Object& line = Group(*frame.content, "Line");
    // The text starts empty; SetContent fills it for each box.
    box.contentText = &UIBuild::Label(line, "Message", "", "message", true, ScreenBuild::Theme());
    // A short message still gets a calm block of space.
    Velquor::LayoutElement& message = UIBuild::Element(box.contentText->GetObject());
    message.minSize = {0, 120};
    message.expand = true;
    UIBuild::Element(UIBuild::Node(*frame.content, "Gap")).minSize = {0, 8};

    // All three groups exist in every box and SetStyle picks one. The order of creation is the
    // order in the row, so NY creates Cancel first and YN creates Ok first.
    box.styleY = &Group(*frame.content, "StyleY");
    box.styleY_okBtn = &Answer(*box.styleY, "Ok", "menu.ok", "primary");
    box.styleNY = &Group(*frame.content, "StyleNY");
    box.cancelBtn = &Answer(*box.styleNY, "Cancel", "menu.no", "secondary");
    box.styleNY_okBtn = &Answer(*box.styleNY, "Ok", "menu.yes", "primary");
    box.styleYN = &Group(*frame.content, "StyleYN");
    box.styleYN_okBtn = &Answer(*box.styleYN, "Ok", "menu.yes", "primary");
    box.styleYN_cancelBtn = &Answer(*box.styleYN, "Cancel", "menu.no", "secondary");
    // Show sets the wanted style later; until then this leaves one group active instead of three.
    box.SetStyle(UIMessageDialog::Style::Comfirm);
    // Has to follow the button assignments: Bind skips null buttons, and its flag keeps a later
    // call from coming back for them.
    box.Bind();
    root.SetActive(false);
    return root;
}

}  // namespace

// A builder receives only the scene and the parent, so each lambda fixes the title choice for its
// template name.
void ScreenTemplates::RegisterMessageBoxes(engine::Templates& templates) {
    ScreenTemplates::RegisterDialog(templates, UIMessageDialog::TEMPLATE,
                                    [](engine::Scene& scene, engine::Object* parent) -> engine::Object& {
                                        return MakeBox(scene, parent, true);
                                    });
    ScreenTemplates::RegisterDialog(templates, UIMessageDialog::TEMPLATE_NO_TITLE,
                                    [](engine::Scene& scene, engine::Object* parent) -> engine::Object& {
                                        return MakeBox(scene, parent, false);
                                    });
}

}  // namespace brimlow
