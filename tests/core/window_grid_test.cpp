// The grid generator: whole-pixel edges, exact gaps and margins, the leftover pixels on the first
// cells, row-by-row order, and the grids it refuses.
#include "core/window_grid.hpp"

#include "core/reference_resolution.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace kiv::core;

namespace {

// The output pixel of a fraction, and whether it is a whole one.
long long pixel(double fraction, long long size, bool *whole)
{
    // The product of a rounded fraction and the size can miss the integer by a tiny amount, so an
    // edge counts as whole within 1e-9 of a pixel. The flag is only ever cleared, so one flag can
    // gather the verdict over several edges; the caller has to start it at true.
    const double at = fraction * double(size);
    const double rounded = std::nearbyint(at);
    *whole = *whole && std::fabs(at - rounded) < 1e-9;
    return (long long)rounded;
}

// Checks a generated grid against the rule; gives the first broken promise, or an empty text.
std::string gridFault(const GridRequest &q, const std::vector<WindowRatio> &windows)
{
    // Checked before anything else, because the loops below index up to rows * columns - 1.
    if (int(windows.size()) != q.rows * q.columns)
        return "count " + std::to_string(windows.size());
    // The minimum starts at the full output and the maximum at zero, so the first cell replaces
    // both.
    long long minW = q.width, maxW = 0, minH = q.height, maxH = 0;
    for (int row = 0; row < q.rows; ++row) {
        for (int col = 0; col < q.columns; ++col) {
            const WindowRatio &w = windows[std::size_t(row * q.columns + col)];
            const std::string at = " at row " + std::to_string(row) + " column " + std::to_string(col);
            bool whole = true;
            // All four edges share one flag, so a single fractional edge is enough to reject the
            // cell.
            const long long x0 = pixel(w.x0(), q.width, &whole), x1 = pixel(w.x1(), q.width, &whole);
            const long long y0 = pixel(w.y0(), q.height, &whole), y1 = pixel(w.y1(), q.height, &whole);
            if (!whole)
                return "an edge between pixels" + at;
            minW = std::min(minW, x1 - x0), maxW = std::max(maxW, x1 - x0);
            minH = std::min(minH, y1 - y0), maxH = std::max(maxH, y1 - y0);
            if (col == 0 && x0 != q.margin)
                return "left margin" + at;
            // The far margin is measured from the output's own edge, which catches leftover pixels
            // that were dropped instead of handed out.
            if (col == q.columns - 1 && q.width - x1 != q.margin)
                return "right margin" + at;
            if (row == 0 && y0 != q.margin)
                return "top margin" + at;
            if (row == q.rows - 1 && q.height - y1 != q.margin)
                return "bottom margin" + at;
            if (col > 0) {
                const WindowRatio &left = windows[std::size_t(row * q.columns + col - 1)];
                // The neighbour passed the whole-pixel check in an earlier pass, so its flag is
                // not read again.
                bool ignored = true;
                if (x0 - pixel(left.x1(), q.width, &ignored) != q.gap)
                    return "gap to the left" + at;
                // Leftover pixels go to the first columns: never a wider column after a narrower.
                if (x1 - x0 > pixel(left.x1(), q.width, &ignored) - pixel(left.x0(), q.width, &ignored))
                    return "a wider column after a narrower" + at;
                // Compared as exact fractions, not pixels: cells of one row must carry identical
                // top and bottom values.
                if (left.y0() != w.y0() || left.y1() != w.y1())
                    return "a row that does not line up" + at;
            }
            if (row > 0) {
                const WindowRatio &above = windows[std::size_t((row - 1) * q.columns + col)];
                bool ignored = true;
                if (y0 - pixel(above.y1(), q.height, &ignored) != q.gap)
                    return "gap above" + at;
                // The same rule downwards: heights may stay equal or shrink from one row to the
                // next, never grow.
                if (y1 - y0 > pixel(above.y1(), q.height, &ignored) - pixel(above.y0(), q.height, &ignored))
                    return "a taller row after a shorter" + at;
            }
        }
    }
    // Together with exact margins and gaps and sizes that never grow, this leaves one possible
    // split: 1366 pixels in 7 columns can only be one of 196 and six of 195. That is why columns
    // need no separate line-up check between rows.
    if (maxW - minW > 1 || maxH - minH > 1)
        return "sizes differ by more than a pixel";
    return {};
}

} // namespace

