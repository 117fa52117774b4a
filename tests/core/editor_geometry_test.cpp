// Monitor frame fit, coordinate conversions, grid placement, corner resize, guide snap and size text.
#include "core/editor_geometry.hpp"
#include "core/layer_row_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kiv::core;

namespace {

// A 1600 x 900 frame at (50, 10): what a 1700 x 1000 canvas gives for 1920 x 1080.
constexpr OutFrame kFrame{50, 10, 1649, 909};
constexpr CanvasSize kHD{1920, 1080, SeqForm::Tuple};

// A whole canvas pixel on grid line (gx, gy) of kFrame, or just below it.
double lineX(int gx) { return 50 + 40.0 * gx; }
double lineY(int gy) { return std::ceil(10 + 22.5 * gy); }

} // namespace

TEST(MonitorFrameFit, FitsTheReferenceAspectIntoTheMargins)
{
    struct Case {
        long long cw, ch, refW, refH;
        OutFrame expected;
    };
    const Case cases[] = {
        // Drawing area 1600 x 910 is wider than 16:9 by a hair: width decides.
        {1700, 1000, 1920, 1080, {50, 10, 1649, 909}},
        // Drawing area exactly 16:9.
        {1700, 990, 1600, 900, {50, 10, 1649, 909}},
        // Wide canvas: height decides, 910 x 16/9 = 1617.7 truncated, centred with truncation.
        {2100, 1000, 1920, 1080, {241, 10, 1857, 919}},
        // Odd canvas width, odd frame width.
        {1701, 1000, 1920, 1080, {50, 10, 1650, 909}},
        // A square reference gives a square frame.
        {1700, 1000, 1000, 1000, {395, 10, 1304, 919}},
        // 4:3: 910 x 4/3 = 1213.3.
        {1700, 1000, 1024, 768, {243, 10, 1455, 919}},
        // Tall reference on a wide canvas.
        {1700, 1000, 768, 1024, {509, 10, 1190, 919}},
        // Half pixels on both sides (850.5 -/+ 341) are truncated.
        {1701, 1000, 768, 1024, {509, 10, 1190, 919}},
        // A reference without a width or a height is drawn square.
        {1700, 1000, 0, 1080, {395, 10, 1304, 919}},
        {1700, 1000, 1920, 0, {395, 10, 1304, 919}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fitMonitorFrame(c.cw, c.ch, c.refW, c.refH), c.expected)
            << c.cw << "x" << c.ch << " for " << c.refW << "x" << c.refH;
    }
}

TEST(MonitorFrameFit, CanvasSmallerThanTheMarginsStillGivesAOnePixelFrame)
{
    for (long long side : {0LL, 50LL, 100LL}) {
        const OutFrame f = fitMonitorFrame(side, side, 1920, 1080);
        EXPECT_GE(f.w(), 1) << side;
        EXPECT_GE(f.h(), 1) << side;
        EXPECT_EQ(f.sy, 10);
    }
}

TEST(ConvertCoords, SnapsToTheCanvasPointOfTheMonitorPixel)
{
    struct Case {
        double px, py;
        double rx, ry, cx, cy;
    };
    const Case cases[] = {
        {50, 10, 0, 0, 50, 10},
        {51, 11, 1, 1, 51, 11},          // 1.2 -> 1 -> 0.83 -> 1
        {52, 12, 2, 2, 52, 12},          // 2.4 -> 2 -> 1.67 -> 2
        {1649, 909, 1919, 1079, 1649, 909},
        {850, 460, 960, 540, 850, 460},
        {0, 0, -60, -12, 0, 0},         // outside the frame converts the same way
    };
    for (const auto &c : cases) {
        const auto r = snapToMonitorPixel(kFrame, kHD, c.px, c.py);
        EXPECT_EQ(r.rx, c.rx) << c.px;
        EXPECT_EQ(r.ry, c.ry) << c.py;
        EXPECT_EQ(r.cx, c.cx) << c.px;
        EXPECT_EQ(r.cy, c.cy) << c.py;
    }
}

TEST(ConvertCoords, RoundsHalfUp)
{
    // 1000 x 4 / 1600 = 2.5: half-up gives monitor pixel 3 (half-even would give 2), whose canvas
    // point is 1600 x 3 / 1000 = 4.8 -> 5 pixels in.
    const OutFrame square{50, 10, 1649, 1609};
    const auto r = snapToMonitorPixel(square, {1000, 1000, SeqForm::Tuple}, 54, 14);
    EXPECT_EQ(r.rx, 3);
    EXPECT_EQ(r.ry, 3);
    EXPECT_EQ(r.cx, 55);
    EXPECT_EQ(r.cy, 15);
}

