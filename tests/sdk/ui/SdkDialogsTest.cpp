// SPDX-License-Identifier: MIT
// The message box, the age gate, the consent dialog and the quit dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "sdk/ads/AgeGateController.h"
#include "sdk/ads/DataGDPRConfirm.h"
#include "sdk/core/QXPrefs.h"
#include "sdk/ui/QXAgeGate.h"
#include "sdk/ui/QXButtonRow.h"
#include "sdk/ui/QXCommonMsgDialog.h"
#include "sdk/ui/QXQuitWindow.h"
#include "sdk/ui/QXSlider.h"
#include "sdk/ui/QXWidgets.h"
#include "sdk/ui/UIGDPRConfirmDialog.h"
#include "sdk/ui/UIUtils.h"
#include "sdk/ui/UiTestSupport.h"

namespace {

using QX::MsgBtnData;
using QX::QXCommonMsgDialog;

// Checks the message box, the age gate, the consent dialog and the plain quit dialog by clicking,
// pressing Back and reading what they store. Each test opens its dialogs in a fresh UI world and
// runs a frame after opening them before it uses their controls. Results are read from the
// callbacks, from the world's records of opened pages and moves to the background, and from the
// stored age and consent. The helper here returns the object names of a message box's buttons in
// their order.
std::vector<std::string> ButtonNames(const QXCommonMsgDialog& box) {
    std::vector<std::string> names;
    for (const engine::Button* button : box.buttons) names.push_back(button->GetObject().name);
    return names;
}

TEST(SdkDialogs, TheMessageBoxLaysOutItsButtonsAndAnyButtonRunsItsCallbackAndCloses) {
    UiTest::World world;
    std::vector<std::string> pressed;
    QXCommonMsgDialog* box = QXCommonMsgDialog::Show(
        "Upgrade", "A new version", [&] { pressed.push_back("ok"); }, [&] { pressed.push_back("cancel"); },
        &world.canvas);
    ASSERT_NE(box, nullptr);
    // Although the ok callback is passed first, Cancel is the first button and ok the second,
    // which is why the click below goes to index 1.
    EXPECT_EQ(ButtonNames(*box), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(box->btnLayoutGroup->spacing, 50);
    EXPECT_EQ(QX::QXWidgets::ButtonLabel(box->buttons[0]->GetObject())->text, "Cancel");
    EXPECT_EQ(box->buttons[1]->GetObject().GetComponent<engine::Image>()->color,
              QX::UIUtils::ColorWithHtmlStr("#51C5C1"));
    EXPECT_EQ(box->uiTitle->text, "Upgrade");
    world.Frames(1);
    world.Click(box->buttons[1]->GetObject());
    EXPECT_EQ(pressed, std::vector<std::string>{"ok"});
    world.Frames(1);
    EXPECT_EQ(world.canvas.Find(QXCommonMsgDialog::TEMPLATE), nullptr);

    std::vector<MsgBtnData> three(3);
    // Each button gets an empty callback, as this box is only measured and never clicked.
    for (int i = 0; i < 3; ++i)
        three[i] = {i + 1, "B" + std::to_string(i), engine::WHITE, engine::BLACK, 30, {}};
    QXCommonMsgDialog* wide = QXCommonMsgDialog::Show("Three", "", three, &world.canvas);
    ASSERT_NE(wide, nullptr);
    // The spacing depends on the number of buttons: 50 between two, but 10 between three, so that
    // the wider row still fits the panel.
    EXPECT_EQ(wide->btnLayoutGroup->spacing, 10);
    // The row stays inside the box: three buttons, 10 apart, within the panel.
    const engine::Rect first = engine::Canvas::ScreenRect(wide->buttons[0]->GetObject());
    const engine::Rect last = engine::Canvas::ScreenRect(wide->buttons[2]->GetObject());
    const engine::Rect row = engine::Canvas::ScreenRect(wide->btnLayoutGroup->GetObject());
    // Half a pixel of tolerance for the rounding between canvas units and pixels.
    EXPECT_GE(first.x, row.x - 0.5f);
    EXPECT_LE(last.x + last.w, row.x + row.w + 0.5f);

    // A box without buttons could not be answered, so none is made and the caller gets null.
    EXPECT_EQ(QXCommonMsgDialog::Show("None", "", std::vector<MsgBtnData>{}, &world.canvas), nullptr);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning, "Msg dialog btnDatas is null"));
}

