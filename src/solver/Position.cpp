// SPDX-License-Identifier: MIT
#include "solver/Position.h"

#include "solver/Talon.h"

#include <algorithm>
#include <bit>

namespace brimlow::solver {

namespace {

constexpr std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

}  // namespace

std::optional<Position> Position::FromDeal(const std::vector<int>& order, DrawMode draw) {
    if (order.size() != CARD_COUNT) return std::nullopt;
    std::uint64_t seen = 0;
    for (int id : order) {
        if (id < 0 || id >= CARD_COUNT || (seen >> id & 1)) return std::nullopt;
        seen |= 1ULL << id;
    }
    Position p;
    p.draw = draw;
    int next = CARD_COUNT - 1;
    for (int row = 0; row < TABLEAU_COUNT; ++row) {
        for (int j = row; j < TABLEAU_COUNT; ++j) p.pile[j][p.size[j]++] = static_cast<CardId>(order[next--]);
    }
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        p.down[j] = static_cast<std::uint8_t>(p.size[j] - 1);
        p.RehashPile(j);
    }
    // What is left goes to the stock with order[0] on top, so it is dealt first.
    for (int i = 0; i <= next; ++i) p.SetTalon(p.talonSize++, static_cast<CardId>(order[i]));
    p.waste = 0;
    return p;
}

std::optional<Position> Position::FromTable(const Table& table) {
    Position p;
    p.draw = table.draw;
    std::uint64_t seen = 0;
    auto take = [&seen](CardId c) {
        if (c >= CARD_COUNT || (seen >> c & 1)) return false;
        seen |= 1ULL << c;
        return true;
    };
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        const auto& cards = table.piles[j];
        if (cards.size() > MAX_PILE) return std::nullopt;
        bool upSeen = false;
        for (const auto& tc : cards) {
            if (!take(tc.card)) return std::nullopt;
            if (tc.faceUp) {
                upSeen = true;
            } else if (upSeen) {
                return std::nullopt;
            } else {
                ++p.down[j];
            }
            p.pile[j][p.size[j]++] = tc.card;
        }
        p.RehashPile(j);
    }
    for (int f = 0; f < SUIT_COUNT; ++f) {
        const auto& cards = table.piles[FIRST_FOUNDATION_PILE + f];
        if (cards.size() > 13) return std::nullopt;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const CardId c = cards[i].card;
            if (!take(c) || RankOf(c) != static_cast<int>(i) + 1) return std::nullopt;
            if (SuitOf(c) != SuitOf(cards[0].card)) return std::nullopt;
        }
        if (!cards.empty()) {
            if (p.found[SuitOf(cards[0].card)] != 0) return std::nullopt;
            p.found[SuitOf(cards[0].card)] = static_cast<std::uint8_t>(cards.size());
            p.foundationPile[SuitOf(cards[0].card)] = static_cast<std::int8_t>(FIRST_FOUNDATION_PILE + f);
        }
    }
    // The waste in deal order: the oldest pile's cards first, the playable card last.
    for (int w : {OLDEST_WASTE_PILE, MIDDLE_WASTE_PILE, NEWEST_WASTE_PILE}) {
        for (const auto& tc : table.piles[w]) {
            if (!take(tc.card) || p.talonSize >= MAX_TALON) return std::nullopt;
            p.SetTalon(p.talonSize++, tc.card);
        }
    }
    p.waste = p.talonSize;
    const auto& stock = table.piles[STOCK_PILE];
    for (auto it = stock.rbegin(); it != stock.rend(); ++it) {
        if (!take(it->card) || p.talonSize >= MAX_TALON) return std::nullopt;
        p.SetTalon(p.talonSize++, it->card);
    }
    if (std::popcount(seen) != CARD_COUNT) return std::nullopt;
    return p;
}

Table Position::ToTable() const {
    Table t;
    t.draw = draw;
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        for (int i = 0; i < size[j]; ++i) t.piles[j].push_back({pile[j][i], i >= down[j]});
    }
    // Suits keep their foundation pile where it is known; the others take the free piles in order.
    std::array<bool, SUIT_COUNT> used{};
    for (int s = 0; s < SUIT_COUNT; ++s) {
        if (found[s] > 0 && foundationPile[s] >= 0) used[foundationPile[s] - FIRST_FOUNDATION_PILE] = true;
    }
    for (int s = 0; s < SUIT_COUNT; ++s) {
        if (found[s] == 0) continue;
        int f = foundationPile[s] >= 0 ? foundationPile[s] - FIRST_FOUNDATION_PILE : 0;
        if (foundationPile[s] < 0) {
            while (used[f]) ++f;
            used[f] = true;
        }
        for (int r = 1; r <= found[s]; ++r) t.piles[FIRST_FOUNDATION_PILE + f].push_back({MakeCard(s, r), true});
    }
    // The waste as the game spreads it once refilled: newest card on 11, the one under it on 12.
    for (int i = 0; i < waste; ++i) {
        const int pileId = i == waste - 1 ? NEWEST_WASTE_PILE : i == waste - 2 ? MIDDLE_WASTE_PILE : OLDEST_WASTE_PILE;
        t.piles[pileId].push_back({talon[i], true});
    }
    for (int i = talonSize - 1; i >= waste; --i) t.piles[STOCK_PILE].push_back({talon[i], false});
    return t;
}

void Position::SetTalon(int i, CardId c) {
    talon[i] = c;
    talonSet |= 1ULL << c;
}

