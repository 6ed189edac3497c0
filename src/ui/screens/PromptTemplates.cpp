// SPDX-License-Identifier: MIT
// The prompts' templates: "UINoMoreMove", "UIRate", "UIDev", the language list "UILanguage"
// with its row "Prefabs/UILanguageItem", and the loading cover "Prefabs/UILoading".
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/framework/ButtonFace.h"
#include "ui/framework/Containers.h"
#include "ui/framework/SlicedImage.h"
#include "ui/framework/UIBuild.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/PromptBuild.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIDev.h"
#include "ui/screens/UILanguage.h"
#include "ui/screens/UILanguageItem.h"
#include "ui/screens/UILoading.h"
#include "ui/screens/UINoMoreMove.h"
#include "ui/screens/UIRate.h"

namespace brimlow {
namespace {

using Velquor::UIBuild;

// Builds the object trees of the prompts, the language row and the loading cover in code, and
// registers each maker under its template name. A dialog maker creates a stretched root, adds the
// dialog component, has PromptBuild::Frame build the frame around it, and fills the frame's
// content from top to bottom. On the way it stores pointers to the parts in the component's
// fields, which is how the dialog reaches them later. Where a maker calls Bind, that comes after
// those pointers are set. Each maker returns its root inactive, so a new instance stays hidden
// until it is activated.
constexpr int RATE_STARS = 5;
constexpr float STAR_BUTTON = 100;
constexpr float STAR_PICTURE = 84;
constexpr float LANGUAGE_GAP = 14;

engine::Object& Row(engine::Object& content, std::string name, float separation = 16) {
    // The returned object is the container itself, so children added to it line up in the order
    // they are created. A negative separation makes them overlap.
    auto& row = UIBuild::Add<Velquor::HBoxContainer>(content, std::move(name));
    row.separation = separation;
    return row.GetObject();
}

engine::Object& MakeNoMoreMove(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = PromptBuild::Root(scene, parent, UINoMoreMove::TEMPLATE);
    auto& dialog = root.AddComponent<UINoMoreMove>();
    // Frame works on the dialog component, so the component has to be on the root before this
    // call.
    const Velquor::DialogFrame frame = PromptBuild::Frame(dialog, "title.nomoremove", true);
    dialog.titleText = frame.title;
    dialog.closeBtn = frame.close;
    engine::Object& line = Row(*frame.content, "Line", 24);
    PromptBuild::Picture(line, "Wand", "magic_wand", 112);
    engine::Text& tip = ScreenBuild::Label(line, "Tip", "nomoremove.tip", "body");
    // The tip takes the width that the 112 wide picture leaves free.
    UIBuild::Element(tip.GetObject()).expand = true;
    // An empty node serves as a spacer: it adds 4 of height to the column and asks for no width.
    UIBuild::Element(UIBuild::Node(*frame.content, "Gap")).minSize = {0, 4};
    engine::Object& buttons = Row(*frame.content, "Buttons");
    dialog.useBtn = &PromptBuild::OneLine(ScreenBuild::TextButton(buttons, "Ok", "menu.ok", "secondary"));
    dialog.getAnotherBtn = &PromptBuild::OneLine(
        ScreenBuild::RowButton(buttons, "FreeMove", "icon_video", "nomoremove.watch", "row_primary"));
    // Both buttons expand, so they share the row between them. Only minSize.y is set here, which
    // leaves the minimum width as the button builder made it.
    for (engine::Button* b : {dialog.useBtn, dialog.getAnotherBtn}) {
        Velquor::LayoutElement& e = UIBuild::Element(b->GetObject());
        e.expand = true;
        e.minSize.y = 104;
    }
    // Only the button for another move gets a veil, and it has to be made after that button
    // because it becomes its child.
    dialog.btnDisableImage = &PromptBuild::DisabledVeil(*dialog.getAnotherBtn);
    // Shown only once the table can no longer be won: back to where it still could be, or, when
    // it never could, the line that says so.
    dialog.rewindBtn = &PromptBuild::OneLine(
        ScreenBuild::RowButton(*frame.content, "Rewind", "icon_undo", "menu.rewind", "row_primary"));
    UIBuild::Element(dialog.rewindBtn->GetObject()).minSize.y = 104;
    dialog.neverWinnableText =
        &ScreenBuild::Label(*frame.content, "NeverWinnable", "rewind.never", "body_centre", true);
    // Bind comes after the last pointer is stored. A part added to the dialog later belongs above
    // this line, or Bind would run while its field is still unset.
    dialog.Bind();
    root.SetActive(false);
    return root;
}

engine::Object& MakeRate(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = PromptBuild::Root(scene, parent, UIRate::TEMPLATE);
    auto& dialog = root.AddComponent<UIRate>();
    const Velquor::DialogFrame frame = PromptBuild::Frame(dialog, "title.rate", true);
    dialog.closeButton = frame.close;
    // The cards are 84 wide and the gap is -40, so each starts 44 after the one before and the
    // four together span 4 * 84 - 3 * 40 = 216.
    engine::Object& fan = Row(*frame.content, "Cards", -40);
    fan.GetComponent<Velquor::HBoxContainer>()->alignment = Velquor::BoxContainer::Align::Center;
    // With 13 cards to a suit, ids 0, 25, 39 and 26 fall in suits 0, 1, 3 and 2, so the fan shows
    // one card of each suit.
    for (int id : {0, 25, 39, 26}) PromptBuild::Card(fan, "Card" + std::to_string(id), id, {84, 118});
    engine::Object& line = Row(*frame.content, "Line");
    engine::Text& text = ScreenBuild::Label(line, "Message", "rate.content", "message");
    UIBuild::Element(text.GetObject()).expand = true;
    engine::Object& stars = Row(*frame.content, "Stars", 8);
    stars.GetComponent<Velquor::HBoxContainer>()->alignment = Velquor::BoxContainer::Align::Center;
    // This colour comes from AddPromptLooks, which must have run on the theme before this maker
    // does.
    const engine::Color off = ScreenBuild::Theme().GetColor("star_off");
    for (int i = 0; i < RATE_STARS; ++i) {
        engine::Object& slot = UIBuild::Node(stars, "Star" + std::to_string(i + 1));
        // The slot itself takes the touch, so the whole 100 by 100 square reacts and not just the
        // 84 wide star inside it.
        slot.raycastTarget = true;
        UIBuild::Element(slot).minSize = {STAR_BUTTON, STAR_BUTTON};
        slot.AddComponent<Velquor::CenterContainer>();
        // The outline is 84 + 8 = 92 wide and centred with the star, so it reaches 4 beyond it on
        // each side. It is created first, so the lit star comes after it among the slot's
        // children.
        UIBuild::Icon(slot, "Off", "icon_star_outline", STAR_PICTURE + 8, off);
        engine::Object& on = PromptBuild::Picture(slot, "On", "star", STAR_PICTURE);
        on.SetActive(false);
        // Both lists grow in the same pass, so index i means the same star in each: index 0 is
        // "Star1", index 4 is "Star5". A star added to one list alone would break that pairing.
        dialog.stars.push_back(&on);
        dialog.starButtons.push_back(&slot.AddComponent<engine::Button>());
    }
    UIBuild::Element(UIBuild::Node(*frame.content, "Gap")).minSize = {0, 8};
    dialog.Bind();
    root.SetActive(false);
    return root;
}

// The developer panel speaks English only: it is not for players.
engine::Button& DevButton(engine::Object& grid, const char* name, const char* text) {
    engine::Button& button =
        PromptBuild::OneLine(UIBuild::Button(grid, name, text, "secondary", ScreenBuild::Theme()));
    UIBuild::Element(button.GetObject()).expand = true;
    return button;
}

engine::Object& MakeDev(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = PromptBuild::Root(scene, parent, UIDev::TEMPLATE);
    auto& dialog = root.AddComponent<UIDev>();
    // The empty key matters: LocalizedText::Apply skips an empty key, so the plain English title
    // set next is not overwritten when the language changes.
    const Velquor::DialogFrame frame = PromptBuild::Frame(dialog, "", true);
    frame.title->text = "Developer";
    dialog.closeBtn = frame.close;
    dialog.forceWinToggle = &ScreenBuild::SwitchRow(*frame.content, "ForceWin", "icon_developer", "");
    // SwitchRow returns the switch, not its label, so the label is found by its path. The path
    // depends on the object names SwitchRow gives, and a rename there must be followed here.
    engine::Text* label = dialog.forceWinToggle->GetObject().Find("Line/Label")->GetComponent<engine::Text>();
    label->text = "Force win";
    auto& grid = UIBuild::Add<Velquor::GridContainer>(*frame.content, "Buttons");
    // Five buttons in two columns make three rows, the last holding only the ad button.
    grid.columns = 2;
    grid.hSeparation = grid.vSeparation = 14;
    dialog.noMoreMoveBtn = &DevButton(grid.GetObject(), "NoMoreMove", "No more moves");
    dialog.rateBtn = &DevButton(grid.GetObject(), "Rate", "Rate prompt");
    dialog.addStarBtn = &DevButton(grid.GetObject(), "AddStar", "+1000 stars");
    dialog.addCoinBtn = &DevButton(grid.GetObject(), "AddCoin", "+1000 coins");
    dialog.adBtn = &DevButton(grid.GetObject(), "Ads", "Ad debugger");
    dialog.Bind();
    root.SetActive(false);
    return root;
}

engine::Object& MakeLanguageItem(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = scene.CreateObject("UILanguageItem", parent);
    const Velquor::PanelStyle& face = ScreenBuild::Theme().GetPanel("language");
    auto& item = root.AddComponent<UILanguageItem>();
    item.bgImage = &UIBuild::Face(root, face);
    // The margins repeat the padding of the face, so the line of text and check mark stays inside
    // the drawn panel.
    root.AddComponent<Velquor::MarginContainer>().margins = face.padding;
    root.raycastTarget = true;
    // Two equal columns across the dialog.
    const Velquor::UITheme& t = ScreenBuild::Theme();
    Velquor::LayoutElement& size = UIBuild::Element(root);
    // The width is what the dialog has left after its margins and one gap, halved. With a
    // dialog_width of 900 and a margin of 40 that is (900 - 80 - 14) / 2 = 403, and two rows plus
    // the gap fill the 820 again. The grid in MakeLanguage uses the same LANGUAGE_GAP, so the sum
    // holds if the constant changes.
    size.minSize = {(t.GetConstant("dialog_width") - 2 * t.GetConstant("margin") - LANGUAGE_GAP) / 2,
                    Velquor::UITheme::MIN_TOUCH_SIZE};
    engine::Object& line = Row(root, "Line", 8);
    // The title starts empty and has no key, because each instance is given its own language's
    // name later.
    item.titleText = &UIBuild::Label(line, "Title", "", "body", false, ScreenBuild::Theme());
    UIBuild::Element(item.titleText->GetObject()).expand = true;
    item.selectedGo = &ScreenBuild::Icon(line, "Selected", "icon_check", 40, "accent");
    item.selectedGo->SetActive(false);
    root.AddComponent<Velquor::ButtonFace>();
    item.button = &root.AddComponent<engine::Button>();
    item.Bind();
    root.SetActive(false);
    return root;
}

engine::Object& MakeLanguage(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = PromptBuild::Root(scene, parent, UILanguage::TEMPLATE);
    auto& dialog = root.AddComponent<UILanguage>();
    // This frame is built without a close button; the "Ok" button below the list is stored as
    // closeBtn instead.
    const Velquor::DialogFrame frame = PromptBuild::Frame(dialog, "title.language", false);
    auto& grid = UIBuild::Add<Velquor::GridContainer>(*frame.content, "Items");
    grid.columns = 2;
    grid.hSeparation = LANGUAGE_GAP;
    grid.vSeparation = 12;
    // The grid starts empty. The dialog gets it as the parent for its language rows, whose width
    // is worked out for these two columns.
    dialog.itemParent = &grid.GetObject();
    UIBuild::Element(UIBuild::Node(*frame.content, "Gap")).minSize = {0, 4};
    dialog.closeBtn = &ScreenBuild::TextButton(*frame.content, "Ok", "menu.ok", "primary");
    UIBuild::Element(dialog.closeBtn->GetObject()).minSize = {0, 104};
    root.SetActive(false);
    return root;
}

engine::Object& MakeLoading(engine::Scene& scene, engine::Object* parent) {
    const Velquor::UITheme& t = ScreenBuild::Theme();
    engine::Object& root = PromptBuild::Root(scene, parent, "UILoading");
    root.AddComponent<UILoading>();
    // The background image sits on the root, and the centred content goes into a stretched child
    // of its own. The lower colour, "illustration_bottom", is one that AddPromptLooks adds.
    engine::Image& felt = root.AddComponent<engine::Image>();
    felt.color = t.GetColor("header");
    felt.bottomColor = t.GetColor("illustration_bottom");
    // The cover takes touches over its whole area, so they do not reach the screen beneath it
    // while it is shown.
    root.raycastTarget = true;
    engine::Object& centre = UIBuild::Node(root, "Center");
    centre.Transform().Stretch();
    centre.AddComponent<Velquor::CenterContainer>();
    auto& column = UIBuild::Add<Velquor::VBoxContainer>(centre, "Column");
    column.alignment = Velquor::BoxContainer::Align::Center;
    column.separation = 36;
    // The four aces, fanned.
    auto& fan = UIBuild::Add<Velquor::HBoxContainer>(column.GetObject(), "Aces");
    // Cards 110 wide with a gap of -34 start 76 apart, so the fan is 4 * 110 - 3 * 34 = 338 wide.
    fan.separation = -34;
    UIBuild::Element(fan.GetObject()).fill = false;
    // Ids run through one suit after another, 13 to a suit, so suit * 13 gives 0, 13, 26 and 39,
    // the first card of each.
    for (int suit = 0; suit < 4; ++suit)
        PromptBuild::Card(fan.GetObject(), "Ace" + std::to_string(suit), suit * 13, {110, 154});
    engine::Text& title =
        ScreenBuild::Label(column.GetObject(), "Title", "game.title", "loading_title", false);
    UIBuild::Element(title.GetObject()).fill = false;
    engine::Text& loading =
        ScreenBuild::Label(column.GetObject(), "Loading", "menu.loading", "loading", false);
    UIBuild::Element(loading.GetObject()).fill = false;
    root.SetActive(false);
    return root;
}

}  // namespace

// The four makers that build a dialog with a frame go through RegisterDialog; the language row and
// the loading cover have no frame and go through RegisterTemplate. Lookups use the TEMPLATE
// constant, not the name the maker gives its root object.
void ScreenTemplates::RegisterPrompts(engine::Templates& templates) {
    ScreenTemplates::RegisterDialog(templates, UINoMoreMove::TEMPLATE, &MakeNoMoreMove);
    ScreenTemplates::RegisterDialog(templates, UIRate::TEMPLATE, &MakeRate);
    ScreenTemplates::RegisterDialog(templates, UIDev::TEMPLATE, &MakeDev);
    ScreenTemplates::RegisterDialog(templates, UILanguage::TEMPLATE, &MakeLanguage);
    ScreenTemplates::RegisterTemplate(templates, UILanguageItem::TEMPLATE, &MakeLanguageItem);
    ScreenTemplates::RegisterTemplate(templates, UILoading::TEMPLATE, &MakeLoading);
}

}  // namespace brimlow
