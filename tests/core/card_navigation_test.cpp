// Card selection by keys on a grid of cards, and the scroll that shows the selected card.
#include "core/card_navigation.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;
using List = std::vector<long long>;

// Checks the target card of each key and the selection that results, since one call works out
// both.
TEST(CardNavigation, KeysMoveTheCursorOnTheGrid)
{
    // Ten cards, four to a row:  1 2 3 4 / 5 6 7 8 / 9 10
    struct Case {
        const char *what;
        // The list holds the selected cards, and the number after it is the cursor card, with 0
        // for no cursor.
        CardCursor before;
        CardKey key;
        bool extend;
        CardCursor after;
    };
    // Down from 7 would reach 11; a last row exists below, so it stops at 10, whereas 9 is already
    // in the last row and stays. With extend, the last list element is the anchor: the cards from
    // the cursor to the anchor are listed in ascending order with the anchor moved to the end.
    // From {7, 6} with the cursor on 7, Right gives {7, 8, 6}, and the next key still finds 6 as
    // the anchor. Sorting the list would lose it.
    const Case cases[] = {
        {"right", {{6}, 6}, CardKey::Right, false, {{7}, 7}},
        {"right at the row's end goes on", {{4}, 4}, CardKey::Right, false, {{5}, 5}},
        {"right at the last card stays", {{10}, 10}, CardKey::Right, false, {{10}, 10}},
        {"left at the first card stays", {{1}, 1}, CardKey::Left, false, {{1}, 1}},
        {"up one row", {{6}, 6}, CardKey::Up, false, {{2}, 2}},
        {"up in the first row stays", {{3}, 3}, CardKey::Up, false, {{3}, 3}},
        {"down one row", {{2}, 2}, CardKey::Down, false, {{6}, 6}},
        {"down into the short last row", {{7}, 7}, CardKey::Down, false, {{10}, 10}},
        {"down in the last row stays", {{9}, 9}, CardKey::Down, false, {{9}, 9}},
        {"home", {{7}, 7}, CardKey::Home, false, {{1}, 1}},
        {"end", {{2}, 2}, CardKey::End, false, {{10}, 10}},
        {"a plain key drops the rest of the selection", {{2, 3, 5}, 3}, CardKey::Right, false, {{4}, 4}},
        {"no cursor: the first selected card is it", {{6, 8}, 0}, CardKey::Right, false, {{7}, 7}},
        {"a cursor no longer listed counts as none", {{6}, 12}, CardKey::Left, false, {{5}, 5}},
        {"nothing selected: the first card", {{}, 0}, CardKey::Down, false, {{1}, 1}},
        {"nothing selected: End the last", {{}, 0}, CardKey::End, false, {{10}, 10}},
        {"shift extends from the anchor", {{6}, 6}, CardKey::Right, true, {{7, 6}, 7}},
        {"shift again keeps the anchor", {{7, 6}, 7}, CardKey::Right, true, {{7, 8, 6}, 8}},
        {"shift back past the anchor", {{7, 6}, 7}, CardKey::Up, true, {{3, 4, 5, 6}, 3}},
        {"shift after a Shift click", {{6, 7, 8, 5}, 8}, CardKey::Down, true, {{6, 7, 8, 9, 10, 5}, 10}},
        {"shift home", {{6}, 6}, CardKey::Home, true, {{1, 2, 3, 4, 5, 6}, 1}},
        {"shift with nothing selected", {{}, 0}, CardKey::Right, true, {{1}, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(moveCardCursor(c.before, c.key, c.extend, 10, 4), c.after) << c.what;
}

// Guards the two counts that could upset the row arithmetic: no cards and no columns.
TEST(CardNavigation, EmptyListAndOneColumn)
{
    // With no cards there is no first card to go to, so Home must return the cursor unchanged.
    const CardCursor none{{}, 0};
    EXPECT_EQ(moveCardCursor(none, CardKey::Home, false, 0, 4), none);
    // One column: up and down step one card.
    EXPECT_EQ(moveCardCursor({{3}, 3}, CardKey::Down, false, 5, 1), (CardCursor{{4}, 4}));
    // Zero columns is treated as one, so Up moves from 3 to 2 rather than staying put.
    EXPECT_EQ(moveCardCursor({{3}, 3}, CardKey::Up, false, 5, 0), (CardCursor{{2}, 2}));
}

TEST(CardNavigation, ScrollShowsTheCardWithTheLeastMove)
{
    struct Case {
        double top, bottom, viewTop, viewHeight, expected;
    };
    // The view covers viewTop to viewTop + viewHeight. A card ending at 690 in a view 500 high
    // needs a top of 690 - 500 = 190, and starting from 190 nothing moves, so a repeated call is
    // stable. A card of 900 cannot fit, and its top takes priority over its bottom.
    const Case cases[] = {
        {146, 276, 0, 500, 0},      // shown already
        {146, 276, 200, 500, 146},  // above the view: its top at the view's top
        {560, 690, 0, 500, 190},    // below: its bottom at the view's bottom
        {560, 690, 190, 500, 190},  // exactly at the bottom edge
        {0, 900, 300, 500, 0},      // taller than the view: its top
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(scrollTopToShow(c.top, c.bottom, c.viewTop, c.viewHeight), c.expected)
            << c.top << ".." << c.bottom << " in " << c.viewTop;
}
