// Keyboard steps of a window: exact grid lines, the monitor's edges and the four-cell minimum.
#include "core/window_key_steps.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace kiv::core;

namespace {

// Passed for both axes, so one step is 1/40 = 0.025 of the monitor and the four-cell minimum is
// 4/40 = 0.1. The helper below divides by its own 40.0, so the two numbers have to change
// together.
constexpr int DIV = 40;

// One division per edge gives the double nearest to k / 40, so results can be compared with ==.
// The 40.0 matters: in whole numbers 10 / 40 would be 0.
WindowRatio cells(int x0, int y0, int x1, int y1)
{
    return WindowRatio::list(x0 / 40.0, y0 / 40.0, x1 / 40.0, y1 / 40.0);
}

// A refused step turns into four -1 values, which no window inside the monitor can have. The
// comparison then fails with readable numbers instead of reading an empty optional.
std::array<double, 4> values(const std::optional<WindowRatio> &w)
{
    return w ? w->v : std::array<double, 4>{-1, -1, -1, -1};
}

} // namespace

TEST(WindowKeySteps, MoveByOneCell)
{
    // An empty expected value means the step must be refused. Positive dx goes right and positive
    // dy goes down, counted in cells.
    struct Case {
        const char *what;
        WindowRatio window;
        int dx, dy;
        std::optional<WindowRatio> expected;
        bool exact = false; // the written value itself, not just a near one
    };
    // A step is cut to the room that is left, and no room at all is a refusal: 0.99 plus 0.025
    // would be 1.015, so that window moves by 0.01, while one at 1.0 stays. A move keeps the size
    // and so accepts zero width, but a window with x1 below x0 or an edge past 1 is refused, even
    // when it moves back towards the inside.
    const Case cases[] = {
        {"right", cells(10, 10, 20, 20), 1, 0, cells(11, 10, 21, 20)},
        {"left", cells(10, 10, 20, 20), -1, 0, cells(9, 10, 19, 20)},
        {"down", cells(10, 10, 20, 20), 0, 1, cells(10, 11, 20, 21)},
        {"up", cells(10, 10, 20, 20), 0, -1, cells(10, 9, 20, 19)},
        // Up to the monitor's right and bottom edges, and no further.
        {"right to the edge", cells(29, 0, 39, 10), 1, 0, cells(30, 0, 40, 10)},
        {"down to the edge", cells(0, 29, 10, 39), 0, 1, cells(0, 30, 10, 40)},
        {"at the bottom edge", cells(0, 30, 10, 40), 0, 1, std::nullopt},
        {"at the right edge", cells(30, 0, 40, 10), 1, 0, std::nullopt},
        {"at the top edge", cells(30, 0, 40, 10), 0, -1, std::nullopt},
        {"away from the right edge", cells(30, 0, 40, 10), -1, 0, cells(29, 0, 39, 10)},
        {"full screen", cells(0, 0, 40, 40), 1, 0, std::nullopt},
        // Between lines: the size is kept, the last step stops exactly on the edge.
        {"off grid", WindowRatio::list(0.1, 0.1, 0.3, 0.3), 1, 0, WindowRatio::list(0.125, 0.1, 0.325, 0.3)},
        {"off grid near the edge", WindowRatio::list(0.69, 0.1, 0.99, 0.3), 1, 0,
         WindowRatio::list(0.7, 0.1, 1.0, 0.3)},
        {"off grid near the left edge", WindowRatio::list(0.01, 0.1, 0.31, 0.3), -1, 0,
         WindowRatio::list(0.0, 0.1, 0.3, 0.3)},
        // A step that lands exactly on the edge moves by the step itself, not by what is left
        // to the edge (1 - 0.975 is 0.025000000000000022).
        {"off grid, one step short of the edge", WindowRatio::list(0.023, 0.1, 0.975, 0.3), 1, 0,
         WindowRatio::list(0.048, 0.1, 1.0, 0.3), true},
        {"off grid at the left edge", WindowRatio::list(0.0, 0.1, 0.31, 0.3), -1, 0, std::nullopt},
        {"no width, from a file", WindowRatio::list(0.5, 0.1, 0.5, 0.3), 1, 0, WindowRatio::list(0.525, 0.1, 0.525, 0.3)},
        {"turned round", WindowRatio::list(0.5, 0.1, 0.2, 0.3), 1, 0, std::nullopt},
        {"outside the monitor", WindowRatio::list(0.5, 0.1, 1.2, 0.3), -1, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto moved = moveWindowByCells(c.window, c.dx, c.dy, DIV, DIV);
        // Refused cases end here, so the code below may dereference both optionals.
        if (!c.expected) {
            EXPECT_FALSE(moved) << c.what;
            continue;
        }
        ASSERT_TRUE(moved) << c.what;
        // Allows a few units in the last place, because a moved edge can be a sum such as 0.3 +
        // 0.025 while the table holds the literal 0.325.
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(moved->v[i], c.expected->v[i]) << c.what << " value " << i;
        // The near comparison is too weak for this row. Stepping by 1 - 0.975 would put x0 about
        // 2.2e-17 past 0.048, roughly three units in the last place, which EXPECT_DOUBLE_EQ
        // accepts.
        if (c.exact) {
            EXPECT_EQ(moved->v, c.expected->v) << c.what;
        }
        // The windows go in through WindowRatio::list, so this shows that a moved window is
        // written as a tuple.
        EXPECT_EQ(moved->form, SeqForm::Tuple) << c.what;
    }
    // On grid lines the result is exactly k / 40, not a sum of rounded steps.
    WindowRatio w = cells(0, 0, 7, 3);
    for (int i = 0; i < 33; ++i)
        w = *moveWindowByCells(w, 1, 0, DIV, DIV);
    EXPECT_EQ(values(w), values(cells(33, 0, 40, 3)));
    // The right edge is now exactly 1, so a 34th step has no room.
    EXPECT_FALSE(moveWindowByCells(w, 1, 0, DIV, DIV));
}

TEST(WindowKeySteps, EdgeGrowsAndShrinksByOneLine)
{
    // The deltas move the far edges; x0 and y0 stay the same in all accepted rows.
    struct Case {
        const char *what;
        WindowRatio window;
        int dRight, dBottom;
        std::optional<WindowRatio> expected;
    };
    const Case cases[] = {
        {"grow right", cells(10, 10, 20, 20), 1, 0, cells(10, 10, 21, 20)},
        {"shrink right", cells(10, 10, 20, 20), -1, 0, cells(10, 10, 19, 20)},
        {"grow bottom", cells(10, 10, 20, 20), 0, 1, cells(10, 10, 20, 21)},
        {"shrink bottom", cells(10, 10, 20, 20), 0, -1, cells(10, 10, 20, 19)},
        {"four cells is the minimum", cells(10, 10, 14, 20), -1, 0, std::nullopt},
        {"five cells may shrink", cells(10, 10, 15, 20), -1, 0, cells(10, 10, 14, 20)},
        // Growing up to the monitor's right and bottom edges, and no further.
        {"grow right to the edge", cells(10, 10, 39, 20), 1, 0, cells(10, 10, 40, 20)},
        {"grow bottom to the edge", cells(10, 10, 20, 39), 0, 1, cells(10, 10, 20, 40)},
        {"grow off grid to the edge", WindowRatio::list(0.1, 0.1, 0.99, 0.3), 1, 0, WindowRatio::list(0.1, 0.1, 1.0, 0.3)},
        {"at the right edge", cells(10, 10, 40, 20), 1, 0, std::nullopt},
        {"at the bottom edge", cells(10, 10, 20, 40), 0, 1, std::nullopt},
        // An edge between lines goes to the next line that way.
        {"grow off grid", WindowRatio::list(0.1, 0.1, 0.51, 0.3), 1, 0, WindowRatio::list(0.1, 0.1, 0.525, 0.3)},
        {"shrink off grid", WindowRatio::list(0.1, 0.1, 0.51, 0.3), -1, 0, WindowRatio::list(0.1, 0.1, 0.5, 0.3)},
        {"small window grows", cells(10, 10, 12, 12), 1, 1, cells(10, 10, 13, 13)},
        {"small window does not shrink", cells(10, 10, 12, 12), -1, -1, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto resized = resizeWindowByCells(c.window, c.dRight, c.dBottom, DIV, DIV);
        if (!c.expected) {
            EXPECT_FALSE(resized) << c.what;
            continue;
        }
        ASSERT_TRUE(resized) << c.what;
        // Exact equality works here because a resized edge lands on a line k / 40 and the other
        // values are passed through unchanged.
        EXPECT_EQ(resized->v, c.expected->v) << c.what;
    }
}

TEST(WindowKeySteps, RandomStepsNeverLeaveTheMonitorOrTheMinimum)
{
    // The fixed seed repeats the same walk on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> key(0, 7);
    std::uniform_real_distribution<double> start(0.0, 0.5);
    for (int run = 0; run < 200; ++run) {
        const double x0 = start(random), y0 = start(random);
        // Width and height start between 0.15 and 0.5, which is at least 6 cells, and the far
        // edges reach at most 0.5 + 0.15 + 0.35 = 1. The walk therefore begins within the limits
        // it checks.
        WindowRatio w = WindowRatio::list(x0, y0, x0 + 0.15 + start(random) * 0.7, y0 + 0.15 + start(random) * 0.7);
        for (int step = 0; step < 200; ++step) {
            const int k = key(random);
            const int d = k % 2 ? 1 : -1;
            // Keys 0 to 3 move and 4 to 7 resize; in each half the first pair is horizontal and
            // the second vertical, and odd keys go right or down. Key 3 gives d = 1, dx = 0 and dy
            // = 1, one cell down.
            const auto next = k < 4 ? moveWindowByCells(w, k < 2 ? d : 0, k < 2 ? 0 : d, DIV, DIV)
                                    : resizeWindowByCells(w, k < 6 ? d : 0, k < 6 ? 0 : d, DIV, DIV);
            // A refused key leaves the window as it was, and the walk goes on from there.
            if (next)
                w = *next;
            // No tolerance: an edge even slightly past 0 or 1 counts as outside.
            for (double v : w.v)
                ASSERT_TRUE(v >= 0.0 && v <= 1.0) << v;
            // The subtraction and the product both round, so a window of exactly four cells can
            // come out a hair under 4.
            ASSERT_GE((w.x1() - w.x0()) * DIV, 4 - 1e-9);
            ASSERT_GE((w.y1() - w.y0()) * DIV, 4 - 1e-9);
        }
    }
}
