// Pasted windows: moved inside the monitor first, then one cell on where the group fits.
#include "core/window_paste.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

namespace {

// Dividing once per edge gives the exact double for line k, which the last check of the test
// relies on.
WindowRatio cells(int x0, int y0, int x1, int y1)
{
    return WindowRatio::list(x0 / 40.0, y0 / 40.0, x1 / 40.0, y1 / 40.0);
}

} // namespace

TEST(WindowPaste, InsideTheMonitorThenOneCellOnWhereTheGroupFits)
{
    // Both lists have the same order, and entry i of the result is checked against entry i here.
    struct Case {
        const char *what;
        std::vector<WindowRatio> copied;
        std::vector<WindowRatio> expected;
    };
    // The step is decided per axis for the whole group. The window 0.8 to 1.1 by -0.1 to 0.2 first
    // moves to 0.7 to 1.0 by 0 to 0.3; it now touches the right edge, so it steps down by 0.025
    // but not right. A window wider than the monitor is cut to 0 to 1 and keeps its height.
    const Case cases[] = {
        {"one window", {cells(10, 10, 20, 20)}, {cells(11, 11, 21, 21)}},
        {"touching the right edge: down only", {cells(30, 10, 40, 20)}, {cells(30, 11, 40, 21)}},
        {"touching the bottom edge: right only", {cells(10, 30, 20, 40)}, {cells(11, 30, 21, 40)}},
        {"full screen", {cells(0, 0, 40, 40)}, {cells(0, 0, 40, 40)}},
        {"a group moves as a whole", {cells(0, 0, 10, 10), cells(20, 20, 39, 39)},
         {cells(1, 1, 11, 11), cells(21, 21, 40, 40)}},
        {"one member in the corner keeps the group in place", {cells(0, 0, 10, 10), cells(30, 30, 40, 40)},
         {cells(0, 0, 10, 10), cells(30, 30, 40, 40)}},
        {"reaching outside is moved inside", {WindowRatio::list(0.8, -0.1, 1.1, 0.2)},
         {WindowRatio::list(0.7, 0.025, 1.0, 0.325)}},
        {"larger than the monitor", {WindowRatio::list(-0.5, 0.0, 1.5, 0.5)}, {WindowRatio::list(0.0, 0.025, 1.0, 0.525)}},
    };
    for (const Case &c : cases) {
        const auto pasted = pastedWindows(c.copied, 40, 40);
        // Stops the test on a wrong count, because the loop below indexes expected with the
        // positions of pasted.
        ASSERT_EQ(pasted.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < pasted.size(); ++i)
            for (int k = 0; k < 4; ++k)
                EXPECT_DOUBLE_EQ(pasted[i].v[k], c.expected[i].v[k]) << c.what << " window " << i << " value " << k;
    }
    // Exactly on the next grid line, not a rounded sum.
    EXPECT_EQ(pastedWindows({cells(3, 7, 13, 17)}, 40, 40).front().v, cells(4, 8, 14, 18).v);
}