TEST(WindowGrid, EveryReferenceSizeAndPortraitGetsExactEdgesGapsAndMargins)
{
    std::vector<std::pair<long long, long long>> sizes;
    for (const auto &r : VIDEO_CANVAS_SIZE)
        sizes.emplace_back(r.width, r.height);
    // Taller than wide, so a mix-up of the two axes has a chance to show.
    sizes.emplace_back(1080, 1920);
    // Every shape stays within 32 windows, the largest count that the refusal test below expects
    // to be accepted.
    const struct {
        int rows, columns;
        long long margin, gap;
    } shapes[] = {{1, 1, 0, 0}, {3, 3, 0, 0}, {3, 3, 16, 8}, {5, 5, 8, 8}, {4, 8, 0, 4}, {7, 3, 10, 3}, {2, 16, 1, 1}};
    for (const auto &[width, height] : sizes) {
        for (const auto &s : shapes) {
            const GridRequest q{s.rows, s.columns, s.margin, s.gap, width, height};
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(s.rows) + "x" +
                         std::to_string(s.columns) + " margin " + std::to_string(s.margin) + " gap " +
                         std::to_string(s.gap));
            const GridOutcome out = makeGrid(q);
            // A refusal ends the whole test here, so the remaining shapes and sizes are not tried.
            ASSERT_EQ(out.refusal, GridRefusal::None);
            EXPECT_EQ(gridFault(q, out.windows), "");
        }
    }
}

// Exercises one axis alone: two margins and parts - 1 gaps come off the length, the rest is
// divided, and the remainder goes out one pixel at a time from the front. So 10 in 3 gives 4, 3,
// 3.
TEST(WindowGrid, LeftoverPixelsGoToTheFirstCells)
{
    const struct {
        long long length;
        int parts;
        long long margin, gap;
        // An empty list is expected when a part would get less than one pixel. With one part,
        // margin 49 on 100 still leaves 2, while margin 50 leaves 0.
        std::vector<long long> sizes;
    } cases[] = {
        {1366, 7, 0, 0, {196, 195, 195, 195, 195, 195, 195}},     // 1366 = 7 x 195 + 1
        {768, 3, 0, 0, {256, 256, 256}},
        {1366, 7, 10, 8, {186, 186, 186, 185, 185, 185, 185}},   // 1366 - 20 - 48 = 1298 = 7 x 185 + 3
        {1920, 5, 8, 8, {375, 375, 374, 374, 374}},             // 1920 - 16 - 32 = 1872 = 5 x 374 + 2
        {10, 3, 0, 0, {4, 3, 3}},
        {3, 3, 0, 0, {1, 1, 1}},
        {2, 3, 0, 0, {}},    // less than a pixel each
        {100, 2, 40, 20, {}}, // 100 - 80 - 20 = 0
        {100, 1, 49, 0, {2}},
        {100, 1, 50, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " / " + std::to_string(c.parts));
        EXPECT_EQ(gridCellSizes(c.length, c.parts, c.margin, c.gap), c.sizes);
    }
}

TEST(WindowGrid, ThreeBySevenAt1366x768IsListedRowByRow)
{
    const GridOutcome out = makeGrid({3, 7, 0, 0, 1366, 768});
    // Has to stop the test on a wrong count, since the lines below index up to 20.
    ASSERT_EQ(out.windows.size(), 21u);
    EXPECT_EQ(out.windows[0], WindowRatio::list(0.0, 0.0, 196.0 / 1366.0, 256.0 / 768.0));
    // The second column starts where the first ends, as the gap is 0, and ends at 196 + 195 = 391.
    EXPECT_EQ(out.windows[1], WindowRatio::list(196.0 / 1366.0, 0.0, 391.0 / 1366.0, 256.0 / 768.0));
    // The last column starts at 196 + 5 x 195 = 1171 and ends at exactly 1.0.
    EXPECT_EQ(out.windows[6], WindowRatio::list(1171.0 / 1366.0, 0.0, 1.0, 256.0 / 768.0));
    EXPECT_EQ(out.windows[7].y0(), 256.0 / 768.0) << "the second row starts at the eighth window";
    EXPECT_EQ(out.windows[20], WindowRatio::list(1171.0 / 1366.0, 512.0 / 768.0, 1.0, 1.0));
}

