// SPDX-License-Identifier: MIT
// "UIStatistics": a table of nine figures for all games, draw one and draw three (a column
// each, the rows striped for reading across), then the reset and OK buttons.
#include <iterator>

#include "engine/Button.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/framework/Containers.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIStatistics.h"
#include "ui/screens/UIStatisticsItem.h"

namespace brimlow {
namespace {

using Velquor::UIBuild;

// Builds the statistics dialog once and leaves it inactive. The head row comes first because each
// of its three cells carries the UIStatisticsItem of its column; the body rows then create the
// value labels and hand each one to the matching field of that item. From then on the screen fills
// the table through those items alone. Both the heads and the values use this width, which keeps
// the columns aligned.
constexpr float VALUE_WIDTH = 112;

// The figures' rows, in the order the table shows them.
constexpr const char* ROWS[] = {"statistice.played",    "statistice.won",        "statistice.winRate",
                                "statistice.streak",    "statistice.bestMoves",  "statistice.bestTime",
                                "statistice.bestScore", "statistice.totalScore", "statistice.wonAfterRewind"};

engine::Text& Cell(engine::Object& line, std::string name, std::string_view style) {
    return ScreenBuild::TableCell(line, std::move(name), style, VALUE_WIDTH);
}

engine::Object& MakeStatistics(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = scene.CreateObject(std::string(UIStatistics::TEMPLATE), parent);
    root.Transform().Stretch();
    auto& screen = root.AddComponent<UIStatistics>();
    const Velquor::DialogFrame frame = ScreenBuild::Frame(screen, "title.statistics", true);
    screen.closeBtn = frame.close;
    engine::Object& content = *frame.content;

    engine::Object& table = UIBuild::Panel(content, "Table", "table", ScreenBuild::Theme());
    auto& rows = UIBuild::Add<Velquor::VBoxContainer>(table, "Rows");
    rows.separation = 2;

    engine::Object& head = ScreenBuild::TableRow(rows.GetObject(), "Head", false);
    // The empty caption cell expands like the captions in the rows below, so the three heads stand
    // over their values.
    UIBuild::Element(UIBuild::Node(head, "Caption")).expand = true;
    // Indexed by column in the same order as heads and names: 0 is all games, 1 draw one, 2 draw
    // three. The assignments to the screen's items below rely on it.
    UIStatisticsItem* items[3] = {};
    const char* heads[] = {"statistice.all", "statistice.draw1", "statistice.draw3"};
    const char* names[] = {"All", "Draw1", "Draw3"};
    for (int i = 0; i < 3; ++i) {
        engine::Text& label = Cell(head, names[i], "stat_head");
        LocalizedText& localized = ScreenBuild::Localized(label);
        // A translated heading is fitted to the column, as a longer one would otherwise not match
        // the values' width. Set before the key, which brings in the text.
        localized.fitWidth = VALUE_WIDTH;
        localized.SetKey(heads[i]);
        items[i] = &label.GetObject().AddComponent<UIStatisticsItem>();
    }
    screen.allItem = items[0];
    screen.draw1Item = items[1];
    screen.draw3Item = items[2];

    for (int r = 0; r < static_cast<int>(std::size(ROWS)); ++r) {
        const std::string key = ROWS[r];
        // The row is named after the part of the key behind the dot: in "statistice.played" the
        // dot is at index 10, so substr(11) gives "played". The stripe flag is true for rows 0, 2,
        // 4, 6 and 8.
        engine::Object& line =
            ScreenBuild::TableRow(rows.GetObject(), key.substr(key.find('.') + 1), r % 2 == 0);
        engine::Text& caption = ScreenBuild::Label(line, "Caption", key, "stat_caption");
        UIBuild::Element(caption.GetObject()).expand = true;
        for (int i = 0; i < 3; ++i) {
            engine::Text* value = &Cell(line, names[i], "stat_value");
            UIStatisticsItem& item = *items[i];
            // Must keep the order and length of ROWS, since r indexes both: r = 2 is the win rate
            // and picks winText, r = 3 the streak and picks winningStreakText. A tenth key in ROWS
            // without a tenth field here would read past the end of this array.
            engine::Text** fields[] = {
                &item.gamePlayText,      &item.gameWonText,    &item.winText,
                &item.winningStreakText, &item.bestMoveText,   &item.bestTimeText,
                &item.bestScoreText,     &item.totalScoreText, &item.wonAfterRewindText};
            *fields[r] = value;
        }
    }

    auto& buttons = UIBuild::Add<Velquor::HBoxContainer>(content, "Buttons");
    buttons.separation = ScreenBuild::Theme().GetConstant("spacing");
    screen.resetBtn = &ScreenBuild::TextButton(buttons.GetObject(), "Reset", "statistice.reset", "secondary");
    screen.okBtn = &ScreenBuild::TextButton(buttons.GetObject(), "Ok", "menu.ok", "primary");
    for (engine::Button* b : {screen.resetBtn, screen.okBtn}) UIBuild::Element(b->GetObject()).expand = true;
    // Comes after the buttons are stored in the screen, because Bind skips null ones and does not
    // run a second time.
    screen.Bind();
    root.SetActive(false);
    return root;
}

}  // namespace

void ScreenTemplates::RegisterStatistics(engine::Templates& templates) {
    ScreenTemplates::RegisterDialog(templates, UIStatistics::TEMPLATE, MakeStatistics);
}

}  // namespace brimlow
