// SPDX-License-Identifier: MIT
// Every SDK dialog drawn by the headless renderer into sdk_dialog_<name>.png in the test's
// build folder, on a tall phone screen with a notch; each of its texts must fit its rect.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "sdk/ui/QXAdBreak.h"
#include "sdk/ui/QXAgeGate.h"
#include "sdk/ui/QXCommonMsgDialog.h"
#include "sdk/ui/QXQuitWindow.h"
#include "sdk/ui/SelfAdDialogPresenter.h"
#include "sdk/ui/SelfAdQuitDialog.h"
#include "sdk/ui/UIGDPRConfirmDialog.h"
#include "sdk/ui/UiTestSupport.h"

namespace {

// Opens each SDK dialog in a world of its own, measures its texts and saves a picture of it. A
// case pairs the name used for the file and in the messages with a function that opens the dialog.
// The test fixes the safe area and screen size first, then opens the dialog and runs frames so
// that it is laid out before anything is measured.
struct Case {
    std::string name;
    std::function<void(UiTest::World&)> open;
};

TEST(SdkDialogsPicture, EveryDialogFitsItsTextsOnATallNotchedScreen) {
    const std::vector<Case> cases = {
        {"message",
         [](UiTest::World& w) {
             QX::QXCommonMsgDialog::Show("Upgrade",
                                         "There is a New Version Available. \n Get new Version now!",
                                         QX::Callback<>{}, QX::Callback<>{}, &w.canvas);
         }},
        {"age_gate",
         [](UiTest::World& w) { QX::QXAgeGate::ShowAgeGate(&w.canvas, "https://example.com", {}); }},
        {"consent",
         [](UiTest::World& w) { QX::QXFloatDialog::Create<QX::UIGDPRConfirmDialog>(&w.canvas)->Show(true); }},
        {"quit",
         [](UiTest::World& w) { QX::QXFloatDialog::Create<QX::QXQuitWindow>(&w.canvas)->Show(true); }},
        {"quit_promotion",
         [](UiTest::World& w) {
             auto* quit =
                 QX::QXFloatDialog::Create<QX::SelfAdQuitDialog>(&w.canvas, QX::SelfAdQuitDialog::TEMPLATE);
             // The campaign has to be in place before ShowQuitDialog, or the dialog would show
             // only its buttons.
             quit->adUnit = &w.Campaign("org.example.alpha");
             quit->ShowQuitDialog();
         }},
        {"ad_break", [](UiTest::World& w) { QX::QXAdBreak::Make(&w.canvas)->SetActive(true); }},
        {"promotion",
         [](UiTest::World& w) {
             // The presenter is gone when this function returns, so the dialog drawn afterwards
             // must not need it.
             QX::SelfAdDialogPresenter presenter;
             presenter.Present(w.canvas, w.Campaign("org.example.alpha"), "Interstitial",
                               QX::AdBannerPosition::Bottom, {});
         }},
    };
    QX::QXView::SetSafeAreaProvider([](engine::Vec2 screen) {
        // With y counted from the bottom, a 1170 pixel screen gives a height of 1090, which leaves
        // 80 pixels free at the top.
        return engine::Rect{0, 0, screen.x, screen.y - 80};
    });
    for (const Case& c : cases) {
        UiTest::World world;
        world.engine->SetScreenSize(540, 1170);
        c.open(world);
        // The frames let the show hooks run and the campaign pictures load; without them the
        // content of those dialogs would still be hidden.
        world.Frames(3);
        for (engine::Text* text : world.canvas.GetComponentsInChildren<engine::Text>()) {
            const engine::Vec2 size = text->GetObject().Transform().Size();
            const engine::Vec2 needed = text->PreferredSize();
            // One unit of slack absorbs rounding: in a rect 200 wide, a text that needs 200.6
            // passes and one that needs 201.5 fails. A failure does not end the loop, so the
            // picture is still saved.
            EXPECT_LE(needed.x, size.x + 1) << c.name << ": \"" << text->text << "\" is too wide";
            EXPECT_LE(needed.y, size.y + 1) << c.name << ": \"" << text->text << "\" is too high";
        }
        const std::string file =
            (std::filesystem::current_path() / ("sdk_dialog_" + c.name + ".png")).string();
        EXPECT_TRUE(world.engine->Screenshot(file)) << file;
    }
    // The provider is static, so it would otherwise shape the dialogs of later tests.
    QX::QXView::SetSafeAreaProvider(nullptr);
}

}  // namespace
