// SPDX-License-Identifier: MIT
#include "game/RecordList.h"

#include "game/GameLog.h"

namespace brimlow {

// Drives the undo of the last record in the history. Undo sets isWorking and lets the record
// restore its flips; the record then calls HandleAfterUndo, which alternates with UndoMore, one
// order group per round. When the record is empty, HasMoreToUndo pops it and clears isWorking, all
// before Undo returns. Empty callbacks are skipped, but the record is still used up, so set them
// before the first undo.
RecordList::RecordList(UndoCardFlipCallback flipCallback, UndoCardMoveCallback moveCallback)
    : filpCardCallback(std::move(flipCallback)), moveCardCallback(std::move(moveCallback)) {}

void RecordList::SetCallback(UndoCardFlipCallback flipCallback, UndoCardMoveCallback moveCallback) {
    filpCardCallback = std::move(flipCallback);
    moveCardCallback = std::move(moveCallback);
}

// With an empty history the moves become a record of their own, with order 0.
void RecordList::AddToLastEntry(const std::vector<Card*>& cards, const std::vector<Stack*>& origins) {
    if (records.empty())
        records.emplace_back(cards, origins);
    else
        records.back().AddInFront(cards, origins);
}

void RecordList::AddToLastEntry(Card& card, Stack& origin) {
    AddToLastEntry({&card}, {&origin});
}

void RecordList::AddFlip(Card& card) {
    // With no action to attach it to, the flip is not recorded.
    if (!records.empty()) records.back().AddFlip(card);
}

bool RecordList::Undo() {
    GameLog::DebugLazy([&] { return "records.Count : " + std::to_string(records.size()); });
    // While an undo runs, a callback that calls Undo again gets false, so the same record is not
    // started twice.
    if (isWorking || records.empty()) return false;
    isWorking = true;
    records.back().Undo([this] { HandleAfterUndo(); }, filpCardCallback);
    return true;
}

// More than a query: when the last record has nothing left, this removes it and ends the working
// state.
bool RecordList::HasMoreToUndo() {
    if (!records.empty() && records.back().HasMoreToDo()) return true;
    if (!records.empty()) records.pop_back();
    isWorking = false;
    return false;
}

void RecordList::UndoMore() {
    if (records.empty()) return;
    isWorking = true;
    records.back().UndoMore(moveCardCallback);
    HandleAfterUndo();
}

void RecordList::HandleAfterUndo() {
    if (HasMoreToUndo()) UndoMore();
}

std::vector<RecordSaveData> RecordList::GetSaveData() const {
    std::vector<RecordSaveData> data;
    data.reserve(records.size());
    for (const Record& record : records) data.push_back(record.GetSaveData());
    return data;
}

}  // namespace brimlow
