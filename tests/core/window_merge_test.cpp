// Merging selected windows: the frame they cover, the layer the merged window takes, and the
// windows it would cover or cut.
#include "core/window_merge.hpp"

#include "core/window_grid.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

namespace {

WindowRatio r(double x0, double y0, double x1, double y1) { return WindowRatio::list(x0, y0, x1, y1); }

} // namespace

TEST(WindowMerge, MergedWindowCoversTheFrameInTheTopSelectedLayer)
{
    // The windows run row by row: in 3 x 3, 0 to 2 are the top row and 6 to 8 the bottom one. The
    // index is also the layer.
    const WindowList grid3 = makeGrid({3, 3, 0, 0, 1920, 1080}).windows;
    const WindowList gapped = makeGrid({2, 2, 0, 8, 1920, 1080}).windows;
    // The merged window takes the lowest selected index, whatever the order of picking, and the
    // others keep their order. Picking {8, 7, 6} leaves seven windows with the merged one at 6;
    // {0, 0, 1, 42} counts as {0, 1}.
    const struct {
        const char *name;
        WindowList windows;
        WindowSelection selection;
        WindowList after;
        int selected;
    } cases[] = {
        {"the top row of 2 x 2", makeGrid({2, 2, 0, 0, 1920, 1080}).windows, {1, 0},
         {r(0, 0, 1, 0.5), r(0, 0.5, 0.5, 1), r(0.5, 0.5, 1, 1)}, 0},
        {"1 + 5 from 3 x 3, picked in any order", grid3, {4, 0, 3, 1},
         {r(0, 0, grid3[4].x1(), grid3[4].y1()), grid3[2], grid3[5], grid3[6], grid3[7], grid3[8]}, 0},
        {"the bottom row takes the place of its first window", grid3, {8, 7, 6},
         {grid3[0], grid3[1], grid3[2], grid3[3], grid3[4], grid3[5], r(0, grid3[6].y0(), 1, 1)}, 6},
        {"a gap between the merged windows is covered too", gapped, {0, 2},
         {r(0, 0, gapped[0].x1(), 1), gapped[1], gapped[3]}, 0},
        {"repeats and unknown indices are dropped", grid3, {0, 0, 1, 42},
         {r(0, 0, grid3[1].x1(), grid3[1].y1()), grid3[2], grid3[3], grid3[4], grid3[5], grid3[6], grid3[7], grid3[8]},
         0},
    };
    for (const auto &c : cases) {
        // Adds the case name to any failure in this round of the loop.
        SCOPED_TRACE(c.name);
        const MergeOutcome out = mergeWindows(c.windows, c.selection);
        EXPECT_EQ(out.refusal, MergeRefusal::None);
        EXPECT_EQ(out.windows, c.after);
        // The merged window becomes the whole selection, under its new index.
        EXPECT_EQ(out.selection, WindowSelection{c.selected});
    }
    // The merged edges are the neighbours' very doubles: the layout still tiles.
    const MergeOutcome main = mergeWindows(grid3, {0, 1, 3, 4});
    // Compared without tolerance, since an edge off by one rounding would leave a hairline gap or
    // overlap. Windows 0, 1, 3 and 4 form the upper left block, with window 2 to its right and
    // window 6 below it.
    EXPECT_EQ(main.windows[0].x1(), grid3[2].x0());
    EXPECT_EQ(main.windows[0].y1(), grid3[6].y0());
}

TEST(WindowMerge, RefusesToCoverOrCutAWindowThatIsNotMerged)
{
    const WindowList grid2 = makeGrid({2, 2, 0, 0, 1920, 1080}).windows;
    const WindowList grid3 = makeGrid({3, 3, 0, 0, 1920, 1080}).windows;
    // The field other holds the index of the window in the way, or -1 when there are too few to
    // merge. Unknown indices go before the count, so {3, 7} in a list of four is one window. Where
    // two are covered, as 1 and 2 are by the diagonal {0, 3}, the lower index is named.
    const struct {
        const char *name;
        WindowList windows;
        WindowSelection selection;
        MergeRefusal refusal;
        int other;
    } cases[] = {
        {"one window", grid2, {1}, MergeRefusal::TooFew, -1},
        {"none", grid2, {}, MergeRefusal::TooFew, -1},
        {"one known window", grid2, {3, 7}, MergeRefusal::TooFew, -1},
        {"diagonal cells cover the other two", grid2, {0, 3}, MergeRefusal::Covers, 1},
        {"corners of 3 x 3 cover the middle row", grid3, {0, 4}, MergeRefusal::Covers, 1},
        {"a window lying over the frame", {r(0.1, 0.1, 0.2, 0.2), r(0, 0, 0.5, 1), r(0.5, 0, 1, 1)}, {1, 2},
         MergeRefusal::Covers, 0},
        {"a window reaching into the frame", {r(0, 0, 0.5, 0.5), r(0.5, 0, 1, 0.5), r(0.25, 0.4, 0.75, 1)}, {0, 1},
         MergeRefusal::Cuts, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MergeOutcome out = mergeWindows(c.windows, c.selection);
        EXPECT_EQ(out.refusal, c.refusal);
        EXPECT_EQ(out.other, c.other);
        // A refusal returns no windows, so a caller must look at refusal before it puts this list
        // in place of its own.
        EXPECT_TRUE(out.windows.empty());
    }
    // A window that only touches the frame's edge is neither covered nor cut.
    EXPECT_EQ(mergeWindows({r(0, 0, 0.5, 0.5), r(0.5, 0, 1, 0.5), r(0.25, 0.5, 0.75, 1)}, {0, 1}).refusal,
              MergeRefusal::None);
}
