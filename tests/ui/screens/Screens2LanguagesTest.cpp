// SPDX-License-Identifier: MIT
// Every text of the daily calendar, the theme screen and their tips fits its place in each of the
// 13 languages.
#include <gtest/gtest.h>

#include "Screens2Fixture.h"
#include "data/I18NManager.h"
#include "data/ThemeManager.h"
#include "engine/Text.h"
#include "ui/screens/UICardLockTip.h"
#include "ui/screens/UIDailyTip.h"
#include "ui/screens/UIThemeNew.h"
#include "ui/screens/UIThemeTip.h"

namespace screenstest {
namespace {

// Goes through the languages and measures the texts of the daily calendar, the three theme tabs
// and four tip dialogs against the rects that hold them. The language is set at the start of a
// round, before the dialogs are shown, and Rest lets them finish moving and loading before
// anything is measured. Back then closes what the round opened, so that the next language starts
// without leftovers.
class Screens2LanguagesTest : public Screens2Test {
protected:
    // One-line texts no wider than their rect; wrapped ones no higher; none shrunk unreadably.
    void ExpectTextsFit(const Velquor::UIDialog& dialog, const std::string& language) {
        for (engine::Text* text : dialog.GetObject().GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty()) continue;
            const engine::Vec2 shown = text->PreferredSize();
            const engine::Vec2 room = text->GetObject().Transform().Size();
            const std::string what = language + " " + text->GetObject().Parent()->name + "/" +
                                     text->GetObject().name + " \"" + text->text + "\"";
            // Wrapped text keeps to the width and grows downwards, so its height is the limit; a
            // single line grows sideways. In a rect 200 wide, a line may measure 201.
            if (text->wrap)
                EXPECT_LE(shown.y, room.y + 2) << what;  // lines are measured in whole pixels
            else
                EXPECT_LE(shown.x, room.x + 1) << what;
            EXPECT_GE(text->fontSize, 18) << what;
        }
    }

    // Settle alone could return at once, as it does not wait for the theme items that are made one
    // a frame; the second of virtual time covers them.
    void Rest() {
        engine->RunFor(1);
        Settle();
    }
};

TEST_F(Screens2LanguagesTest, EveryTextFitsInEveryLanguage) {
    brimlow::I18NManager& i18n = *brimlow::I18NManager::Instance();
    for (const auto& language : brimlow::I18NManager::LANGUAGES) {
        ASSERT_TRUE(i18n.SetLanguage(language.name));
        const std::string name(language.name);
        OpenDaily();
        Rest();
        ExpectTextsFit(DailyScreen(), name);
        Back();
        screens->ShowTheme();
        Rest();
        for (int page : {brimlow::UITheme::BACKGROUNDS, brimlow::UITheme::CARD_FRONTS, brimlow::UITheme::CARD_BACKS}) {
            ThemeScreen().SetTab(page);
            Rest();
            ExpectTextsFit(ThemeScreen(), name);
        }
        Back();
        screens->ShowDailyTip();
        screens->ShowThemeTip();
        screens->ShowCardTip();
        screens->ShowThemeNew(*brimlow::ThemeManager::Instance()->GetThemeData("Theme05"), {});
        Rest();
        for (const Velquor::UIDialog* tip : std::vector<const Velquor::UIDialog*>{
                 screens->uiDailyTip, screens->uiThemeTip, screens->uiCardLockTip, screens->uiThemeNew})
            ExpectTextsFit(*tip, name);
        // One step for each of the four tips opened above.
        for (int i = 0; i < 4; ++i) Back();
    }
}

}  // namespace
}  // namespace screenstest
