// SPDX-License-Identifier: MIT
// A dialog built the way screens build theirs (frame, themed rows, buttons, a grid), drawn by
// the headless renderer into ui_sample_dialog.png in the test's build folder, in English and
// with German and Japanese texts.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/framework/Containers.h"
#include "ui/framework/UIBuild.h"

namespace Velquor {
namespace {

// Runs the same checks once for each language, with the strings in Texts as the parameter. Build
// sets up a background and a dialog with rows, a grid and buttons; the test opens it, waits for it
// to come to rest, saves a picture and compares rects in screen coordinates. It then loads the
// picture again and samples single pixels. The name field goes into the picture's file name and
// the test's name, and also picks out a check that only the German texts get.
struct Texts {
    const char* name;
    const char* language;
    const char* title;
    const char* hint;
    const char* draw3;
    const char* leftHand;
    const char* games;
    const char* best;
    const char* cancel;
    const char* confirm;
};

const Texts ENGLISH{"en", "", "Options", "Hints", "Draw three cards", "Left-handed layout", "Games played",
                    "Best time", "Cancel", "New game"};
// The long texts here are what make a label wrap; the German-only check below depends on leftHand
// needing more lines than hint.
const Texts GERMAN{"de", "", "Einstellungen", "Hinweise", "Drei Karten auf einmal vom Stapel ziehen",
                   "Spielfeld für Linkshänderinnen und Linkshänder spiegeln", "Gespielte Partien", "Bestzeit",
                   "Abbrechen", "Neues Spiel beginnen"};
const Texts JAPANESE{"ja", "ja", "設定", "ヒント", "3枚ずつめくる", "左利きレイアウト", "プレイ回数", "ベストタイム",
                     "キャンセル", "新しいゲーム"};

// Adds the parameter through WithParamInterface because UiTest already brings the test base class;
// TestWithParam would bring in a second one.
class SampleDialogTest : public test::UiTest, public ::testing::WithParamInterface<Texts> {
protected:
    // A row: a wrapping label that takes the spare width and a button at its end.
    engine::Object& Row(engine::Object& content, const std::string& name, const char* text, const char* value) {
        engine::Object& row = UIBuild::Panel(content, name, "row");
        // The names given here and in Build are parts of the paths the test looks up, so a renamed
        // object makes those lookups fail.
        auto& line = UIBuild::Add<HBoxContainer>(row, "Line");
        line.separation = 16;
        engine::Text& label = UIBuild::Label(line.GetObject(), "Label", text, "body");
        UIBuild::Element(label.GetObject()).expand = true;
        UIBuild::Button(line.GetObject(), "Switch", value, "secondary");
        return row;
    }

    UIDialog& Build(const Texts& t) {
        // Created before the dialog on the same canvas, so it lies behind it.
        engine::Object& felt = engine->GetScene().CreateObject("Felt", canvas);
        felt.Transform().Stretch();
        engine::Image& green = felt.AddComponent<engine::Image>();
        green.color = {30, 110, 60, 255};
        green.bottomColor = engine::Color{18, 80, 42, 255};

        engine::Object& root = engine->GetScene().CreateObject("Options", canvas);
        root.Transform().Stretch();
        UIDialog& dialog = root.AddComponent<UIDialog>();
        DialogClips::Attach(dialog, UIBuild::PANEL_PATH);
        // Kept in the fixture so that the test can reach the close button without a path.
        frame = UIBuild::Frame(dialog, t.title, true);
        engine::Object& content = *frame.content;
        Row(content, "Hint", t.hint, "On");
        Row(content, "Draw3", t.draw3, "Off");
        Row(content, "LeftHand", t.leftHand, "Off");

        auto& grid = UIBuild::Add<GridContainer>(content, "Stats");
        grid.columns = 2;
        grid.hSeparation = 16;
        grid.vSeparation = 8;
        engine::Text& games = UIBuild::Label(grid.GetObject(), "GamesLabel", t.games, "caption", false);
        // Expanding this one cell widens the whole first column, which pushes the values of both
        // grid rows to the right. The children fill the grid two at a time, label then value, so
        // their order matters.
        UIBuild::Element(games.GetObject()).expand = true;
        UIBuild::Label(grid.GetObject(), "Games", "1 204", "value", false);
        UIBuild::Label(grid.GetObject(), "BestLabel", t.best, "caption", false);
        UIBuild::Label(grid.GetObject(), "Best", "2:37", "value", false);

        auto& buttons = UIBuild::Add<HBoxContainer>(content, "Buttons");
        buttons.separation = 16;
        // Both buttons expand, so they share the spare width instead of standing at the row's
        // start.
        UIBuild::Element(UIBuild::Button(buttons.GetObject(), "Cancel", t.cancel, "secondary").GetObject()).expand = true;
        UIBuild::Element(UIBuild::Button(buttons.GetObject(), "Confirm", t.confirm, "primary").GetObject()).expand = true;
        // Called last, when the texts that it should reach already hang below root.
        UIBuild::SetLanguage(root, t.language);
        root.SetActive(false);
        return dialog;
    }

    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        // Half a pixel of tolerance on every side, so that rounding in the layout does not count
        // as overflow.
        const float e = 0.5f;
        return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
               inner.y + inner.h <= outer.y + outer.h + e;
    }