TEST(ConvertCoords, DragPointsStayInTheFrame)
{
    // The last pixel snaps to monitor pixel 1920 at x = 1650, one past the frame: a move clamps it
    // back, a corner drag keeps it (it means the right edge).
    const auto move = moveDragPoint(kFrame, kHD, 5000, 5000);
    EXPECT_EQ(move, (CanvasPoint{1649, 909}));
    const auto corner = cornerDragPoint(kFrame, kHD, 5000, -5000);
    EXPECT_EQ(corner, (CanvasPoint{1649, 10}));
    EXPECT_EQ(moveDragPoint(kFrame, kHD, -5, -5), (CanvasPoint{50, 10}));
}

TEST(FrameTests, InsideWithAndWithoutTheMarkMargin)
{
    EXPECT_TRUE(insideFrame(kFrame, 50, 10));
    EXPECT_TRUE(insideFrame(kFrame, 1649, 909));
    EXPECT_FALSE(insideFrame(kFrame, 49, 10));
    EXPECT_FALSE(insideFrame(kFrame, 1650, 500));
    EXPECT_TRUE(insideFrame(kFrame, 42, 2, MARK_SIZE));
    EXPECT_FALSE(insideFrame(kFrame, 41, 500, MARK_SIZE));
    EXPECT_TRUE(insideFrame(kFrame, 1657, 917, MARK_SIZE));
}

TEST(RatioToCanvasRect, RoundsEachEdgeHalfUp)
{
    EXPECT_EQ(ratioToCanvasRect(kFrame, WindowRatio::list(0.25, 0.25, 0.5, 0.5)), (CanvasRect{450, 235, 850, 460}));
    // A window reaching the right and bottom edges ends one pixel past the frame.
    EXPECT_EQ(ratioToCanvasRect(kFrame, WindowRatio::list(0, 0, 1, 1)), (CanvasRect{50, 10, 1650, 910}));
    // 1024 x 2^-11 = 0.5 exactly: half-up gives 1 (half-even would give 0).
    const OutFrame f{0, 0, 1023, 1023};
    const double half = 1.0 / 2048;
    EXPECT_EQ(ratioToCanvasRect(f, WindowRatio::list(half, half, 0.5, 0.5)), (CanvasRect{1, 1, 512, 512}));
}

