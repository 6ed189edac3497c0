// SPDX-License-Identifier: MIT
// The screen controller: the order of shown dialogs, the back key, the table as a dialog, the
// message boxes and the theme's background.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "data/SettingManager.h"
#include "data/ThemeManager.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/framework/DialogClips.h"
#include "ui/screens/UIMessageDialog.h"

namespace screenstest {
namespace {

using Velquor::UIDialog;

// Fixture for tests that need dialogs without the game's own templates. Two views of the screens
// are compared throughout: List() gives the controller's order, where a closed dialog may still
// have its place, while Open() names only the dialogs that are open.
class UIControllerTest : public ScreensTest {
protected:
    // Builds the smallest tree a dialog needs. The Panel child is made before Attach, which is
    // given that child by name.
    UIDialog& MakeDialog(const std::string& name) {
        engine::Object& o = engine->GetScene().CreateObject(name, canvas);
        o.Transform().Stretch();
        engine->GetScene().CreateObject("Panel", &o);
        UIDialog& dialog = o.AddComponent<UIDialog>();
        Velquor::DialogClips::Attach(dialog, "Panel");
        // Starts closed, so a dialog found active later was opened by Show.
        o.SetActive(false);
        return dialog;
    }

    std::vector<UIDialog*> List() const { return screens->DialogList(); }