    engine::Rect Screen(const char* path) {
        engine::Object* o = engine->GetScene().Find(std::string("Canvas/Options/") + path);
        // A missing object is recorded as a failure and an empty rect returned, so the remaining
        // checks still run. ASSERT_NE cannot be used here, as it needs a function that returns
        // void.
        EXPECT_NE(o, nullptr) << path;
        return o != nullptr ? engine::Canvas::ScreenRect(*o) : engine::Rect{};
    }

    // Filled in by Build; its pointers lead to objects in the scene and are of use only while
    // those exist.
    DialogFrame frame;
};

TEST_P(SampleDialogTest, EveryTextFitsItsRowAndEveryButtonIsATouchTarget) {
    const Texts& t = GetParam();
    UIDialog& dialog = Build(t);
    dialog.Show(true);
    engine->RunFor(1);
    // Stops the test if the dialog has not come to rest, since the rects and the picture would
    // then show it half opened.
    ASSERT_EQ(dialog.GetState(), UIDialog::ReadyState::IDLE);

    // One file for each language, so the three runs do not overwrite each other's picture.
    const std::string file = (std::filesystem::current_path() / ("ui_sample_dialog_" + std::string(t.name) + ".png")).string();
    ASSERT_TRUE(engine->Screenshot(file));

    const engine::Rect panel = Screen("Center/Panel");
    EXPECT_NEAR(panel.w, 640, 1);
    // 360 and 640 are the middle of a 720 by 1280 screen; the panel's 640 leaves 40 on either
    // side.
    EXPECT_NEAR(panel.x + panel.w / 2, 360, 1) << "centred";
    EXPECT_NEAR(panel.y + panel.h / 2, 640, 1);
    const char* const rows[] = {"Hint", "Draw3", "LeftHand"};
    for (const char* row : rows) {
        const std::string base = std::string("Center/Panel/Column/Content/") + row;
        const engine::Rect r = Screen(base.c_str());
        EXPECT_TRUE(Inside(r, panel)) << row;
        EXPECT_TRUE(Inside(Screen((base + "/Line/Label").c_str()), r)) << row;
        const engine::Rect button = Screen((base + "/Line/Switch").c_str());
        EXPECT_TRUE(Inside(button, r)) << row;
        EXPECT_GE(button.w, 88) << row;
        EXPECT_GE(button.h, 88) << row;
        // The label's own text: the rendered lines fit the label's rect.
        engine::Object* label = engine->GetScene().Find("Canvas/Options/" + base + "/Line/Label");
        const engine::Vec2 text = label->GetComponent<engine::Text>()->PreferredSize();
        // Both sides are in the label's own units, not screen ones. The width shows that the text
        // was wrapped to fit, and the height below that the row grew for the added lines.
        EXPECT_LE(text.x, label->Transform().Size().x + 0.5f) << row;
        EXPECT_LE(text.y, label->Transform().Size().y + 0.5f) << row;
    }
    for (const char* button : {"Center/Panel/Column/Content/Buttons/Cancel", "Center/Panel/Column/Content/Buttons/Confirm"}) {
        const engine::Rect r = Screen(button);
        EXPECT_TRUE(Inside(r, panel)) << button;
        EXPECT_GE(r.h, 88) << button;
        engine::Object* label = engine->GetScene().Find(std::string("Canvas/Options/") + button + "/Label");
        // Only the height is compared here; the rect checks above cover the button, not its text.
        EXPECT_LE(label->GetComponent<engine::Text>()->PreferredSize().y, label->Transform().Size().y + 0.5f) << button;
    }
    const engine::Rect close = engine::Canvas::ScreenRect(frame.close->GetObject());
    EXPECT_GE(close.w, 88);
    EXPECT_TRUE(Inside(Screen("Center/Panel/Column/Top/Header/Title"), panel));

    if (std::string(t.name) == "de") {
        // The long label wraps and its row grows instead of overflowing.
        EXPECT_GT(Screen("Center/Panel/Column/Content/LeftHand").h, Screen("Center/Panel/Column/Content/Hint").h + 20);
    }

    // What the player sees: a light panel over the dimmed table.
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    // A fixed layout of four bytes a pixel, red first, is what the offsets in the sampling
    // function rely on, whatever format the file was loaded in.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto at = [&](float x, float y) {
        // Rows are pitch bytes apart, which may be more than the width times four.
        const auto* p = static_cast<const std::uint8_t*>(picture->pixels) + static_cast<int>(y) * picture->pitch +
                        static_cast<int>(x) * 4;
        return (p[0] + p[1] + p[2]) / 3;
    };
    // The undimmed felt is (30 + 110 + 60) / 3 = 66 at its top, so a value under 60 needs the
    // dimming. Near the bottom its colour averages 46 and would pass without it, so the sample has
    // to stay near the top.
    EXPECT_LT(at(20, 20), 60) << "the felt is dimmed around the dialog";
    const engine::Rect hint = Screen("Center/Panel/Column/Content/Hint");
    EXPECT_GT(at(hint.x + 4, hint.y + hint.h - 2), 200) << "a row is a light card";
    SDL_FreeSurface(picture);
}

// The names become the ends of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, SampleDialogTest, ::testing::Values(ENGLISH, GERMAN, JAPANESE),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velquor
