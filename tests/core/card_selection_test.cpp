// The selection-list rules of a click on the card canvas.
#include "core/card_selection.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace kiv::core;
using List = std::vector<long long>;

// The order of the list is part of the result, because its last element is the anchor for the next
// Shift click.
TEST(CardSelection, ClickRules)
{
    struct Case {
        const char *what;
        List before;
        // A hit is a card, nothing, or another item; the last two differ in that nothing clears
        // the selection and another item leaves it alone.
        CardHit hit;
        ClickMode mode;
        List after;
    };
    // Shift replaces the list with the range between the anchor and the clicked card, ascending,
    // with the anchor put last: {1, 9, 4} and a click on 6 give {5, 6, 4}, dropping 1 and 9.
    // Without an anchor, card 1 serves as one, so a click on 4 gives {2, 3, 4, 1}. Ctrl changes
    // the anchor too: adding 3 makes it the last element, and removing 5 leaves 8 there.
    const Case cases[] = {
        {"shift down to 2", {5}, CardHit::onCard(2), ClickMode::Shift, {2, 3, 4, 5}},
        {"shift up to 8", {5}, CardHit::onCard(8), ClickMode::Shift, {6, 7, 8, 5}},
        {"ctrl adds at the end", {6, 7, 8, 5}, CardHit::onCard(3), ClickMode::Ctrl, {6, 7, 8, 5, 3}},
        {"ctrl removes", {6, 7, 8, 5}, CardHit::onCard(5), ClickMode::Ctrl, {6, 7, 8}},
        {"shift anchors on the last element", {1, 9, 4}, CardHit::onCard(6), ClickMode::Shift, {5, 6, 4}},
        {"shift on the anchor itself", {3}, CardHit::onCard(3), ClickMode::Shift, {3}},
        {"shift without anchor on 1", {}, CardHit::onCard(1), ClickMode::Shift, {1}},
        {"shift without anchor on 4", {}, CardHit::onCard(4), ClickMode::Shift, {2, 3, 4, 1}},
        {"plain replaces", {6, 7, 8}, CardHit::onCard(2), ClickMode::None, {2}},
        {"plain on the only selected card keeps it", {4}, CardHit::onCard(4), ClickMode::None, {4}},
        {"ctrl on the only selected card empties", {4}, CardHit::onCard(4), ClickMode::Ctrl, {}},
        {"ctrl on an empty list", {}, CardHit::onCard(4), ClickMode::Ctrl, {4}},
        {"gap empties", {1, 2}, CardHit::nothing(), ClickMode::None, {}},
        {"gap empties with ctrl too", {1, 2}, CardHit::nothing(), ClickMode::Ctrl, {}},
        {"shadow strip keeps", {1, 2}, CardHit::otherItem(), ClickMode::None, {1, 2}},
        {"shadow strip keeps with shift", {1, 2}, CardHit::otherItem(), ClickMode::Shift, {1, 2}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nextSelection(c.before, c.hit, c.mode), c.after) << c.what;
}

TEST(CardSelection, NumberTags)
{
    // Writing and parsing must agree on the prefix, since a tag is the text form of a card number.
    EXPECT_EQ(cardNumberTag(12), "NO_12");
    EXPECT_EQ(parseCardNumberTag("NO_12"), 12);
    EXPECT_EQ(parseCardNumberTag("NO_1"), 1);
    // Both ends of the digit range: a 0 inside a number and a 9.
    EXPECT_EQ(parseCardNumberTag("NO_10"), 10);
    EXPECT_EQ(parseCardNumberTag("NO_9"), 9);
    // The prefix is case-sensitive and must be followed by digits alone, at least one and up to
    // the end. The last entry has twenty nines, more than 64 bits can hold, and must be refused
    // rather than wrapped to some other card.
    for (const char *bad : {"NO_", "NO_1a", "NO_-1", "no_1", "CARD", "selected_normal", "NO_99999999999999999999"})
        EXPECT_FALSE(parseCardNumberTag(bad).has_value()) << bad;
}

TEST(CardSelection, APointHitsTheCardWhoseBodyLiesUnderIt)
{
    // A canvas 1000 wide holds three columns of tiles 252 x 138: card 1's body spans (8, 8) to
    // (248, 134), its shadow reaches (252, 138); card 2 starts at x 260, card 4 at y 146.
    const struct {
        const char *what;
        double x, y;
        // The number of cards drawn, which decides whether a tile that exists in the grid is
        // occupied. At (300, 200) the tile belongs to card 5, so with 4 cards nothing is hit.
        long long cards;
        CardHit::Kind kind;
        // Stays 0 unless the kind is Card.
        long long card;
    } cases[] = {
        {"inside card 1", 100, 60, 5, CardHit::Kind::Card, 1},
        {"inside card 2", 300, 60, 5, CardHit::Kind::Card, 2},
        {"second row", 100, 200, 5, CardHit::Kind::Card, 4},
        {"on the body's edge: no card", 8, 60, 5, CardHit::Kind::Nothing, 0},
        {"the shadow right of the body", 250, 60, 5, CardHit::Kind::OtherItem, 0},
        {"the shadow below the body", 100, 136, 5, CardHit::Kind::OtherItem, 0},
        {"the gap between two cards", 255, 60, 5, CardHit::Kind::Nothing, 0},
        {"left of the first column", 4, 60, 5, CardHit::Kind::Nothing, 0},
        {"a tile with no card drawn", 300, 200, 4, CardHit::Kind::Nothing, 0},
        {"right of the last column", 900, 60, 9, CardHit::Kind::Nothing, 0},
        {"below the last row", 100, 500, 5, CardHit::Kind::Nothing, 0},
        {"no cards", 100, 60, 0, CardHit::Kind::Nothing, 0},
        {"not a number", std::nan(""), 60, 5, CardHit::Kind::Nothing, 0},
    };
    // The point at x 900 is tried with 9 cards on purpose: three columns end at 756, and counting
    // on to a fourth would wrongly give card 4, which does exist.
    for (const auto &c : cases) {
        const CardHit hit = cardHitAt(c.x, c.y, c.cards, 1000);
        EXPECT_EQ(hit.kind, c.kind) << c.what;
        EXPECT_EQ(hit.card, c.card) << c.what;
    }
    // A canvas narrower than one tile still has one column.
    EXPECT_EQ(cardHitAt(100, 200, 3, 100).card, 2);
}
