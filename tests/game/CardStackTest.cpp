// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "game/Card.h"
#include "game/CardAndStack.h"
#include "game/Stack.h"

namespace brimlow {
namespace {

// Checks the card and pile types on their own, without a game around them. A card derives suit and
// value from its id and knows the pile it lies on; a pile keeps cards in the order they were added
// and answers lookups from either end. Adding and removing must keep both sides in step, which the
// tests check from the card as well as from the pile.
TEST(CardTest, IdEncodingGivesSuitAndValue) {
    struct Case {
        int id, suit, value;
    };
    // Both ends of a suit are listed because the split is by thirteen: id 38 gives 38 / 13 + 1 = 3
    // and 38 % 13 + 1 = 13.
    for (Case c :
         {Case{0, 1, 1}, Case{12, 1, 13}, Case{13, 2, 1}, Case{38, 3, 13}, Case{39, 4, 1}, Case{51, 4, 13}}) {
        Card card(c.id);
        EXPECT_EQ(card.Suit, c.suit) << c.id;
        EXPECT_EQ(card.Value, c.value) << c.id;
        EXPECT_EQ(card.StackId(), -1);
        EXPECT_FALSE(card.IsUp);
    }
    EXPECT_EQ(Card(51).ToString(), "[Card 51, 4, 13]");
}

TEST(CardTest, ColourComparesSuitParity) {
    // Ids 13 and 40 have suits 2 and 4, both even; ids 1 and 26 have suits 1 and 3, both odd.
    // Equal parity means equal colour, while SameFamily needs the same suit.
    Card aceHearts(13), twoDiamonds(40), twoClubs(1), aceSpades(26);
    EXPECT_TRUE(aceHearts.SameColor(twoDiamonds));
    EXPECT_FALSE(twoClubs.SameColor(aceHearts));
    EXPECT_TRUE(twoClubs.SameColor(aceSpades));
    EXPECT_FALSE(twoClubs.SameFamily(aceSpades));
}

TEST(StackTest, LookupsAtTheEdges) {
    Stack stack(3);
    Card a(0), b(1), c(2);
    EXPECT_EQ(stack.GetTopCard(), nullptr);
    EXPECT_EQ(stack.GetFirstUpCardPos(), -1);
    stack.AddCard(a);
    EXPECT_EQ(stack.GetCardFromTop(0), &a);
    EXPECT_EQ(stack.GetCardFromTop(1), nullptr);
    EXPECT_EQ(stack.GetCardFromTop(-1), nullptr);
    stack.AddCard(b);
    stack.AddCard(c);
    EXPECT_EQ(stack.GetCard(3), nullptr);
    EXPECT_EQ(stack.GetCard(-1), nullptr);
    EXPECT_EQ(stack.GetFirstUpCardPos(), -1) << "all face down";
    EXPECT_EQ(stack.GetFirstUpCard(), nullptr);
    // The flags change while the cards already lie on the pile, so the first face-up card must be
    // found from their current state, searching from the bottom.
    b.IsUp = c.IsUp = true;
    EXPECT_EQ(stack.GetFirstUpCard(), &b);
    EXPECT_TRUE(b.IsFirstUpCard());
    EXPECT_TRUE(a.IsFirstCard());
    EXPECT_TRUE(c.IsTopCard());
    EXPECT_EQ(stack.GetCardIds(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(c.StackId(), 3);
    EXPECT_EQ(c.GetStack(), &stack);
}

TEST(StackTest, RemovingAMiddleCardKeepsTheOrderAndDetachesIt) {
    Stack stack(0);
    Card a(0), b(1), c(2);
    for (Card* card : {&a, &b, &c}) {
        card->IsUp = true;
        stack.AddCard(*card);
    }
    // The card leaves from between two others: the gap closes to 0, 2, and every position question
    // about the detached card must answer no or -1.
    b.RemoveFromCurrentStack();
    EXPECT_EQ(stack.GetCardIds(), (std::vector<int>{0, 2}));
    EXPECT_EQ(b.StackId(), -1);
    EXPECT_EQ(b.GetIndexOnStack(), -1);
    EXPECT_FALSE(b.IsTopCard());
    EXPECT_FALSE(b.IsFirstCard());
    EXPECT_FALSE(b.IsFirstUpCard());
    b.RemoveFromCurrentStack();  // on no pile: nothing happens
    stack.RemoveAllCard();
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(a.StackId(), -1);
}

TEST(CardAndStackTest, TextForm) {
    EXPECT_EQ(CardAndStack(5, 9, 3).ToString(), "[CardAndStack] card = 5 , stackId = 9");
}

}  // namespace
}  // namespace brimlow
