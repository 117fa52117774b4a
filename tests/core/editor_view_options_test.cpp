// The editor's view options: their defaults, the guide range and the grid they give.
#include "core/editor_view_options.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

TEST(EditorViewOptions, DefaultsAreGridOnGuidesOffThreeByThree)
{
    const EditorViewOptions o;
    EXPECT_EQ(o.gridColumns, 40);
    EXPECT_EQ(o.gridRows, 40);
    EXPECT_EQ(o.guideColumns, 3);
    EXPECT_EQ(o.guideRows, 3);
    EXPECT_TRUE(o.showGrid);
    EXPECT_FALSE(o.showGuides);
    EXPECT_EQ(o.newWindowSize, (std::pair<int, int>{1920, 1080}));
}

// Out-of-range values are clamped to 1..10 rather than refused, each axis separately: (-3, 100)
// becomes (1, 10). The pairs (1, 10) and (5, 6) show that the limits themselves and values between
// them pass unchanged.
TEST(EditorViewOptions, GuideDivisionsStayWithinTheComboRange)
{
    struct Case {
        int columns, rows, wantColumns, wantRows;
    };
    for (const Case &c : {Case{0, 11, 1, 10}, Case{1, 10, 1, 10}, Case{5, 6, 5, 6}, Case{-3, 100, 1, 10}}) {
        EditorViewOptions o;
        o.setGuideDivisions(c.columns, c.rows);
        EXPECT_EQ(o.guideColumns, c.wantColumns) << c.columns;
        EXPECT_EQ(o.guideRows, c.wantRows) << c.rows;
    }
}

TEST(EditorViewOptions, GridShapeTakesTheMonitorFromTheLayout)
{
    EditorViewOptions o;
    // Only the columns change, so a shape that mixed up the two axes would fail: hDiv must be 20
    // while vDiv keeps the default 40.
    o.gridColumns = 20;
    const GridShape g = o.gridShape(CanvasSize{1024, 768, SeqForm::Tuple});
    EXPECT_EQ(g.hDiv, 20);
    EXPECT_EQ(g.vDiv, 40);
    EXPECT_EQ(g.refWidth, 1024);
    EXPECT_EQ(g.refHeight, 768);
}
