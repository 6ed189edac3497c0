// SPDX-License-Identifier: MIT
#include "sdk/ui/UIGDPRConfirmDialog.h"

#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "sdk/ads/DataGDPRConfirm.h"
#include "sdk/ui/QXWidgets.h"

namespace QX {

using namespace QXWidgets;

namespace {

// Asks the player for consent to personalised ads and stores the answer. `Build` lays out title,
// scrolling text and two buttons; `AfterShow` marks the first showing as done and turns scrolling
// on; each button writes its answer to the consent record and closes the dialog. If there is no
// record, the dialog works the same but nothing is stored.
constexpr const char* CONSENT_TEXT =
    "This game is free because it shows advertisements.\n\n"
    "To choose and measure them, the game and its advertising partners use your device's advertising "
    "identifier, your approximate location from the network, the kind of device you use and how you "
    "play. Ads may be personalised from this information.\n\n"
    "If you agree, ads can be chosen for you. If you do not agree, you will still see ads, but they will "
    "not be personalised and fewer partners receive your data.\n\n"
    "Nothing you choose here changes how the game itself plays.\n\n"
    "Read our privacy policy for who our partners are and how long they keep data.";

}  // namespace

void UIGDPRConfirmDialog::AfterShow() {
    // Cleared as the dialog appears, not on an answer, so the flag is already false if the game
    // ends before a button is pressed.
    if (DataGDPRConfirm* record = DataGDPRConfirm::Instance()) record->SetGDPRFirstShow(false);
    if (mScrollRect) mScrollRect->SetEnabled(true);
}

void UIGDPRConfirmDialog::ClickAgree() {
    // Stored before `Close`, so whatever the close sets off already finds the new choice.
    if (DataGDPRConfirm* record = DataGDPRConfirm::Instance()) record->SetGDPRAgreeState(true);
    Close(true);
}

void UIGDPRConfirmDialog::ClickDisagree() {
    if (DataGDPRConfirm* record = DataGDPRConfirm::Instance()) record->SetGDPRAgreeState(false);
    Close(true);
}

engine::Object& UIGDPRConfirmDialog::Build(engine::Scene& scene, engine::Object* parent) {
    auto& dialog = NewTemplate<UIGDPRConfirmDialog>(scene, parent, TEMPLATE);
    engine::Object& safe = *dialog.safeArea;
    engine::Object& panel = Area(safe, "Panel", {0.06f, 0.12f}, {0.94f, 0.88f});
    Fill(panel, PANEL);
    Label(Area(panel, "Title", {0, 0.88f}, {1, 1}, 16), "Your privacy", 44, INK, true);

    engine::Object& viewport = Area(panel, "Scroll", {0, 0.18f}, {1, 0.88f}, 24);
    // The text is taller than this area; without clipping it would run over the title and the
    // buttons.
    viewport.clipChildren = true;
    viewport.raycastTarget = true;
    engine::Object& content = viewport.Scene().CreateObject("Content", &viewport);
    auto& t = content.Transform();
    // Anchored to the viewport's top edge with the pivot at its own top, the content takes the
    // viewport's width and hangs downwards from there.
    t.SetAnchors({0, 1}, {1, 1});
    t.pivot = {0.5f, 1};
    // With both vertical anchors at 1, the y value is the height itself. It is fixed, so a longer
    // text or larger font needs a larger number. On a safe area 1280 high the viewport is about
    // 633 high (0.76 x 0.70 x 1280, less 48 of margin), leaving some 467 to scroll.
    t.sizeDelta = {0, 1100};
    engine::Text& text = Label(Area(content, "Text", {0, 0}, {1, 1}), CONSENT_TEXT, 30, MUTED);
    text.alignment = engine::TextAlign::UpperLeft;
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    scroll.content = &content;
    // Stays off until `AfterShow` enables it.
    scroll.SetEnabled(false);
    dialog.mScrollRect = &scroll;

    engine::Object& row = Area(panel, "Buttons", {0, 0.02f}, {1, 0.16f}, 16);
    // Buttons 220 wide centred at -140 and 140 cover -250..-30 and 30..250, a gap of 60.
    dialog.mDisagreeBtn = &Button(Box(row, "Disagree", BUTTON_SIZE, {-140, 0}), "Disagree", GREY,
                                  [&dialog] { dialog.ClickDisagree(); });
    dialog.mAgreeBtn = &Button(Box(row, "Agree", BUTTON_SIZE, {140, 0}), "Agree", ACCENT,
                               [&dialog] { dialog.ClickAgree(); });
    return dialog.GetObject();
}

}  // namespace QX
