// Aspect-keeping resize: exact on a 16:9 monitor with the grid, the closest grid point on 4:3 and
// 5:4 monitors, the four-cell minimum and the monitor's edge; the keyboard step; fit to aspect.
#include "core/aspect_resize.hpp"
#include "core/source_aspect.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace kiv::core;

namespace {

constexpr double WIDE = 16.0 / 9.0;

WindowRatio cells(int x0, int y0, int x1, int y1)
{
    return WindowRatio::tuple(x0 / 40.0, y0 / 40.0, x1 / 40.0, y1 / 40.0);
}

// A frame of one canvas pixel per monitor pixel, so that pointer positions read as pixels.
OutFrame frameOf(const CanvasSize &ref)
{
    return OutFrame{0, 0, ref.width - 1, ref.height - 1};
}

std::array<double, 4> values(const std::optional<WindowRatio> &w)
{
    return w ? w->v : std::array<double, 4>{-1, -1, -1, -1};
}

} // namespace

TEST(AspectResize, CornerDragGoesToTheGridPointClosestToTheAspect)
{
    const CanvasSize hd{1920, 1080};
    const CanvasSize xga{1024, 768};
    const CanvasSize sxga{1280, 1024};
    struct Case {
        const char *what;
        CanvasSize ref;
        WindowRatio window;
        Corner corner;
        double px, py; // pointer in monitor pixels
        WindowRatio expected;
        Corner expectedCorner;
    };
    const Case cases[] = {
        // 16:9 cells on a 16:9 monitor: k x k cells are exact, the larger pointer distance wins.
        {"wider pointer", hd, cells(0, 0, 10, 10), {1, 1}, 20 * 48 + 5, 12 * 27, cells(0, 0, 20, 20), {1, 1}},
        {"taller pointer", hd, cells(0, 0, 10, 10), {1, 1}, 12 * 48, 25 * 27 + 3, cells(0, 0, 25, 25), {1, 1}},
        {"top-left corner", hd, cells(10, 10, 20, 20), {0, 0}, 0, 0, cells(0, 0, 20, 20), {0, 0}},
        {"off-aspect window becomes exact", hd, cells(5, 5, 25, 10), {1, 1}, 15 * 48, 15 * 27, cells(5, 5, 15, 15),
         {1, 1}},
        // The four-cell minimum holds both ways.
        {"minimum", hd, cells(10, 10, 20, 20), {1, 1}, 11 * 48, 11 * 27, cells(10, 10, 14, 14), {1, 1}},
        // The monitor's edge: the axis with less room bounds both.
        {"right and bottom edge", hd, cells(30, 30, 34, 34), {1, 1}, 1919, 1079, cells(30, 30, 40, 40), {1, 1}},
        {"right edge nearer", hd, cells(35, 0, 39, 4), {1, 1}, 1919, 1079, cells(35, 0, 40, 5), {1, 1}},
        // Four cells past the anchor the grabbed corner changes sides; the anchor stays.
        {"crossing over", hd, cells(10, 10, 20, 20), {1, 1}, 2 * 48, 2 * 27, cells(2, 2, 10, 10), {0, 0}},
        // 4:3 monitor: a 16:9 window is 0.75 cells high per cell wide; 10 cells wide has no
        // exact height, and 11 x 8 (1.833) is the closest point near the pointer.
        {"4:3 closest", xga, cells(0, 0, 6, 6), {1, 1}, 10 * 25.6, 1, cells(0, 0, 11, 8), {1, 1}},
        {"4:3 exact every four cells", xga, cells(0, 0, 6, 6), {1, 1}, 16 * 25.6, 1, cells(0, 0, 16, 12), {1, 1}},
        // 5:4 monitor: 16 cells wide would be 11.25 high; 17 x 12 (1.771) is closer than 16 x 11.
        {"5:4 closest", sxga, cells(0, 0, 6, 6), {1, 1}, 16 * 32, 1, cells(0, 0, 17, 12), {1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = dragCornerKeepingAspect(frameOf(c.ref), c.px, c.py, c.window, c.corner, WIDE, c.ref);
        EXPECT_EQ(r.ratio.v, c.expected.v);
        EXPECT_EQ(r.ratio.form, SeqForm::Tuple);
        EXPECT_EQ(r.corner, c.expectedCorner);
    }
}

TEST(AspectResize, ExactSixteenByNineKeepsTheSourceShape)
{
    const CanvasSize hd{1920, 1080};
    for (int k = 4; k <= 40; ++k) {
        const auto r = dragCornerKeepingAspect(frameOf(hd), k * 48.0, 0, cells(0, 0, 4, 4), {1, 1}, WIDE, hd);
        EXPECT_EQ(r.ratio.v, cells(0, 0, k, k).v) << k;
        EXPECT_FALSE(offAspect(r.ratio, hd, SourceAspect::Wide16x9)) << k;
    }
}

TEST(AspectResize, AnAnchorBetweenGridLinesStays)
{
    const CanvasSize hd{1920, 1080};
    // An anchor between grid lines stays where it is; the grabbed edges go to lines.
    WindowRatio w = WindowRatio::list(0.1, 0.1, 0.3, 0.3);
    w.wholeMask = 0;
    const auto r = dragCornerKeepingAspect(frameOf(hd), 1000, 600, w, {1, 1}, WIDE, hd);
    EXPECT_EQ(r.ratio.x0(), 0.1);
    EXPECT_EQ(r.ratio.y0(), 0.1);
    const double gx = r.ratio.x1() * 40;
    const double gy = r.ratio.y1() * 40;
    EXPECT_EQ(gx, std::round(gx));
    EXPECT_EQ(gy, std::round(gy));
}

TEST(AspectResize, KeyboardStep)
{
    const CanvasSize hd{1920, 1080};
    const CanvasSize xga{1024, 768};
    struct Case {
        const char *what;
        CanvasSize ref;
        WindowRatio window;
        int step;
        std::optional<WindowRatio> expected;
    };
    const Case cases[] = {
        {"grow 16:9", hd, cells(0, 0, 10, 10), 1, cells(0, 0, 11, 11)},
        {"shrink 16:9", hd, cells(2, 3, 12, 13), -1, cells(2, 3, 11, 12)},
        {"at the minimum", hd, cells(0, 0, 4, 4), -1, std::nullopt},
        {"at the edge", hd, cells(30, 30, 40, 40), 1, std::nullopt},
        // 4:3 monitor: the next size within 1 % is four cells on.
        {"grow 4:3", xga, cells(0, 0, 8, 6), 1, cells(0, 0, 12, 9)},
        // None smaller is within 1 %: the nearest smaller size that way.
        {"shrink 4:3", xga, cells(0, 0, 8, 6), -1, cells(0, 0, 7, 5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(values(stepKeepingAspect(c.window, c.step, WIDE, c.ref)), values(c.expected));
    }
}

TEST(AspectResize, FitToAspect)
{
    struct Case {
        const char *what;
        CanvasSize ref;
        WindowRatio window;
        double aspect;
        std::array<double, 4> pixels; // expected left, top, right, bottom in canvas pixels
    };
    const Case cases[] = {
        {"already 16:9", {1920, 1080}, WindowRatio::list(0, 0, 1, 1), WIDE, {0, 0, 1920, 1080}},
        {"too tall: centred down", {1920, 1080}, WindowRatio::list(0, 0, 0.5, 1), WIDE, {0, 270, 960, 810}},
        {"too wide: centred across", {1920, 1080}, WindowRatio::list(0, 0, 1, 1), 4.0 / 3.0, {240, 0, 1680, 1080}},
        // 1366 x 768 is not quite 16:9; the nearest whole width that fits.
        {"1366x768", {1366, 768}, WindowRatio::list(0, 0, 1, 1), WIDE, {0, 0, 1365, 768}},
        // Edges between pixels go inward to whole pixels first.
        {"fractional edges", {1366, 768}, WindowRatio::list(0.1, 0.1, 0.6, 0.9), WIDE, {137, 192, 819, 576}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const WindowRatio r = fitToAspect(c.window, c.ref, c.aspect);
        const double W = double(c.ref.width);
        const double H = double(c.ref.height);
        const std::array<double, 4> px{r.x0() * W, r.y0() * H, r.x1() * W, r.y1() * H};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(px[i], c.pixels[i], 1e-9) << i;
            EXPECT_NEAR(px[i], std::round(px[i]), 1e-9) << i;
        }
        EXPECT_FALSE(offAspect(r, c.ref, c.aspect == WIDE ? SourceAspect::Wide16x9 : SourceAspect::Standard4x3));
    }
    // A window that holds no whole pixel stays as it is.
    const WindowRatio sliver = WindowRatio::list(0.1, 0.1, 0.1001, 0.5);
    EXPECT_EQ(fitToAspect(sliver, {1920, 1080}, WIDE), sliver);
}