TEST(SdkDialogs, HtmlColoursParseAndAnythingElseIsBlackWithAWarning) {
    UiTest::World world;
    struct Case {
        std::string text;
        engine::Color colour;
        bool warned;
    };
    // Accepted are "#" and 3, 4, 6 or 8 hex digits. In the short forms each digit is doubled, so
    // the 8 in "#f008" becomes an alpha of 0x88, and without alpha digits the colour is opaque. A
    // missing "#", five digits, letters beyond F and an empty string all fall back to black.
    const std::vector<Case> cases = {
        {"#51C5C1", {0x51, 0xC5, 0xC1, 255}, false},
        {"#a9a9a9", {0xA9, 0xA9, 0xA9, 255}, false},
        {"#51C5C180", {0x51, 0xC5, 0xC1, 0x80}, false},
        {"#f00", {255, 0, 0, 255}, false},
        {"#f008", {255, 0, 0, 0x88}, false},
        {"51C5C1", engine::BLACK, true},
        {"#51C5C", engine::BLACK, true},
        {"#GGGGGG", engine::BLACK, true},
        {"", engine::BLACK, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a warning left by an earlier text is not taken for this
        // one's.
        world.log.Clear();
        EXPECT_EQ(QX::UIUtils::ColorWithHtmlStr(c.text), c.colour) << c.text;
        // Compared with the expected flag, so a valid colour that logs a warning fails just like
        // an invalid one that stays silent.
        EXPECT_EQ(world.log.Has("Parse html color str : " + c.text + " error!"), c.warned) << c.text;
    }
}

TEST(SdkDialogs, TheAgeGateTakesAnAgeFromTheSliderAndStoresItOnConfirm) {
    UiTest::World world;
    int confirmed = 0;
    QX::QXAgeGate* gate =
        QX::QXAgeGate::ShowAgeGate(&world.canvas, "https://example.com/privacy", [&] { ++confirmed; });
    ASSERT_NE(gate, nullptr);
    world.Frames(1);
    // An age of 0 means that nothing has been chosen yet, so the confirm button stays disabled.
    EXPECT_FALSE(gate->uiConfirmBtn->interactable);
    EXPECT_EQ(gate->uiAgeText->text, "0");

    // The slider's 0 to 1 stands for 0 to 100 years in whole numbers: 0.004 is 0.4 of a year,
    // which still gives 0 and keeps the button disabled.
    gate->uiSlider->SetValue(0.004f);
    EXPECT_EQ(gate->age, 0);
    EXPECT_FALSE(gate->uiConfirmBtn->interactable);

    // A tap right of the track's end sets the slider to its end.
    const engine::Vec2 local{300, 0};
    engine::PointerEvent tap;
    // The handler takes a screen position, so the canvas point is converted first.
    tap.position = engine::Canvas::CanvasToScreen(local, gate->GetObject());
    gate->OnBGClick(tap);
    EXPECT_FLOAT_EQ(gate->uiSlider->Value(), 1);
    EXPECT_EQ(gate->age, 100);
    EXPECT_TRUE(world.log.Has("OnPointerClick evenData.position: "));

    // Pressing on the track itself: a quarter of the way along.
    const engine::Rect track = engine::Canvas::ScreenRect(gate->uiSlider->GetObject());
    // This goes through a real click at a screen position, unlike the direct call above: 0.25 of
    // the track gives the age 25.
    world.ClickAt({track.x + track.w * 0.25f, track.y + track.h / 2});
    EXPECT_EQ(gate->age, 25);
    EXPECT_EQ(gate->uiAgeText->text, "25");
    EXPECT_TRUE(gate->uiConfirmBtn->interactable);

    world.Click(gate->uiPriacyBtn->GetObject());
    EXPECT_EQ(world.opened, std::vector<std::string>{"https://example.com/privacy"});
    world.Click(gate->uiConfirmBtn->GetObject());
    EXPECT_EQ(confirmed, 1);
    // The age is stored by the confirm button; until then it lives only in the dialog.
    EXPECT_EQ(QX::AgeGateController::Instance()->GetUserAge(), 25);

    // Asked once: with an age stored the callback runs at once and nothing opens.
    EXPECT_EQ(QX::QXAgeGate::ShowAgeGate(&world.canvas, "", [&] { ++confirmed; }), nullptr);
    EXPECT_EQ(confirmed, 2);
}

TEST(SdkDialogs, TheBackKeyClosesTheAgeGateWithoutAnAgeButNotTheConsentDialog) {
    UiTest::World world;
    int confirmed = 0;
    QX::QXAgeGate* gate = QX::QXAgeGate::ShowAgeGate(&world.canvas, "", [&] { ++confirmed; });
    ASSERT_NE(gate, nullptr);
    world.Frames(1);
    // Sets the slider to 30 years, so the 0 read back below shows that the back key discards a
    // choice that was not confirmed.
    gate->uiSlider->SetValue(0.3f);
    world.Back();
    // The callback runs all the same, so whatever waits for the age gate goes on without an age.
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(QX::AgeGateController::Instance()->GetUserAge(), 0);

    auto* consent = QX::QXFloatDialog::Create<QX::UIGDPRConfirmDialog>(&world.canvas);
    ASSERT_NE(consent, nullptr);
    // Scrolling is off after creation and comes on in the frame after Show.
    EXPECT_FALSE(consent->mScrollRect->IsEnabled());
    consent->Show(true);
    world.Frames(1);
    EXPECT_TRUE(consent->mScrollRect->IsEnabled());
    QX::DataGDPRConfirm& record = *QX::DataGDPRConfirm::Instance();
    // Already false before a button is pressed: showing the dialog is enough, an answer is not
    // needed.
    EXPECT_FALSE(record.GetGDPRFirstShow());
    world.Back();
    world.Back();
    // The back key has no effect here, even when pressed twice; the dialog waits for one of its
    // buttons.
    EXPECT_TRUE(consent->IsShow());
    world.Click(consent->mDisagreeBtn->GetObject());
    EXPECT_FALSE(record.GetGDPRAgreeState());
    // The stored text is compared as a whole, so the order of the keys and the lack of spaces
    // count too.
    EXPECT_EQ(QX::QXPrefs::GetString(QX::DataGDPRConfirm::GDPRConfirmName),
              R"({"firstShow":false,"agree":false})");
}

TEST(SdkDialogs, ThePlainQuitDialogSendsTheGameToTheBackgroundOnlyOnExit) {
    UiTest::World world;
    auto* quit = QX::QXFloatDialog::Create<QX::QXQuitWindow>(&world.canvas);
    ASSERT_NE(quit, nullptr);
    quit->Show(true);
    world.Frames(1);
    world.Click(*world.canvas.Find("QXQuitWindow/Safe/Panel/Cancel"));
    EXPECT_EQ(world.backgrounded, 0);
    EXPECT_EQ(world.canvas.Find(QX::QXQuitWindow::TEMPLATE), nullptr);  // closed, so gone

    // The first dialog was destroyed when it closed, so a new one has to be created; the old
    // pointer must not be shown again.
    quit = QX::QXFloatDialog::Create<QX::QXQuitWindow>(&world.canvas);
    quit->Show(true);
    world.Frames(1);
    world.Click(*quit->GetObject().Find("Safe/Panel/Exit"));
    EXPECT_EQ(world.backgrounded, 1);
    // Exit closes the dialog as well, so it is not still open when the player comes back to the
    // game.
    EXPECT_EQ(world.canvas.Find(QX::QXQuitWindow::TEMPLATE), nullptr);
}

}  // namespace
