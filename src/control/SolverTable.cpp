// SPDX-License-Identifier: MIT
#include "control/SolverTable.h"

#include <algorithm>

#include "data/GameSaveHelper.h"
#include "game/Klondike.h"

namespace brimlow {

solver::Table SolverTableOf(const Klondike& game) {
    solver::Table table;
    table.draw = game.IsDraw3() ? DrawMode::Three : DrawMode::One;
    const auto piles = game.GetAllStackCardIds();
    const auto faces = game.GetCardsState();
    for (std::size_t p = 0; p < piles.size() && p < table.piles.size(); ++p)
        for (int id : piles[p]) {
            const bool up = id >= 0 && static_cast<std::size_t>(id) < faces.size() && faces[static_cast<std::size_t>(id)] == 1;
            table.piles[p].push_back({static_cast<solver::CardId>(id), up});
        }
    return table;
}

namespace {

// A copy of the game's table (and, when asked, its undo history) that plays without views.
bool CopyGame(const Klondike& game, Klondike& copy, bool history) {
    copy.Init();
    copy.SetDrawMode(game.GetDrawMode());
    GameLoadData data = GameSaveHelper::Build(game, {}, 0, 0, game.GetDrawMode()).ToLoadData();
    // A won table takes no undo; the copy only needs the cards and the history.
    data.isWin = false;
    if (!history) data.records.reset();
    return copy.Load(data);
}

}  // namespace

std::vector<solver::Table> TablesAlong(const Klondike& game, const std::vector<solver::Step>& steps) {
    Klondike copy;
    std::vector<solver::Table> tables;
    if (!CopyGame(game, copy, false)) return tables;
    for (const solver::Step& step : steps) {
        if (step.kind == solver::Step::Kind::TurnStock) {
            if (copy.PressStock() == 0) break;
        } else {
            Card* card = copy.GetCard(step.card);
            Stack* to = copy.GetStack(step.to);
            if (card == nullptr || to == nullptr || !copy.DropCard(*card, *to)) break;
        }
        tables.push_back(SolverTableOf(copy));
    }
    return tables;
}

std::vector<solver::Table> HistoryTables(const Klondike& game) {
    Klondike copy;
    std::vector<solver::Table> tables;
    if (!CopyGame(game, copy, true)) return tables;
    tables.push_back(SolverTableOf(copy));
    const int actions = copy.GetRecordList().Count();
    for (int i = 0; i < actions; ++i) {
        // Each table's place in the list is its number of actions: a gap would shift them all.
        if (!copy.Undo()) return {};
        tables.push_back(SolverTableOf(copy));
    }
    std::reverse(tables.begin(), tables.end());
    return tables;
}

std::string TableKey(const solver::Table& table) {
    std::string key;
    key.reserve(72);
    key.push_back(table.draw == DrawMode::Three ? '3' : '1');
    for (const auto& pile : table.piles) {
        for (const solver::TableCard& c : pile) key.push_back(static_cast<char>(c.card | (c.faceUp ? 0x40 : 0)));
        key.push_back('\x7f');
    }
    return key;
}

}  // namespace brimlow
