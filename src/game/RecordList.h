// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "game/Record.h"

namespace brimlow {

// The undo history, oldest first. One Undo() takes back the whole last action at once: it
// restores the faces, then hands the order groups to the move callback, lowest order first.
class RecordList {
public:
    RecordList() = default;
    RecordList(UndoCardFlipCallback flipCallback, UndoCardMoveCallback moveCallback);
    void SetCallback(UndoCardFlipCallback flipCallback, UndoCardMoveCallback moveCallback);

    void Reset() { records.clear(); }
    void Add(Record record) { records.push_back(std::move(record)); }
    void Add(const std::vector<Card*>& cards) { records.emplace_back(cards); }
    void Add(const std::vector<Card*>& cards, Stack& origin) { records.emplace_back(cards, origin); }
    void Add(const std::vector<Card*>& cards, const std::vector<Stack*>& origins) {
        records.emplace_back(cards, origins);
    }
    // Books follow-up moves in front of the last action, so they are taken back first.
    void AddToLastEntry(const std::vector<Card*>& cards, const std::vector<Stack*>& origins);
    void AddToLastEntry(Card& card, Stack& origin);
    void AddFlip(Card& card);

    // False while an undo is carried out or when the history is empty.
    bool Undo();
    bool HasMoreToUndo();
    void UndoMore();
    void HandleAfterUndo();

    int Count() const { return static_cast<int>(records.size()); }
    bool IsEmpty() const { return records.empty(); }
    bool IsWorking() const { return isWorking; }
    const std::vector<Record>& GetRecords() const { return records; }
    std::vector<RecordSaveData> GetSaveData() const;

private:
    std::vector<Record> records;
    bool isWorking = false;
    UndoCardFlipCallback filpCardCallback;
    UndoCardMoveCallback moveCardCallback;
};

}  // namespace brimlow