TEST(WindowGrid, OneWindowWithAMarginIsInsetOnEverySide)
{
    // The gap of 100 must leave no trace: the far edges are 1920 - 24 = 1896 and 1080 - 24 = 1056.
    const GridOutcome out = makeGrid({1, 1, 24, 100, 1920, 1080});
    ASSERT_EQ(out.refusal, GridRefusal::None);
    EXPECT_EQ(out.windows, (std::vector<WindowRatio>{
                               WindowRatio::list(24.0 / 1920.0, 24.0 / 1080.0, 1896.0 / 1920.0, 1056.0 / 1080.0)}))
        << "one window has no gap to keep";
}

TEST(WindowGrid, RefusesWhatALayoutCannotHold)
{
    // The pairs sit on either side of a limit: two columns with a gap of 1918 on 1920 keep one
    // pixel each, with 1919 they cannot. Margin 960 on 1920x1080 fits neither way and is expected
    // as TooWide, so width is reported ahead of height. The count of 100000 x 100000 does not fit
    // a 32-bit int, yet must still be refused as too many.
    const struct {
        GridRequest request;
        GridRefusal refusal;
    } cases[] = {
        {{4, 8, 0, 0, 1920, 1080}, GridRefusal::None},
        {{32, 1, 0, 0, 1920, 1080}, GridRefusal::None},
        {{1, 32, 2, 2, 1920, 1080}, GridRefusal::None},
        {{3, 11, 0, 0, 1920, 1080}, GridRefusal::TooManyWindows},
        {{33, 1, 0, 0, 1920, 1080}, GridRefusal::TooManyWindows},
        {{100000, 100000, 0, 0, 1920, 1080}, GridRefusal::TooManyWindows},
        {{0, 3, 0, 0, 1920, 1080}, GridRefusal::NoWindows},
        {{3, -1, 0, 0, 1920, 1080}, GridRefusal::NoWindows},
        {{2, 2, -1, 0, 1920, 1080}, GridRefusal::Negative},
        {{2, 2, 0, -8, 1920, 1080}, GridRefusal::Negative},
        {{2, 2, 0, 0, 0, 1080}, GridRefusal::NoSize},
        {{2, 2, 960, 0, 1920, 1080}, GridRefusal::TooWide},
        {{1, 2, 0, 1919, 1920, 1080}, GridRefusal::TooWide},
        {{1, 2, 0, 1918, 1920, 1080}, GridRefusal::None},
        {{2, 1, 0, 1079, 1920, 1080}, GridRefusal::TooTall},
        {{2, 2, 540, 0, 1080, 1920}, GridRefusal::TooWide},
        {{2, 2, 539, 0, 1080, 1920}, GridRefusal::None},
        {{32, 1, 0, 0, 1920, 31}, GridRefusal::TooTall},
    };
    for (const auto &c : cases) {
        const GridRequest &q = c.request;
        SCOPED_TRACE(std::to_string(q.rows) + "x" + std::to_string(q.columns) + " margin " + std::to_string(q.margin) +
                     " gap " + std::to_string(q.gap) + " on " + std::to_string(q.width) + "x" + std::to_string(q.height));
        const GridOutcome out = makeGrid(q);
        EXPECT_EQ(out.refusal, c.refusal);
        // Windows come back exactly when nothing was refused, so a refusal never carries a partial
        // grid.
        EXPECT_EQ(out.windows.empty(), c.refusal != GridRefusal::None);
        // The two sides must differ: the text is empty for None and filled for each refusal
        // listed.
        EXPECT_NE(std::string(gridRefusalText(c.refusal)).empty(), c.refusal != GridRefusal::None);
        // Only accepted requests go to gridFault; a refused one would fail on its count, and the
        // largest would overflow the int product there.
        if (c.refusal == GridRefusal::None) {
            EXPECT_EQ(gridFault(q, out.windows), "");
        }
    }
}
