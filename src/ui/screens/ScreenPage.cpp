// SPDX-License-Identifier: MIT
#include "ui/screens/ScreenPage.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "ui/framework/Containers.h"
#include "ui/framework/DialogClips.h"
#include "ui/framework/UIBuild.h"
#include "ui/framework/UIDialog.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/ScreenBuild.h"

namespace brimlow {

namespace {

using Velquor::UIBuild;

// A minimum that leaves a little air around the 88 high slot at the bar's end.
constexpr float BAR_HEIGHT = 96;

}  // namespace

ScreenPage ScreenPage::Build(Velquor::UIDialog& dialog, std::string titleKey, float margin) {
    const Velquor::UITheme& t = ScreenBuild::Theme();
    engine::Object& root = dialog.GetObject();
    // The felt, darker towards the bottom, so the screen reads as part of the table.
    engine::Image& felt = root.AddComponent<engine::Image>();
    felt.color = t.GetColor("header");
    felt.bottomColor = engine::Color{12, 58, 36, 255};
    // Covers the table for presses as well as for the eye.
    felt.raycastTarget = true;
    // The same constant names the frame made below, so the clips find the page.
    Velquor::DialogClips::Attach(dialog, PAGE_PATH);

    ScreenPage p;
    auto& frame = UIBuild::Add<Velquor::MarginContainer>(root, PAGE_PATH);
    frame.GetObject().Transform().Stretch();
    // A margin of 20 becomes 20, 30, 20 and 40.
    frame.margins = {margin, margin * 1.5f, margin, margin * 2};
    p.page = &frame.GetObject();
    auto& column = UIBuild::Add<Velquor::VBoxContainer>(*p.page, "Column");
    column.separation = t.GetConstant("spacing") * 1.25f;

    auto& bar = UIBuild::Add<Velquor::HBoxContainer>(column.GetObject(), "Bar");
    bar.separation = t.GetConstant("spacing");
    UIBuild::Element(bar.GetObject()).minSize = {0, BAR_HEIGHT};
    p.close = &UIBuild::IconButton(bar.GetObject(), "Close", "icon_close", "round_dark", t);
    UIBuild::Element(p.close->GetObject()).fill = false;
    p.title = &ScreenBuild::Label(bar.GetObject(), "Title", std::move(titleKey), "title", false);
    UIBuild::Element(p.title->GetObject()).expand = true;
    // A long title shrinks rather than pushing the buttons off the bar.
    ScreenBuild::Localized(*p.title).fitWidth = 720 - 2 * margin - 2 * (88 + t.GetConstant("spacing"));
    ScreenBuild::Localized(*p.title).minFontSize = 28;
    // Label() set the key before these limits existed, so the text is applied again to respect
    // them. With a margin of 20 and a spacing of 16, the title may be 720 - 40 - 208 = 472 wide.
    ScreenBuild::Localized(*p.title).Apply();
    auto& end = UIBuild::Add<Velquor::HBoxContainer>(bar.GetObject(), "End");
    // Reserved even when empty, to balance the close button and keep the title centred. The 88 is
    // also counted in fitWidth above, so change both together.
    UIBuild::Element(end.GetObject()).minSize = {88, 88};
    UIBuild::Element(end.GetObject()).fill = false;
    p.barEnd = &end.GetObject();

    auto& body = UIBuild::Add<Velquor::VBoxContainer>(column.GetObject(), "Body");
    body.separation = t.GetConstant("spacing") * 1.25f;
    // The body takes all the height left under the bar.
    UIBuild::Element(body.GetObject()).expand = true;
    p.body = &body.GetObject();
    // The pointers refer to objects in the dialog's tree and are good only as long as it lives.
    return p;
}

}  // namespace brimlow
