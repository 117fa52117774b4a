// Trash, Up and Down on a window list.
#include "core/editor_window_commands.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

namespace {

// Four windows told apart by their left edge (0.1, 0.2, 0.3, 0.4).
WindowList fourWindows()
{
    WindowList windows;
    for (int k = 0; k < 4; ++k)
        windows.push_back(WindowRatio::list((k + 1) / 10.0, 0.0, 0.9, 0.5));
    return windows;
}

// Reduces a list to its left edges, which identify the windows and their order in one comparison.
std::vector<double> leftEdges(const WindowList &windows)
{
    std::vector<double> v;
    for (const auto &r : windows)
        v.push_back(r.x0());
    return v;
}

} // namespace

TEST(EditorWindowCommands, DeletingKeepsTheOtherWindowsInOrder)
{
    struct Case {
        WindowSelection selection;
        // Empty optional means nothing was deleted, which differs from a present but empty list,
        // the result of deleting all four windows.
        std::optional<std::vector<double>> edges;
    };
    // Indices refer to the list before the deletion, in any order: {3, 0, 2} leaves only index 1,
    // the window at 0.2. A repeated index counts once, so {7, 1, 1} removes a single window.
    const Case cases[] = {
        {{1}, std::vector<double>{0.1, 0.3, 0.4}},
        {{0}, std::vector<double>{0.2, 0.3, 0.4}},
        {{3}, std::vector<double>{0.1, 0.2, 0.3}},
        {{3, 0, 2}, std::vector<double>{0.2}},
        {{0, 1, 2, 3}, std::vector<double>{}},
        // Unknown indices are dropped; a selection of none deletes nothing.
        {{7, 1, 1}, std::vector<double>{0.1, 0.3, 0.4}},
        {{}, std::nullopt},
        {{7}, std::nullopt},
        {{-1}, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto kept = withoutWindows(fourWindows(), c.selection);
        // Stops the test on a mismatch, so the dereference of c.edges below is reached only when
        // both sides hold a list.
        ASSERT_EQ(kept.has_value(), c.edges.has_value()) << ::testing::PrintToString(c.selection);
        if (kept) {
            EXPECT_EQ(leftEdges(*kept), *c.edges) << ::testing::PrintToString(c.selection);
        }
    }
}

// Up moves a window towards index 0 and Down towards the end. The returned pair is the old and the
// new index: Up on 2 gives {2, 1} and turns 0.2, 0.3 into 0.3, 0.2.
TEST(EditorWindowCommands, UpAndDownSwapWithTheNeighbour)
{
    struct Case {
        int selected;
        LayerMove mode;
        std::optional<LayerSwap> swap;
        std::vector<double> edges;
    };
    const std::vector<double> unchanged{0.1, 0.2, 0.3, 0.4};
    const Case cases[] = {
        {2, LayerMove::Up, LayerSwap{2, 1}, {0.1, 0.3, 0.2, 0.4}},
        {2, LayerMove::Down, LayerSwap{2, 3}, {0.1, 0.2, 0.4, 0.3}},
        {0, LayerMove::Down, LayerSwap{0, 1}, {0.2, 0.1, 0.3, 0.4}},
        {3, LayerMove::Up, LayerSwap{3, 2}, {0.1, 0.2, 0.4, 0.3}},
        {1, LayerMove::Up, LayerSwap{1, 0}, {0.2, 0.1, 0.3, 0.4}},
        // Window [1] cannot go up, the last window cannot go down, an unknown one goes nowhere.
        {0, LayerMove::Up, std::nullopt, unchanged},
        {3, LayerMove::Down, std::nullopt, unchanged},
        {4, LayerMove::Up, std::nullopt, unchanged},
        {-1, LayerMove::Down, std::nullopt, unchanged},
    };
    for (const Case &c : cases) {
        // The swap edits the list in place, so each case needs its own copy.
        WindowList windows = fourWindows();
        EXPECT_EQ(swapWindowLayer(windows, c.selected, c.mode), c.swap) << c.selected;
        EXPECT_EQ(leftEdges(windows), c.edges) << c.selected;
    }
}

// A window's form and whole-number mask must move with its fractions, both in a swap and in a
// deletion.
TEST(EditorWindowCommands, FileFormsTravelWithTheirWindows)
{
    WindowRatio whole = WindowRatio::list(0, 0, 1, 1);
    whole.wholeMask = 0b1111;
    WindowList windows{WindowRatio::tuple(0, 0, 0.5, 0.5), whole};
    ASSERT_TRUE(swapWindowLayer(windows, 0, LayerMove::Down));
    EXPECT_EQ(windows[0], whole);
    EXPECT_EQ(windows[1], WindowRatio::tuple(0, 0, 0.5, 0.5));
    // After the swap the tuple window sits at index 1, so deleting that index leaves the
    // whole-number window with its mask.
    const auto kept = withoutWindows(windows, {1});
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, WindowList{whole});
}