    // Reads the message at the fixed path inside a box. A box that is not in the tree gives an
    // empty string, so a comparison with the expected text fails instead of crashing.
    std::string BoxText(const std::string& box) const {
        engine::Object* text = Find("Canvas/" + box + "/Center/Panel/Column/Content/Line/Message");
        return text != nullptr ? text->GetComponent<engine::Text>()->text : "";
    }
};

TEST_F(UIControllerTest, ShowingPutsTheDialogLastOnceAndOnTopOfItsSiblings) {
    UIDialog& a = MakeDialog("A");
    UIDialog& b = MakeDialog("B");
    screens->Show(&a, true);
    screens->Show(&b, true);
    EXPECT_EQ(List(), (std::vector<UIDialog*>{&a, &b}));
    // Showing the last again changes nothing; showing an earlier one moves it to the end.
    screens->Show(&b, true);
    EXPECT_EQ(List(), (std::vector<UIDialog*>{&a, &b}));
    // The dialog is moved, not added again: {A, B} becomes {B, A} and the order keeps two entries.
    screens->Show(&a, true);
    EXPECT_EQ(List(), (std::vector<UIDialog*>{&b, &a}));
    // Later siblings are drawn over earlier ones, so the last child of the canvas is the topmost.
    EXPECT_EQ(canvas->Children().back(), &a.GetObject()) << "drawn above its siblings";
    Settle();
    // Closing keeps the place in the order; an absent dialog is ignored.
    screens->Close(&b, false);
    screens->Show(nullptr, true);
    screens->Close(nullptr, true);
    EXPECT_EQ(List(), (std::vector<UIDialog*>{&b, &a}));
    // B is still first in the order above but no longer open, which is why the two lists differ
    // here.
    EXPECT_EQ(Open(), (std::vector<std::string>{"A"}));
}

TEST_F(UIControllerTest, TheBackKeyClosesTheTopmostOpenDialogThenAnswersFalse) {
    UIDialog& a = MakeDialog("A");
    UIDialog& b = MakeDialog("B");
    UIDialog& c = MakeDialog("C");
    screens->Show(&a, true);
    screens->Show(&b, true);
    screens->Show(&c, true);
    Settle();
    screens->Close(&c, false);  // hidden, still last in the order
    // The order is A, B, C with C closed. The key has to pass over C and close B, leaving only A
    // open.
    EXPECT_TRUE(screens->OnBackKeyDown());
    Settle();
    EXPECT_EQ(Open(), (std::vector<std::string>{"A"}));
    // The key itself goes through the table's controller to the screens.
    Back();
    EXPECT_TRUE(Open().empty());
    // False tells the caller that no open dialog used the key.
    EXPECT_FALSE(screens->OnBackKeyDown());
    // A dialog the back key must leave open takes the key and stays.
    screens->KeepOnBackKey(&b);
    screens->Show(&b, true);
    Settle();
    // True means the key was taken, not that something closed: B is kept open and still answers
    // true.
    EXPECT_TRUE(screens->OnBackKeyDown());
    Settle();
    EXPECT_EQ(Open(), (std::vector<std::string>{"B"}));
}

TEST_F(UIControllerTest, NoDialogOpensWhileTheGamePlaysByItself) {
    UIDialog& a = MakeDialog("A");
    brimlow::EventManager::PostMessageData(brimlow::MsgType::Game_NewGame,
                                           brimlow::GameStart{false, 0, brimlow::GameMode::Random});
    engine->StepFrames(2);
    // Without a running deal the refusal below would prove nothing, so the test stops here if the
    // table is already at rest.
    ASSERT_TRUE(manager->IsAutoPlay()) << "the deal animates";
    screens->Show(&a, true);
    EXPECT_FALSE(a.GetDialogActiveSelf());
    // A refused dialog gets no place in the order either, so it has to be shown again once the
    // deal is over.
    EXPECT_TRUE(List().empty());
    Settle();
    screens->Show(&a, true);
    EXPECT_TRUE(a.GetDialogActiveSelf());
}

TEST_F(UIControllerTest, TheTableHidesAsADialogAfterStoppingTheHint) {
    screens->ShowGame(false, false);
    EXPECT_EQ(Posted("UI_StopHint"), 1);
    EXPECT_FALSE(root->IsActiveSelf());
    screens->ShowGame(true, false);
    EXPECT_TRUE(root->IsActiveSelf());
    // Still one: hiding the table posted the message, and showing it adds no second.
    EXPECT_EQ(Posted("UI_StopHint"), 1);
}

TEST_F(UIControllerTest, MessageBoxesTakeTheirTemplateByTitleAndShowTheButtonsOfTheirStyle) {
    struct Case {
        std::string title;
        brimlow::UIMessageDialog::Style style;
        std::string box;
        std::string group;
    };
    // An empty title picks UINYBox and any other title here picks UIMessageDialog; the style only
    // chooses the button group. The third row therefore shares its box with the first but shows
    // StyleY.
    const Case cases[] = {
        {"", brimlow::UIMessageDialog::Style::NY, "UINYBox", "StyleNY"},
        {"Title", brimlow::UIMessageDialog::Style::YN, "UIMessageDialog", "StyleYN"},
        {"", brimlow::UIMessageDialog::Style::Comfirm, "UINYBox", "StyleY"},
    };
    for (const Case& c : cases) {
        brimlow::UIMessageDialog* box =
            brimlow::UIMessageDialog::Show(c.title, c.style, "Really?", {}, {}, canvas);
        ASSERT_NE(box, nullptr) << c.box;
        EXPECT_EQ(box->GetObject().name, c.box);
        EXPECT_EQ(List().back(), box) << "on top of the order";
        // All three groups are checked for each box, so a group left visible beside the right one
        // fails too. For the third row only StyleY may be active.
        for (const char* group : {"StyleNY", "StyleYN", "StyleY"})
            EXPECT_EQ(Find("Canvas/" + c.box + "/Center/Panel/Column/Content/" + group)->IsActiveSelf(),
                      c.group == group)
                << c.box << " " << group;
        EXPECT_EQ(BoxText(c.box), "Really?");
        if (!c.title.empty())
            EXPECT_EQ(box->titleText->text, c.title);
        else
            EXPECT_EQ(box->titleText, nullptr);
        Settle();
        // Closes the box before the next row. Two rows use the name UINYBox, and a leftover would
        // make the lookup by path ambiguous.
        Back();
    }
    // Unlike the plain dialogs above, which keep their place when closed, message boxes leave the
    // order altogether.
    EXPECT_TRUE(List().empty()) << "closed boxes are gone";
}

TEST_F(UIControllerTest, AMessageBoxAnswersThroughItsCallbacksAndTheBackKeyCallsNeither) {
    int confirmed = 0, cancelled = 0;
    // Opens an untitled question in either button layout. Both calls take the cancel callback
    // first and the confirm callback second, whatever order the buttons are shown in.
    auto ask = [&](bool yn) {
        if (yn)
            screens->ShowMessageYNDialog(
                "", "Sure?", [&] { ++cancelled; }, [&] { ++confirmed; });
        else
            screens->ShowMessageNYDialog(
                "", "Sure?", [&] { ++cancelled; }, [&] { ++confirmed; });
        Settle();
    };
    ask(false);
    Tap("Canvas/UINYBox/Center/Panel/Column/Content/StyleNY/Ok");
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(Open().empty());
    ask(true);
    Tap("Canvas/UINYBox/Center/Panel/Column/Content/StyleYN/Cancel");
    EXPECT_EQ(cancelled, 1);
    ask(false);
    // The panel's own Close button counts as a cancel, so the count goes from 1 to 2.
    Tap("Canvas/UINYBox/Center/Panel/Close");
    EXPECT_EQ(cancelled, 2);
    ask(true);
    // The back key closes the box without an answer: the counts stay at 1 confirmed and 2
    // cancelled.
    Back();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 2);
    EXPECT_TRUE(Open().empty());
    // The plain message box: cancel only closes.
    screens->ShowMessageDialog("", "Go?", [&] { ++confirmed; });
    Settle();
    Tap("Canvas/UINYBox/Center/Panel/Column/Content/StyleNY/Cancel");
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(Open().empty());
    // The box already counts as closed, but its object is looked up only after one more frame,
    // which gives the scene time to remove it.
    engine->StepFrames(1);
    EXPECT_EQ(Find("Canvas/UINYBox"), nullptr);
}

TEST_F(UIControllerTest, ANoticeWaitsUntilTheTableRests) {
    brimlow::EventManager::PostMessageData(brimlow::MsgType::Game_NewGame,
                                           brimlow::GameStart{false, 0, brimlow::GameMode::Random});
    engine->StepFrames(2);
    ASSERT_TRUE(manager->IsAutoPlay());
    // Asked for during the deal, the notice is held back and opens by itself later, whereas a
    // plain Show at this moment is dropped.
    screens->ShowNoticeWhenReady("The data folder cannot be used.");
    engine->StepFrames(2);
    EXPECT_TRUE(Open().empty());
    Settle();
    EXPECT_EQ(Open(), (std::vector<std::string>{"UINYBox"}));
    EXPECT_EQ(BoxText("UINYBox"), "The data folder cannot be used.");
    EXPECT_TRUE(Find("Canvas/UINYBox/Center/Panel/Column/Content/StyleY")->IsActiveSelf());
}

TEST_F(UIControllerTest, TheBackgroundFollowsTheThemeAndStaysWithoutATemplate) {
    engine::Object& parent = *screens->themeParent;
    ASSERT_EQ(parent.Children().size(), 1u);
    EXPECT_EQ(parent.Children().front()->name, brimlow::SettingManager::DEFAULT_THEME);
    // Kept to compare identity: a background rebuilt under the same name would pass a check by
    // name. It is not used after the theme changes.
    engine::Object* first = parent.Children().front();
    // Already the theme's background: nothing changes.
    brimlow::EventManager::PostMessage(brimlow::MsgType::UI_SettingTheme);
    EXPECT_EQ(parent.Children().front(), first);

    brimlow::ThemeManager::Instance()->SetTheme("Theme02");
    engine->StepFrames(1);
    // Exactly one child means the old background went when the new one came, rather than lying
    // hidden beneath it.
    ASSERT_EQ(parent.Children().size(), 1u);
    engine::Object* second = parent.Children().front();
    EXPECT_EQ(second->name, "Theme02");
    EXPECT_EQ(second->Transform().Size().x, parent.Transform().Size().x) << "fills the parent";
    EXPECT_EQ(second->Transform().Size().y, parent.Transform().Size().y);

    // A theme without a template leaves the old background.
    EXPECT_EQ(screens->CreateBgTheme("NoSuchTheme"), nullptr);
    // Since a missing template just leaves the old background in place, a theme without one would
    // go unnoticed in play. Each listed theme is checked here instead.
    for (const brimlow::ThemeData& theme : brimlow::ThemeManager::Instance()->GetThemeDatas())
        EXPECT_TRUE(engine->GetTemplates().Has("Prefabs/Theme/" + theme.id)) << theme.id;
}

}  // namespace
}  // namespace screenstest
