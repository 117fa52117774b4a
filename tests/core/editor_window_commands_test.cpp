// Deleting a window and moving it between layers, on the editor model.
#include "core/editor_window_commands.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

namespace {

// Four windows told apart by their left edge (0.1, 0.2, 0.3, 0.4) and their drawn left edge.
EditorState fourWindows()
{
    EditorState s;
    for (int k = 0; k < 4; ++k) {
        const double x = (k + 1) / 10.0;
        s.appendWindow(WindowRatio::list(x, 0.0, 0.9, 0.5), CanvasRect{100.0 * (k + 1), 0, 900, 50});
    }
    return s;
}

std::vector<double> leftEdges(const EditorState &s)
{
    std::vector<double> v;
    for (const auto &r : s._window_ratio_)
        v.push_back(r.x0());
    return v;
}

std::vector<double> drawnLeftEdges(const EditorState &s)
{
    std::vector<double> v;
    for (const auto &r : s._window_)
        v.push_back(r.sx);
    return v;
}

std::map<int, int> identity(int n)
{
    std::map<int, int> m;
    for (int k = 0; k < n; ++k)
        m[k] = k;
    return m;
}

} // namespace

TEST(EditorWindowCommands, TrashRemovesTheSelectedWindowAndRenumbersTheLaterOnes)
{
    EditorState s = fourWindows();
    s._current_w_number = 1;
    s._isNewWindow_ = true;
    s._start_point_ = CanvasPoint{1, 2};
    s._window_coords_ = CanvasRect{1, 2, 3, 4};

    EXPECT_EQ(trashSelectedWindow(s), 1);
    EXPECT_EQ(leftEdges(s), (std::vector<double>{0.1, 0.3, 0.4}));
    EXPECT_EQ(drawnLeftEdges(s), (std::vector<double>{100, 300, 400}));
    EXPECT_EQ(s._window_layer, identity(3));
    EXPECT_FALSE(s._current_w_number);
    EXPECT_FALSE(s._isNewWindow_);
    EXPECT_FALSE(s._start_point_);
    EXPECT_FALSE(s._window_coords_);
}

TEST(EditorWindowCommands, TrashWithoutASelectionOnlyEndsTheInteraction)
{
    EditorState s = fourWindows();
    s._isNewWindow_ = true;
    EXPECT_FALSE(trashSelectedWindow(s));
    EXPECT_EQ(s.windowCount(), 4);
    EXPECT_FALSE(s._isNewWindow_);

    // A selected index left over from a longer list deletes nothing.
    s._current_w_number = 7;
    EXPECT_FALSE(trashSelectedWindow(s));
    EXPECT_EQ(s.windowCount(), 4);
}

TEST(EditorWindowCommands, TrashOfTheLastWindowLeavesAnEmptyLayout)
{
    EditorState s;
    s.appendWindow(WindowRatio::list(0, 0, 1, 1), CanvasRect{});
    s._current_w_number = 0;
    EXPECT_EQ(trashSelectedWindow(s), 0);
    EXPECT_EQ(s.windowCount(), 0);
    EXPECT_TRUE(s._window_.empty());
    EXPECT_TRUE(s._window_layer.empty());
}

TEST(EditorWindowCommands, UpAndDownSwapWithTheNeighbourAndTheSelectionFollows)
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
        // Window [1] cannot go up, the last window cannot go down.
        {0, LayerMove::Up, std::nullopt, unchanged},
        {3, LayerMove::Down, std::nullopt, unchanged},
    };
    for (const Case &c : cases) {
        EditorState s = fourWindows();
        s._current_w_number = c.selected;
        EXPECT_EQ(replaceWindowLayer(s, c.mode), c.swap) << c.selected;
        EXPECT_EQ(leftEdges(s), c.edges) << c.selected;
        EXPECT_EQ(s._current_w_number, c.swap ? c.swap->to : c.selected) << c.selected;
        EXPECT_EQ(s._window_layer, identity(4));
        // The drawn rectangles travel with their fractions.
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(s._window_[k].sx, s._window_ratio_[k].x0() * 1000) << c.selected;
    }
}

TEST(EditorWindowCommands, UpAndDownWithoutASelectionChangeNothing)
{
    for (const LayerMove mode : {LayerMove::Up, LayerMove::Down}) {
        EditorState s = fourWindows();
        EXPECT_FALSE(replaceWindowLayer(s, mode));
        EXPECT_EQ(leftEdges(s), (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
        EXPECT_FALSE(s._current_w_number);
    }
}

TEST(EditorWindowCommands, SwappedRecordsAreTheStoredOnesNotCopiesThatChanged)
{
    // The record that a layout was opened from must survive every command unchanged.
    CustomLayout stored;
    stored.layout = LayoutData{CanvasSize{1920, 1080, SeqForm::Tuple},
                               std::vector<WindowRatio>{WindowRatio::tuple(0, 0, 0.5, 0.5), WindowRatio::list(0.5, 0.5, 1, 1)}};
    const CustomLayout before = stored;
    EditorState s;
    s.openLayout(1, &stored);
    s._current_w_number = 0;
    ASSERT_TRUE(replaceWindowLayer(s, LayerMove::Down));
    ASSERT_TRUE(trashSelectedWindow(s));
    EXPECT_EQ(stored, before);
    ASSERT_EQ(s.windowCount(), 1);
    EXPECT_EQ(s._window_ratio_[0], WindowRatio::list(0.5, 0.5, 1, 1));
}
