// SPDX-License-Identifier: MIT
// Pictures of the daily calendar, the theme screen and their dialogs, in English and Japanese,
// written into the test's build folder (screen2_<screen>_<language>.png) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "Screens2Fixture.h"
#include "data/I18NManager.h"
#include "data/ThemeManager.h"
#include "ui/screens/UIController.h"

namespace screenstest {
namespace {

class Screens2PicturesTest : public Screens2Test, public ::testing::WithParamInterface<const char*> {
protected:
    void Shoot(const std::string& screen) {
        const std::string language = GetParam();
        const std::string file =
            (std::filesystem::current_path() / ("screen2_" + screen + "_" + language + ".png")).string();
        ASSERT_TRUE(engine->Screenshot(file)) << file;
    }

    // Long enough for every animation to end, and the items to be made.
    void Rest() {
        engine->RunFor(1);
        Settle();
    }

    void Language() {
        const std::string code = GetParam();
        ASSERT_TRUE(brimlow::I18NManager::Instance()->SetLanguage(code == "ja" ? "Japanese" : "English"));
    }
};

TEST_P(Screens2PicturesTest, TheDailyCalendar) {
    Language();
    for (int day : {1, 2, 3, 4, 5, 6, 7, 8, 11}) Win({2024, 3, day});
    for (int day = 1; day <= 21; ++day) Win({2024, 2, day});
    OpenDaily(Win({2024, 3, 12}));
    engine->StepFrames(4);
    Shoot("daily_crown");
    engine->RunFor(2);
    Rest();
    Shoot("daily");
    // The month before: every day can be played.
    DailyScreen().OnPreBtnClick();
    Rest();
    Shoot("daily_previous");
}

TEST_P(Screens2PicturesTest, TheDailyTip) {
    Language();
    screens->ShowDailyTip();
    Rest();
    Shoot("dailytip");
}

TEST_P(Screens2PicturesTest, TheThemeScreenAndItsTips) {
    Language();
    Player().SetStar(40, false);
    Player().SetCoin(120, false);
    screens->ShowTheme();
    Rest();
    Shoot("theme_backgrounds");
    ThemeScreen().SetTab(brimlow::UITheme::CARD_FRONTS);
    Rest();
    Shoot("theme_cardfronts");
    ThemeScreen().SetTab(brimlow::UITheme::CARD_BACKS);
    Rest();
    Shoot("theme_cardbacks");
    screens->ShowCardTip();
    Rest();
    Shoot("cardlocktip");
}

TEST_P(Screens2PicturesTest, TheNewTheme) {
    Language();
    screens->ShowThemeNew(*brimlow::ThemeManager::Instance()->GetThemeData("Theme05"), {});
    Rest();
    Shoot("themenew");
}

INSTANTIATE_TEST_SUITE_P(Languages, Screens2PicturesTest, ::testing::Values("en", "ja"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace screenstest
