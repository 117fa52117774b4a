// Row placement: written positions kept where everything fits, following controls moved by the
// measured overflow, overflows adding up along the row.
#include "core/control_row.hpp"

#include <gtest/gtest.h>

using kiv::core::placeRow;
using kiv::core::RowControl;

TEST(ControlRow, FollowingControlsMoveByTheOverflowOnly)
{
    struct Case {
        const char *what;
        std::vector<RowControl> row;
        std::vector<int> xs;
    } cases[] = {
        {"empty row", {}, {}},
        {"everything fits", {{8, 100}, {118, 190}, {316, 32}}, {8, 118, 316}},
        {"a control that ends exactly at the next one", {{8, 110}, {118, 10}}, {8, 118}},
        {"a label one pixel too wide", {{8, 111}, {118, 10}, {316, 32}}, {8, 119, 317}},
        {"overflows add up", {{8, 120}, {118, 208}, {316, 32}, {376, 10}}, {8, 128, 336, 396}},
        {"slack further on does not take the shift back", {{0, 60}, {50, 10}, {500, 10}}, {0, 60, 510}},
        {"an overflow caused only by an earlier shift", {{0, 20}, {10, 100}, {100, 5}}, {0, 20, 120}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placeRow(c.row), c.xs) << c.what;
}

TEST(ControlRow, ANarrowRoomShrinksTheGapsDownToTheLeast)
{
    using kiv::core::fitRow;
    struct Case {
        const char *what;
        std::vector<RowControl> row;
        int available;
        std::vector<int> xs;
    } cases[] = {
        {"room enough: the written places", {{20, 20}, {45, 100}, {185, 20}}, 300, {20, 45, 185}},
        {"ends exactly at the room", {{20, 20}, {45, 100}, {185, 20}}, 205, {20, 45, 185}},
        // gaps 5 and 40 over minGap 4: spare 1 + 36 = 37; 20 too long keeps 17/37 of each extra,
        // truncated, so the row ends inside the room
        {"gaps shrink in proportion", {{20, 20}, {45, 100}, {185, 20}}, 185, {20, 44, 164}},
        {"never below the least gap", {{20, 20}, {45, 100}, {185, 20}}, 100, {20, 44, 148}},
        {"the measured overflow first, then the fit", {{0, 60}, {50, 10}, {100, 10}}, 100, {0, 60, 90}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitRow(c.row, c.available, 4), c.xs) << c.what;
}