TEST(GridPlacementNewWindow, CasesOfTheFrameEdges)
{
    // Ten columns wide and, on a 16:9 monitor, exactly ten rows high: every edge is k / 40.
    struct Case {
        const char *what;
        int gx, gy;
        WindowRatio ratio;
        CanvasRect drawn; // the fractions on the canvas, half-up as the full redraw draws them
    };
    const Case cases[] = {
        {"middle", 20, 20, WindowRatio::list(0.375, 0.375, 0.625, 0.625), {650, 348, 1050, 573}},
        {"top left", 2, 2, WindowRatio::list(0, 0, 0.25, 0.25), {50, 10, 450, 235}},
        {"left edge boundary", 4, 20, WindowRatio::list(0, 0.375, 0.25, 0.625), {50, 348, 450, 573}},
        {"first free column", 5, 20, WindowRatio::list(0, 0.375, 0.25, 0.625), {50, 348, 450, 573}},
        {"bottom right", 39, 38, WindowRatio::list(0.75, 0.75, 1, 1), {1250, 685, 1650, 910}},
        {"right edge boundary", 35, 20, WindowRatio::list(0.75, 0.375, 1, 0.625), {1250, 348, 1650, 573}},
        {"row 5 is pushed against the top", 20, 5, WindowRatio::list(0.375, 0, 0.625, 0.25), {650, 10, 1050, 235}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = placeOnGrid(kFrame, lineX(c.gx), lineY(c.gy), std::nullopt);
        EXPECT_EQ(p.ratio, c.ratio);
        EXPECT_EQ(p.drawn, c.drawn);
    }
}

TEST(GridPlacementNewWindow, HeightFollowsThePresetShapeOnOtherAspects)
{
    // A 4:3 monitor: 10 / 40 x 4 / 3 x 9 / 16 = 0.1875 of the height, 7.5 rows, centred on row
    // line 20 in the middle and the same height against the top.
    const OutFrame f{0, 10, 1199, 909};
    const GridShape xga{40, 40, 1920, 1080, 1024, 768};
    const auto middle = placeOnGrid(f, 600, 460, std::nullopt, xga);
    EXPECT_EQ(middle.ratio, WindowRatio::list(0.375, 0.40625, 0.625, 0.59375));
    EXPECT_EQ(middle.drawn, (CanvasRect{450, 376, 750, 544}));
    const auto top = placeOnGrid(f, 600, 10 + 45, std::nullopt, xga);
    EXPECT_EQ(top.ratio, WindowRatio::list(0.375, 0, 0.625, 0.1875));
    EXPECT_EQ(top.drawn, (CanvasRect{450, 10, 750, 179}));
}

TEST(GridPlacementMove, AWindowOffTheGridKeepsItsSizeAndCentresOnTheLine)
{
    const double third = 1.0 / 3.0;
    const WindowRatio w = WindowRatio::list(0.2, 0.1, 0.2 + third, 0.35);
    for (int gx = 0; gx < 40; ++gx) {
        SCOPED_TRACE(gx);
        const auto p = placeOnGrid(kFrame, lineX(gx), lineY(20), w);
        EXPECT_EQ(p.ratio.form, SeqForm::Tuple);
        EXPECT_NEAR(p.ratio.x1() - p.ratio.x0(), third, 1e-15);
        EXPECT_GE(p.ratio.x0(), 0.0);
        EXPECT_LE(p.ratio.x1(), 1.0);
        if (gx <= 6) // gx / 40 < 1 / 6: against the left edge
            EXPECT_EQ(p.ratio.x0(), 0.0);
        else if (gx >= 34) // against the right edge
            EXPECT_EQ(p.ratio.x1(), 1.0);
        else
            EXPECT_NEAR((p.ratio.x0() + p.ratio.x1()) / 2, gx / 40.0, 1e-15);
    }
}

TEST(GridPlacementMove, AWholeCellWindowKeepsItsEdgesOnGridLines)
{
    // Five cells wide: both edges stay on grid lines, so the centre is half a cell right of line 20.
    const WindowRatio w = WindowRatio::tuple(0.0, 0.5, 0.125, 0.75);
    const auto p = placeOnGrid(kFrame, lineX(20), lineY(20), w);
    EXPECT_EQ(p.ratio, WindowRatio::tuple(18.0 / 40, 15.0 / 40, 23.0 / 40, 25.0 / 40));
    EXPECT_EQ(p.drawn.sx, 50 + 18 * 40);
    EXPECT_EQ(p.drawn.ex, 50 + 23 * 40);
}

TEST(GridPlacementMove, VerticalEdgesPushTheWindowInside)
{
    const WindowRatio w = WindowRatio::list(0.25, 0.25, 0.5, 0.5); // ten rows high
    const auto top = placeOnGrid(kFrame, lineX(20), lineY(1), w);
    EXPECT_EQ(top.ratio.y0(), 0.0);
    EXPECT_EQ(top.ratio.y1(), 0.25);
    EXPECT_EQ(top.drawn.sy, 10);
    const auto bottom = placeOnGrid(kFrame, lineX(20), lineY(39), w);
    EXPECT_EQ(bottom.ratio.y0(), 0.75);
    EXPECT_EQ(bottom.ratio.y1(), 1.0);
    EXPECT_EQ(bottom.drawn.ey, 910);
    const auto middle = placeOnGrid(kFrame, lineX(20), lineY(20), w);
    EXPECT_EQ(middle.ratio.y0(), 0.375);
    EXPECT_EQ(middle.ratio.y1(), 0.625);
}

TEST(GridPlacementMove, AFileWindowWithInvalidNumbersDoesNotCrash)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto p = placeOnGrid(kFrame, lineX(20), lineY(20), WindowRatio::list(nan, 0, 0.5, nan));
    EXPECT_TRUE(std::isnan(p.ratio.x1()));
}