void Position::RehashPile(int p) {
    hashChain[p][0] = 0x51ed27a3c9f1b5d1ULL + down[p];
    ExtendPileHash(p, 0);
}

void Position::ExtendPileHash(int p, int from) {
    std::uint64_t h = hashChain[p][from];
    for (int i = from; i < size[p]; ++i) hashChain[p][i + 1] = h = (h ^ (pile[p][i] + 1u)) * 0x100000001b3ULL;
    pileHash[p] = Mix(h);
}

void Position::TrimPileHash(int p) { pileHash[p] = Mix(hashChain[p][size[p]]); }

CardId Position::MovedCard(const Move& m) const {
    switch (m.kind) {
        case MoveKind::TableauToTableau: return pile[m.from][size[m.from] - m.count];
        case MoveKind::TableauToFoundation: return Top(m.from);
        case MoveKind::TalonToTableau:
        case MoveKind::TalonToFoundation: return talon[m.from];
        case MoveKind::FoundationToTableau: return MakeCard(m.from, found[m.from]);
    }
    return 0;
}

int Position::FaceDownTotal() const {
    int n = 0;
    for (int j = 0; j < TABLEAU_COUNT; ++j) n += down[j];
    return n;
}

void Position::Apply(Move& m) {
    m.revealed = 0;
    auto revealAfterTake = [&](int p) {
        if (size[p] > 0 && down[p] == size[p]) {
            --down[p];
            m.revealed = 1;
        }
    };
    switch (m.kind) {
        case MoveKind::TableauToTableau: {
            const int from = m.from, to = m.to, n = m.count;
            m.card = pile[from][size[from] - n];
            std::copy_n(&pile[from][size[from] - n], n, &pile[to][size[to]]);
            size[from] = static_cast<std::uint8_t>(size[from] - n);
            size[to] = static_cast<std::uint8_t>(size[to] + n);
            revealAfterTake(from);
            if (m.revealed) {
                RehashPile(from);
            } else {
                TrimPileHash(from);
            }
            ExtendPileHash(to, size[to] - n);
            break;
        }
        case MoveKind::TableauToFoundation: {
            m.card = Top(m.from);
            ++found[SuitOf(m.card)];
            --size[m.from];
            revealAfterTake(m.from);
            if (m.revealed) {
                RehashPile(m.from);
            } else {
                TrimPileHash(m.from);
            }
            break;
        }
        case MoveKind::TalonToTableau:
        case MoveKind::TalonToFoundation: {
            m.card = talon[m.from];
            std::copy(&talon[m.from + 1], &talon[talonSize], &talon[m.from]);
            --talonSize;
            talonSet &= ~(1ULL << m.card);
            m.oldWaste = waste;
            waste = m.from;
            if (m.kind == MoveKind::TalonToFoundation) {
                ++found[SuitOf(m.card)];
            } else {
                pile[m.to][size[m.to]++] = m.card;
                ExtendPileHash(m.to, size[m.to] - 1);
            }
            break;
        }
        case MoveKind::FoundationToTableau: {
            m.card = MakeCard(m.from, found[m.from]);
            --found[m.from];
            pile[m.to][size[m.to]++] = m.card;
            ExtendPileHash(m.to, size[m.to] - 1);
            break;
        }
    }
}

void Position::Undo(const Move& m) {
    switch (m.kind) {
        case MoveKind::TableauToTableau: {
            const int from = m.from, to = m.to, n = m.count;
            if (m.revealed) ++down[from];
            std::copy_n(&pile[to][size[to] - n], n, &pile[from][size[from]]);
            size[from] = static_cast<std::uint8_t>(size[from] + n);
            size[to] = static_cast<std::uint8_t>(size[to] - n);
            if (m.revealed) {
                RehashPile(from);
            } else {
                ExtendPileHash(from, size[from] - n);
            }
            TrimPileHash(to);
            break;
        }
        case MoveKind::TableauToFoundation: {
            if (m.revealed) ++down[m.from];
            --found[SuitOf(m.card)];
            pile[m.from][size[m.from]++] = m.card;
            if (m.revealed) {
                RehashPile(m.from);
            } else {
                ExtendPileHash(m.from, size[m.from] - 1);
            }
            break;
        }
        case MoveKind::TalonToTableau:
        case MoveKind::TalonToFoundation: {
            if (m.kind == MoveKind::TalonToFoundation) {
                --found[SuitOf(m.card)];
            } else {
                --size[m.to];
                TrimPileHash(m.to);
            }
            std::copy_backward(&talon[m.from], &talon[talonSize], &talon[talonSize + 1]);
            ++talonSize;
            SetTalon(m.from, m.card);
            waste = m.oldWaste;
            break;
        }
        case MoveKind::FoundationToTableau: {
            --size[m.to];
            ++found[m.from];
            TrimPileHash(m.to);
            break;
        }
    }
}

std::uint64_t Position::TableauKey() const {
    std::uint64_t k = 0;
    for (int j = 0; j < TABLEAU_COUNT; ++j) k += pileHash[j];
    return k;
}

std::uint64_t Position::KeyWithoutWaste() const { return TableauKey() ^ Mix(talonSet ^ 0x2545f4914f6cdd1dULL); }

std::uint32_t Position::WastesLeadingHere() const { return WastesLeadingTo(draw, talonSize, waste); }

}  // namespace brimlow::solver
