// SPDX-License-Identifier: MIT
// Property test: random legal play, stock passes and undos over many games.
#include <gtest/gtest.h>

#include <random>

#include "TableFixture.h"

namespace brimlow {
namespace {

using test::Describe;
using test::Table;

// Plays random games, two for each of 60 seeds (draw one and draw three), and checks the table
// after each action. PlayRandomGame deals a table, picks undos, stock presses, taps and legal
// drops from a seeded generator, and keeps one Snapshot for each record the game adds. An undo
// must bring back the piles and faces of the latest Snapshot, while the score must match a
// forecast made from the record beforehand. At the end the remaining records are undone and the
// piles compared with a fresh deal.
struct Snapshot {
    std::vector<std::vector<int>> piles;
    std::vector<int> faces;
    int score;
    bool operator==(const Snapshot&) const = default;
};

// Copies the ids, faces and score, so later play can't alter a stored snapshot. The step counter
// is left out, since an undo adds a step instead of taking one back.
Snapshot Take(const Klondike& game) {
    return {game.GetAllStackCardIds(), game.GetCardsState(), game.GetGameScore().Score()};
}

// The point table, written out again here so the property does not just replay the code.
int Points(int from, int to) {
    auto tableau = [](int id) { return id >= 0 && id <= 6; };
    auto foundation = [](int id) { return id >= 7 && id <= 10; };
    auto waste = [](int id) { return id >= 11 && id <= 13; };
    // Origin and destination are the same when a card is turned over in place, so this case is
    // asked before the ranges.
    if (from == to) return 5;
    if (waste(from) && tableau(to)) return 5;
    if ((waste(from) || tableau(from)) && foundation(to)) return 10;
    if (foundation(from) && (tableau(to) || to >= 11)) return -10;
    // Moves within the tableau, from stock to waste and from waste back to stock are worth
    // nothing.
    return 0;
}

int Reduce(int score, int points) {
    // Undo never leaves a score below zero. Negative points are given back: 15 with -10 becomes
    // 25. A score already below zero ends at 0 even when 0 points are taken, because 0 < -10 is
    // false.
    return points < score ? score - points : 0;
}

// The score after undoing the last record and paying the undo charge.
int ExpectedScoreAfterUndo(const Klondike& game) {
    // Has to run before the undo: it reads the last record and the piles the cards are on now, and
    // the record list must not be empty.
    int score = game.GetGameScore().Score();
    const Record& record = game.GetRecordList().GetRecords().back();
    // Only cards that are face down now cost points, such as waste turned back into the stock. An
    // uncovered tableau card is face up now, goes face down on undo and keeps its 5 points.
    for (const Card* card : record.GetFlipCards())
        if (!card->IsUp) score = Reduce(score, 5);  // turned face up again on its pile
    // A model of where each card is. One card can occur at several levels of a record, so its
    // present pile is right for the first of them only.
    std::vector<int> pileOf(52);
    for (int id = 0; id < 52; ++id) pileOf[static_cast<size_t>(id)] = game.GetCard(id)->StackId();
    const auto& cards = record.GetCards();
    const auto& origins = record.GetStacks();
    const auto& orders = record.GetMoveOrder();
    // Equal orders were moved together and are undone together, lowest order first, so the
    // distinct levels are walked upwards.
    std::vector<int> levels(orders.begin(), orders.end());
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    for (int level : levels) {
        bool first = true;
        for (size_t i = 0; i < cards.size(); ++i) {
            if (orders[i] != level) continue;
            // A group scores once, by its first card: a run of three cards sent to another column
            // counts as one move.
            if (first)
                score = Reduce(score, Points(origins[i]->Id, pileOf[static_cast<size_t>(cards[i]->Id)]));
            first = false;
            // Done for the other cards of the group too, or a later level would start from the
            // wrong pile.
            pileOf[static_cast<size_t>(cards[i]->Id)] = origins[i]->Id;
        }
    }
    // The charge for the undo itself, taken by GameScore::Undo after the moves are back.
    return Reduce(score, 5);
}

void ExpectInvariants(const Klondike& game, const std::string& where) {
    // Counts how often each card turns up, so that both a lost and a doubled card show at the end.
    std::vector<int> seen(52, 0);
    for (int p = 0; p < 15; ++p) {
        const Stack& pile = *game.GetStack(p);
        for (const Card* card : pile.GetCards()) {
            ++seen[static_cast<size_t>(card->Id)];
            // A card's own note of its pile must agree with the pile that holds it.
            ASSERT_EQ(card->StackId(), p) << where;
        }
        const auto& cards = pile.GetCards();
        for (size_t i = 1; i < cards.size(); ++i) {
            const Card& below = *cards[i - 1];
            const Card& above = *cards[i];
            if (p <= 6) {
                // Once this holds, a face-up lower card means the upper one is face up as well,
                // and the run check below can rely on it.
                ASSERT_FALSE(below.IsUp && !above.IsUp)
                    << where << " face-down card over a face-up one on " << p;
                if (below.IsUp) {
                    ASSERT_TRUE(!below.SameColor(above) && below.Value == above.Value + 1)
                        << where << " broken run on " << p << ": " << Describe(pile);
                }
            } else if (p <= 10) {
                // Together with the ace check further down, this makes a foundation run from the
                // ace upwards without a hole.
                ASSERT_TRUE(below.SameFamily(above) && above.Value == below.Value + 1)
                    << where << " foundation " << p;
            }
        }
        for (const Card* card : cards) {
            if (p >= 7 && p <= 13) {
                ASSERT_TRUE(card->IsUp) << where << " pile " << p;
            }
            if (p == 14) {
                ASSERT_FALSE(card->IsUp) << where << " stock";
            }
        }
        // An empty foundation is legal, and front() must not be called on it.
        if (p >= 7 && p <= 10 && !cards.empty()) {
            ASSERT_EQ(cards.front()->Value, 1) << where;
        }
    }
    for (int id = 0; id < 52; ++id) ASSERT_EQ(seen[static_cast<size_t>(id)], 1) << where << " card " << id;
}

// Every drop the rules accept: (card, destination) pairs.
std::vector<std::pair<Card*, Stack*>> LegalDrops(Klondike& game) {
    std::vector<Card*> movable;
    // Any face-up tableau card may start a move, as the cards on top of it travel along.
    for (int p = 0; p <= 6; ++p)
        for (Card* card : game.GetStack(p)->GetCards())
            if (card->IsUp) movable.push_back(card);
    // An empty foundation gives no top card and is passed over.
    for (int p = 7; p <= 10; ++p)
        if (Card* top = game.GetStack(p)->GetTopCard()) movable.push_back(top);
    if (Card* waste = game.GetPlayableWasteCard()) movable.push_back(waste);
    std::vector<std::pair<Card*, Stack*>> drops;
    for (Card* card : movable)
        for (int d = 0; d <= 10; ++d) {
            Stack& destination = *game.GetStack(d);
            if (d == card->StackId()) continue;
            bool run = !card->IsTopCard();
            // A foundation takes one card at a time, so a card with others on top of it can't go
            // there.
            if (run && d >= 7) continue;
            if (game.Test(destination, *card)) drops.emplace_back(card, &destination);
        }
    return drops;
}

void PlayRandomGame(bool draw3, unsigned seed, int actions) {
    Table t(draw3, seed);
    Klondike& game = t.game;
    // The games in draw one and draw three get different actions, e.g. 7919 and 7920 for seed 1.
    // The plain remainder is used for choices because the standard distributions may differ
    // between libraries, and a failing seed must replay anywhere.
    std::mt19937 rng(seed * 7919u + (draw3 ? 1u : 0u));
    // Holds the state before each recorded action, so its length equals the number of records.
    std::vector<Snapshot> history;
    auto undoOnce = [&](const std::string& where) {
        // Worked out first, because the undo takes away the record it is read from.
        int expected = ExpectedScoreAfterUndo(game);
        ASSERT_TRUE(game.Undo()) << where;
        // Game::Undo takes back the moves alone; the charge and the extra step are a call of their
        // own.
        game.GetGameScore().Undo();
        Snapshot earlier = history.back();
        history.pop_back();
        // An undo does not restore the old score, so the stored one is replaced by the forecast
        // before comparing.
        earlier.score = expected;
        ASSERT_EQ(Take(game), earlier) << where;
    };
    for (int a = 0; a < actions && !game.WinTest(); ++a) {
        std::string where =
            "seed " + std::to_string(seed) + (draw3 ? " draw3" : " draw1") + " action " + std::to_string(a);
        Snapshot before = Take(game);
        int records = game.GetRecordList().Count();
        // Below 12 is an undo, below 40 a stock press, below 55 a tap, the rest a drop. With an
        // empty history a roll below 12 becomes a stock press.
        unsigned roll = rng() % 100;
        if (roll < 12 && !history.empty()) {
            undoOnce(where + " undo");
            ExpectInvariants(game, where);
            continue;
        }
        if (roll < 40) {
            where += " stock";
            game.PressStock();
        } else if (roll < 55) {
            // A tap on any face-up card, whether or not it fits somewhere.
            std::vector<Card*> up;
            for (int id = 0; id < 52; ++id)
                if (game.GetCard(id)->IsUp) up.push_back(game.GetCard(id));
            if (!up.empty()) {
                Card& card = *up[rng() % up.size()];
                where += " tap " + card.ToString() + " on " + std::to_string(card.StackId());
                game.TapCard(card);
            }
        } else {
            auto drops = LegalDrops(game);
            if (drops.empty()) {
                where += " stock";
                game.PressStock();
            } else {
                auto [card, destination] = drops[rng() % drops.size()];
                where += " drop " + card->ToString() + " from " + std::to_string(card->StackId()) + " on " +
                         std::to_string(destination->Id);
                ASSERT_TRUE(game.DropCard(*card, *destination)) << where;
            }
        }
        ExpectInvariants(game, where);
        // An action adds one record or none. A tap that fits nowhere adds none, and then the piles
        // must be as before.
        if (game.GetRecordList().Count() == records + 1)
            history.push_back(before);
        else {
            ASSERT_EQ(game.GetRecordList().Count(), records) << where;
            ASSERT_EQ(Take(game).piles, before.piles) << where << ": the table changed without a record";
        }
    }
    while (!history.empty()) {
        undoOnce("seed " + std::to_string(seed) + " final undo " + std::to_string(history.size()));
        ExpectInvariants(game, "final undo");
    }
    // A second table from the same seed gives the deal to compare with.
    EXPECT_EQ(game.GetAllStackCardIds(), Table(draw3, seed).game.GetAllStackCardIds()) << "back to the deal";
}

TEST(RandomGamesTest, LegalPlayKeepsTheTableSoundAndEveryUndoRestoresIt) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        PlayRandomGame(false, seed, 250);
        PlayRandomGame(true, seed, 250);
        // A failed ASSERT leaves just the helper it stands in, so the loop has to ask for it and
        // stop.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace brimlow