TEST(CornerResize, LeftEdgeMovesToTheNearestLineAndKeepsFourCells)
{
    const WindowRatio w = WindowRatio::list(0.25, 0.25, 0.5, 0.5);
    const double y = 235; // on y0's own line: no vertical change
    struct Case {
        const char *what;
        double mx;
        double x0, x1;
        int i;
    };
    const Case cases[] = {
        {"outward", lineX(8), 0.2, 0.5, 0},
        {"exactly three fortieths", lineX(3), 3.0 / 40, 0.5, 0},
        {"inward five cells", lineX(15), 0.375, 0.5, 0},
        // Four whole cells are allowed, although 0.5 - 0.4 is just below 0.1 in double precision.
        {"inward four cells", lineX(16), 0.4, 0.5, 0},
        {"inward three cells", lineX(17), 0.25, 0.5, 0},
        {"past the right edge by three cells", lineX(23), 0.25, 0.5, 0},
        {"past the right edge by four cells turns into the right corner", lineX(24), 0.5, 0.6, 1},
        {"past the right edge by five cells turns into the right corner", lineX(25), 0.5, 0.625, 1},
        {"far past the right edge", lineX(40), 0.5, 1.0, 1},
        // (70 - 50) x 40 / 1600 = 0.5: the nearest line by half-even is 0, not 1.
        {"half-even nearest line", 70, 0.0, 0.5, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = dragCorner(kFrame, c.mx, y, w, {0, 0});
        EXPECT_EQ(r.ratio.x0(), c.x0);
        EXPECT_EQ(r.ratio.x1(), c.x1);
        EXPECT_EQ(r.ratio.y0(), 0.25);
        EXPECT_EQ(r.ratio.y1(), 0.5);
        EXPECT_EQ(r.corner, (Corner{c.i, 0}));
        EXPECT_EQ(r.ratio.form, SeqForm::Tuple);
    }
}

TEST(CornerResize, RightAndBottomEdgesKeepFourCellsToo)
{
    // The window spans cells 10 to 20 each way (of 40); the right or the bottom corner is dragged.
    const WindowRatio w = WindowRatio::list(0.25, 0.25, 0.5, 0.5);
    struct Case {
        const char *what;
        Corner grabbed;
        double mx, my;
        std::array<double, 4> expected;
        Corner corner;
    };
    const double at = 10 / 40.0, end = 20 / 40.0;
    const Case cases[] = {
        {"right edge in to exactly four cells", {1, 0}, lineX(14), lineY(10), {at, at, 14 / 40.0, end}, {1, 0}},
        {"right edge in to three cells stays", {1, 0}, lineX(13), lineY(10), {at, at, end, end}, {1, 0}},
        {"right edge past the left by four cells turns", {1, 0}, lineX(6), lineY(10), {6 / 40.0, at, at, end}, {0, 0}},
        {"right edge past the left by three cells stays", {1, 0}, lineX(7), lineY(10), {at, at, end, end}, {1, 0}},
        {"bottom edge in to exactly four cells", {0, 1}, lineX(10), lineY(14), {at, at, end, 14 / 40.0}, {0, 1}},
        {"bottom edge in to three cells stays", {0, 1}, lineX(10), lineY(13), {at, at, end, end}, {0, 1}},
        {"bottom edge past the top by four cells turns", {0, 1}, lineX(10), lineY(6), {at, 6 / 40.0, end, at}, {0, 0}},
        {"bottom edge past the top by three cells stays", {0, 1}, lineX(10), lineY(7), {at, at, end, end}, {0, 1}},
        {"bottom right corner in to four cells each way", {1, 1}, lineX(14), lineY(14), {at, at, 14 / 40.0, 14 / 40.0}, {1, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = dragCorner(kFrame, c.mx, c.my, w, c.grabbed);
        EXPECT_EQ(r.ratio.v, c.expected);
        EXPECT_EQ(r.corner, c.corner);
    }
}

TEST(CornerResize, BottomRightCrossingBothEdgesBecomesTopLeft)
{
    const WindowRatio w = WindowRatio::list(0.25, 0.25, 0.5, 0.5);
    const auto r = dragCorner(kFrame, lineX(4), 10 + 90, w, {1, 1});
    EXPECT_EQ(r.ratio, WindowRatio::tuple(0.1, 0.1, 0.25, 0.25));
    EXPECT_EQ(r.corner, (Corner{0, 0}));
    // Canvas rectangle, half-even on each edge: 1600 x 0.1 + 50 = 210, 900 x 0.1 + 10 = 100.
    EXPECT_EQ(r.rect, (CanvasRect{210, 100, 450, 235}));
}

TEST(CornerResize, ValuesThatDidNotMoveKeepTheirWholeNumberKind)
{
    WindowRatio w = WindowRatio::list(0, 0, 1, 1);
    w.wholeMask = 0b1111;
    const auto r = dragCorner(kFrame, lineX(8), 10 + 180, w, {0, 0});
    EXPECT_EQ(r.ratio, ([] {
                  WindowRatio e = WindowRatio::tuple(0.2, 0.2, 1, 1);
                  e.wholeMask = 0b1100;
                  return e;
              }()));
    // Crossing moves the kind with the value: x1 (whole 1) becomes x0.
    WindowRatio narrow = WindowRatio::list(0.5, 0.5, 1, 1);
    narrow.wholeMask = 0b1100;
    const auto crossed = dragCorner(kFrame, lineX(40), 10 + 450, narrow, {1, 0});
    EXPECT_EQ(crossed.ratio.v, (std::array<double, 4>{0.5, 0.5, 1, 1}));
    const auto flipped = dragCorner(kFrame, lineX(0), 10 + 450, narrow, {1, 0});
    EXPECT_EQ(flipped.ratio.v, (std::array<double, 4>{0.0, 0.5, 0.5, 1}));
    EXPECT_EQ(flipped.ratio.wholeMask, 0b1000);
    EXPECT_EQ(flipped.corner, (Corner{0, 0}));
}

TEST(GuideSnap, EdgesSnapOutwardToTheDivisions)
{
    const double third = 1.0 / 3, twoThirds = 2.0 / 3;
    struct Case {
        int hDiv, vDiv;
        std::array<double, 4> in, out;
        std::uint8_t wholeMask = 0; // values written as whole numbers, before and after
    };
    const Case cases[] = {
        {3, 3, {0.40, 0.40, 0.60, 0.60}, {third, third, twoThirds, twoThirds}},
        // Edges already on the monitor's edges are not touched: they stay whole numbers.
        {3, 3, {0, 0, 1, 1}, {0, 0, 1, 1}, 0b1111},
        // A window from a file that lies past the monitor's edge is not snapped to a line past it.
        {4, 2, {1.05, 0.30, 1.10, 0.60}, {1.05, 0, 1.10, 1}},
        {3, 3, {0.30, 0.30, 0.40, 0.40}, {0, 0, twoThirds, twoThirds}},
        {3, 3, {third, 0.0, twoThirds, 1.0}, {third, 0.0, twoThirds, 1.0}}, // already on lines
        {4, 2, {0.30, 0.30, 0.60, 0.60}, {0.25, 0, 0.75, 1}},
        {1, 1, {0.30, 0.30, 0.60, 0.60}, {0, 0, 1, 1}},
        {10, 10, {0.05, 0.95, 0.15, 0.99}, {0, 0.9, 0.2, 1}},
    };
    for (const auto &c : cases) {
        const auto r = guideSnap(WindowRatio{c.in, SeqForm::List, c.wholeMask}, c.hDiv, c.vDiv);
        EXPECT_EQ(r.v, c.out) << c.hDiv << "x" << c.vDiv << " from " << c.in[0] << "," << c.in[1];
        EXPECT_EQ(r.wholeMask, c.wholeMask) << c.hDiv << "x" << c.vDiv << " from " << c.in[0] << "," << c.in[1];
        EXPECT_EQ(r.form, SeqForm::Tuple);
    }
}

TEST(SizeText, ValuesAndPosition)
{
    const auto t = windowSizeText(WindowRatio::list(0.25, 0.25, 0.5, 0.5), {450, 235, 850, 460}, 2, kHD);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "[480x270]");
    // k = 2 + 2 (400) + 2 (225) = 6.
    EXPECT_EQ(t->x, 450 + 30 + 12);
    EXPECT_EQ(t->y, 235 + 15 + 20);
    const auto line1 = windowSizeText(WindowRatio::list(0.25, 0.25, 0.5, 0.5), {450, 235, 850, 460}, 1, kHD);
    ASSERT_TRUE(line1);
    EXPECT_EQ(line1->y, 235 + 15);
    // A drawn width below 10 adds no digit; a zero height adds nothing.
    const auto flat = windowSizeText(WindowRatio::list(0, 0, 0.1, 0.1), {100, 100, 109.5, 100}, 2, kHD);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->x, 100 + 30 + 4);
    // Nor does a zero width: 2 + 1 (50).
    const auto thin = windowSizeText(WindowRatio::list(0, 0, 0.1, 0.1), {100, 100, 100, 150}, 2, kHD);
    ASSERT_TRUE(thin);
    EXPECT_EQ(thin->x, 100 + 30 + 6);
    EXPECT_FALSE(windowSizeText(WindowRatio::list(0, 0, 1, 1), {0, 0, 10, 10}, 0, kHD));
}

TEST(SizeText, ShowsTheSamePixelsAsTheLayerRow)
{
    // 10 x 0.25 = 2.5 and 10 x 0.75 = 7.5: the window covers pixel columns 0..1 and rows 0..6.
    const WindowRatio ratio = WindowRatio::list(0, 0, 0.25, 0.75);
    const CanvasSize ten{10, 10, SeqForm::Tuple};
    const auto t = windowSizeText(ratio, {0, 0, 100, 100}, 2, ten);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "[2x7]");
    EXPECT_EQ(t->text, "[" + layerRowText(0, ratio, ten).size + "]");
}
