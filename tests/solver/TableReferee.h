// SPDX-License-Identifier: MIT
// A literal model of the table (15 piles, the waste spread over piles 11..13 with its refill) used
// to check solutions independently of the solver's own position model.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "solver/Position.h"
#include "solver/Solution.h"

namespace brimlow::solver::testing {

// Plays a solver's steps one at a time on real piles of cards. The constructor copies the table
// and settles the waste. Play then either turns the stock or finds the named card, checks the move
// and carries it out, and in both cases ends by refilling the waste slots. A refused step changes
// no pile and leaves its reason in Error, so a caller plays the steps in order, stops at the first
// false, and asks Won after the last one.
class TableReferee {
public:
    explicit TableReferee(const Table& table) : draw3(table.draw == DrawMode::Three) {
        for (int i = 0; i < PILE_COUNT; ++i) piles[i] = table.piles[i];
        Refill();
    }

    // Plays one step; false (with `error` set) when the game would refuse it.
    bool Play(const Step& step) {
        if (step.kind == Step::Kind::TurnStock) {
            Touch();
            Refill();
            return true;
        }
        // The card is looked up on the table, so the step's own `from` is never consulted.
        const int from = PileOf(step.card);
        if (from < 0) return Fail("card not on the table");
        auto& src = piles[from];
        std::size_t index = 0;
        while (src[index].card != step.card) ++index;
        if (!src[index].faceUp) return Fail("card face down");
        // The three waste piles act as one fan: a card in an older slot is playable only while the
        // newer slots are empty.
        if (from == MIDDLE_WASTE_PILE && !piles[NEWEST_WASTE_PILE].empty()) return Fail("waste card covered");
        if (from == OLDEST_WASTE_PILE && (!piles[NEWEST_WASTE_PILE].empty() || !piles[MIDDLE_WASTE_PILE].empty())) {
            return Fail("waste card covered");
        }
        // Only a tableau pile can give up a run; from any other pile the card must be the last
        // one.
        if ((from >= FIRST_FOUNDATION_PILE || from == STOCK_PILE) && index + 1 != src.size()) {
            return Fail("only the top card of this pile can be touched");
        }
        if (from == STOCK_PILE) return Fail("stock cards are dealt by touching the stock");
        // The card and everything lying on it move together.
        const std::size_t count = src.size() - index;
        if (step.to < 0 || step.to > 10 || step.to == from) return Fail("bad destination");
        if (!Accepts(step.to, step.card, count)) return Fail("placement refused");
        // The run is copied out first, because shrinking the source destroys those cards.
        std::vector<TableCard> run(src.begin() + static_cast<std::ptrdiff_t>(index), src.end());
        src.resize(index);
        for (auto& c : run) piles[step.to].push_back(c);
        // Taking cards off a tableau pile turns up the card they covered.
        if (from < TABLEAU_COUNT && !src.empty() && !src.back().faceUp) src.back().faceUp = true;
        Refill();
        return true;
    }

    bool Won() const {
        for (int f = FIRST_FOUNDATION_PILE; f < FIRST_FOUNDATION_PILE + 4; ++f) {
            if (piles[f].size() != 13) return false;
        }
        return true;
    }
    int Redeals() const { return redeals; }
    const std::string& Error() const { return error; }

private:
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // Returns the first pile holding the card, or -1, so it relies on each card being on the table
    // once.
    int PileOf(int card) const {
        for (int p = 0; p < PILE_COUNT; ++p) {
            for (const auto& c : piles[p]) {
                if (c.card == card) return p;
            }
        }
        return -1;
    }

    bool Accepts(int to, int card, std::size_t count) const {
        const auto& dst = piles[to];
        if (!dst.empty() && !dst.back().faceUp) return false;
        const CardId c = static_cast<CardId>(card);
        if (to < TABLEAU_COUNT) {
            if (dst.empty()) return RankOf(c) == KING;
            return FitsOn(c, dst.back().card);
        }
        // Foundations take single cards. Any ace may start any empty one; after that the suit must
        // match and the rank be one higher, as KD on QD.
        if (count >= 2) return false;
        if (dst.empty()) return RankOf(c) == 1;
        return SuitOf(dst.back().card) == SuitOf(c) && RankOf(c) == RankOf(dst.back().card) + 1;
    }

    void MoveTop(int from, int to) {
        piles[to].push_back(piles[from].back());
        piles[from].pop_back();
    }

    void Touch() {
        auto& stock = piles[STOCK_PILE];
        if (stock.empty()) {
            if (piles[11].empty() && piles[12].empty() && piles[13].empty()) return;
            // Collecting runs from the newest waste card to the oldest, so the oldest ends on top
            // of the stock and the next pass deals in the same order. With 13 = A B, 12 = C and 11
            // = D, the stock becomes D C B A and A is dealt first. This touch deals no card
            // itself.
            std::vector<TableCard> collected;
            for (int w : {11, 12, 13}) {
                for (auto it = piles[w].rbegin(); it != piles[w].rend(); ++it) collected.push_back({it->card, false});
                piles[w].clear();
            }
            for (auto& c : collected) stock.push_back(c);
            ++redeals;
            return;
        }
        if (!draw3) {
            while (!piles[12].empty()) MoveTop(12, 13);
            while (!piles[11].empty()) MoveTop(11, 12);
            MoveTop(STOCK_PILE, 11);
            piles[11].back().faceUp = true;
            return;
        }
        // The last draw of a pass may have fewer than three cards.
        const std::size_t count = std::min<std::size_t>(3, stock.size());
        while (!piles[12].empty()) MoveTop(12, 13);
        while (!piles[11].empty()) MoveTop(11, 13);
        for (std::size_t i = 0; i < count; ++i) {
            MoveTop(STOCK_PILE, 11);
            piles[11].back().faceUp = true;
        }
        auto& p11 = piles[11];
        // Cards drawn as a, b, c lie in pile 11 in that order; b goes to 12 and a to 13, leaving c
        // as the newest.
        if (p11.size() == 3) {
            piles[12].push_back(p11[1]);
            p11.erase(p11.begin() + 1);
            piles[13].push_back(p11[0]);
            p11.erase(p11.begin());
        } else if (p11.size() == 2) {
            // With two cards the older goes to 13, and the Refill after this touch brings it on to
            // 12.
            piles[13].push_back(p11[0]);
            p11.erase(p11.begin());
        }
    }

    // Closes a gap by moving cards one slot toward 11. Pile 12 must empty into 11 before 13
    // supplies it, or the older card would jump ahead.
    void Refill() {
        if (piles[12].empty() || piles[11].empty()) {
            if (!piles[12].empty()) MoveTop(12, 11);
            if (!piles[13].empty()) MoveTop(13, 12);
        }
    }

    // The back of each vector is the top card of its pile.
    std::array<std::vector<TableCard>, PILE_COUNT> piles;
    bool draw3;
    int redeals = 0;
    std::string error;
};

}  // namespace brimlow::solver::testing
