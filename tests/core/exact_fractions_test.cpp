// Stored fractions come from grid indices and the reference size alone: the same clicks give the
// same bytes in every editor window size, edges land exactly on grid and guide lines, the corner
// drag's four-cell minimum holds at every grid position, and nothing ever leaves [0, 1].
#include "core/editor_geometry.hpp"
#include "core/layer_row_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace kiv::core;

namespace {

// Canvas sizes of the editor's drawing area, among them ones whose frames used to turn a new
// window's height into 224 / 900 or 226 / 900 of the monitor.
const std::vector<std::pair<long long, long long>> kCanvasSizes{
    {1700, 1000}, {1241, 781}, {1333, 900}, {1883, 1067}, {997, 613}, {2480, 1300}};

struct Monitor {
    const char *name;
    long long width, height;
    double newHeight; // 10 / 40 x (W / H) x 9 / 16, exactly
};
const Monitor kMonitors[] = {
    {"16:9", 1920, 1080, 0.25},
    {"4:3", 1024, 768, 0.1875},
    {"5:4", 1280, 1024, 0.17578125},
    {"1:1", 1000, 1000, 0.140625},
};

GridShape gridFor(const Monitor &m) { return GridShape{40, 40, 1920, 1080, m.width, m.height}; }

// A canvas point inside cell (gx, gy) of the frame.
std::pair<double, double> inCell(const OutFrame &f, int gx, int gy)
{
    return {double(f.sx) + (gx + 0.5) * double(f.w()) / 40, double(f.sy) + (gy + 0.5) * double(f.h()) / 40};
}

bool insideUnit(const WindowRatio &r)
{
    for (double v : r.v)
        if (!(v >= 0.0 && v <= 1.0))
            return false;
    return r.x0() < r.x1() && r.y0() < r.y1();
}

} // namespace

TEST(ExactFractions, ANewWindowDependsOnTheCellAndTheMonitorOnly)
{
    for (const Monitor &m : kMonitors) {
        SCOPED_TRACE(m.name);
        for (int gx = 0; gx < 40; ++gx) {
            for (int gy = 0; gy < 40; ++gy) {
                std::optional<WindowRatio> first;
                for (const auto &[cw, ch] : kCanvasSizes) {
                    const OutFrame f = fitMonitorFrame(cw, ch, m.width, m.height);
                    const auto [px, py] = inCell(f, gx, gy);
                    const WindowRatio r = placeOnGrid(f, px, py, std::nullopt, gridFor(m)).ratio;
                    if (!first) {
                        first = r;
                        // Ten columns on grid lines, pushed inside; the preset shape exactly.
                        const double x0 = std::clamp(gx - 5, 0, 30) / 40.0;
                        EXPECT_EQ(r.x0(), x0) << gx << "," << gy;
                        EXPECT_EQ(r.x1(), (std::clamp(gx - 5, 0, 30) + 10) / 40.0) << gx << "," << gy;
                        // Two edges k / 40 apart differ from the exact height by rounding only.
                        EXPECT_NEAR(r.y1() - r.y0(), m.newHeight, 1e-15) << gx << "," << gy;
                        if (const auto rows = wholeCells(m.newHeight, 40)) {
                            const auto top = wholeCells(r.y0(), 40);
                            ASSERT_TRUE(top) << gx << "," << gy;
                            EXPECT_EQ(r.y0(), double(*top) / 40);
                            EXPECT_EQ(r.y1(), double(*top + *rows) / 40);
                        }
                        EXPECT_TRUE(insideUnit(r)) << gx << "," << gy;
                    }
                    ASSERT_EQ(r, *first) << "canvas " << cw << "x" << ch << " cell " << gx << "," << gy;
                }
            }
        }
    }
}

TEST(ExactFractions, TheIssuesExampleAndItsLabels)
{
    const Monitor &hd = kMonitors[0];
    for (const auto &[cw, ch] : kCanvasSizes) {
        const OutFrame f = fitMonitorFrame(cw, ch, hd.width, hd.height);
        const auto [px, py] = inCell(f, 20, 20);
        const auto placed = placeOnGrid(f, px, py, std::nullopt, gridFor(hd));
        EXPECT_EQ(placed.ratio, WindowRatio::list(0.375, 0.375, 0.625, 0.625)) << cw << "x" << ch;
        const CanvasSize ref{1920, 1080, SeqForm::Tuple};
        EXPECT_EQ(windowSizeText(placed.ratio, placed.drawn, 2, ref)->text, "[480x270]");
        EXPECT_EQ(layerRowText(0, placed.ratio, ref).size, "480x270");
    }
}

TEST(ExactFractions, AMoveKeepsWholeCellsOnGridLinesInEveryWindowSize)
{
    // Seven columns and nine rows, anywhere: after a move both edges are still whole cells apart by
    // exactly seven and nine, and the result does not depend on the canvas.
    const WindowRatio window = WindowRatio::list(3 / 40.0, 11 / 40.0, 10 / 40.0, 20 / 40.0);
    for (const Monitor &m : kMonitors) {
        SCOPED_TRACE(m.name);
        for (int gx = 0; gx < 40; gx += 3) {
            for (int gy = 0; gy < 40; gy += 3) {
                std::optional<WindowRatio> first;
                for (const auto &[cw, ch] : kCanvasSizes) {
                    const OutFrame f = fitMonitorFrame(cw, ch, m.width, m.height);
                    const auto [px, py] = inCell(f, gx, gy);
                    const WindowRatio r = placeOnGrid(f, px, py, window, gridFor(m)).ratio;
                    if (!first)
                        first = r;
                    ASSERT_EQ(r, *first) << cw << "x" << ch;
                }
                const auto x0 = wholeCells(first->x0(), 40), x1 = wholeCells(first->x1(), 40);
                const auto y0 = wholeCells(first->y0(), 40), y1 = wholeCells(first->y1(), 40);
                ASSERT_TRUE(x0 && x1 && y0 && y1);
                EXPECT_EQ(*x1 - *x0, 7);
                EXPECT_EQ(*y1 - *y0, 9);
                for (int k = 0; k < 4; ++k) // exactly the double of k / 40
                    EXPECT_EQ(first->v[std::size_t(k)], double(*wholeCells(first->v[std::size_t(k)], 40)) / 40);
                EXPECT_TRUE(insideUnit(*first));
            }
        }
    }
}

TEST(ExactFractions, ACornerDragKeepsFourWholeCellsAtEveryStartColumn)
{
    // The left edge of a window from column c to column c + 8 is dragged to every grid line g: it
    // goes exactly to g / 40 when that leaves four cells or more, crossing over the right edge
    // when g lies beyond it, and stays otherwise.
    const OutFrame f = fitMonitorFrame(1700, 1000, 1920, 1080);
    for (int c = 0; c <= 32; ++c) {
        const WindowRatio window = WindowRatio::list(c / 40.0, 0.25, (c + 8) / 40.0, 0.5);
        for (int g = 0; g <= 40; ++g) {
            const double x = double(f.sx) + g * double(f.w()) / 40;
            const double y = double(f.sy) + 0.25 * double(f.h()); // on the top edge's own line
            const CornerResize r = dragCorner(f, x, y, window, {0, 0});
            const int right = c + 8;
            if (std::abs(g - right) < MIN_GRID_CELLS || g == c) {
                EXPECT_EQ(r.ratio.x0(), window.x0()) << c << " to " << g;
                EXPECT_EQ(r.ratio.x1(), window.x1()) << c << " to " << g;
            } else if (g < right) {
                EXPECT_EQ(r.ratio.x0(), g / 40.0) << c << " to " << g;
                EXPECT_EQ(r.ratio.x1(), right / 40.0) << c << " to " << g;
            } else {
                EXPECT_EQ(r.ratio.x0(), right / 40.0) << c << " to " << g;
                EXPECT_EQ(r.ratio.x1(), g / 40.0) << c << " to " << g;
                EXPECT_EQ(r.corner, (Corner{1, 0}));
            }
        }
    }
}

TEST(ExactFractions, AGuideSnapPutsEdgesExactlyOnTheDivisions)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int div = 1; div <= 10; ++div) {
        for (int k = 0; k < 200; ++k) {
            double a = unit(random), b = unit(random);
            if (a > b)
                std::swap(a, b);
            if (a == b)
                continue;
            const WindowRatio snapped = guideSnap(WindowRatio::list(a, a, b, b), div, div);
            for (double v : snapped.v) {
                const double lines = std::round(v * div);
                EXPECT_EQ(v, lines / div) << div << ": " << v;
            }
            EXPECT_TRUE(insideUnit(snapped));
        }
    }
}

TEST(ExactFractions, NothingLeavesTheMonitorAfterTenThousandRandomMovesAndResizes)
{
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> pick(0, 1 << 30);
    std::uniform_real_distribution<double> unit(-0.2, 1.2); // pointer positions also outside the frame
    WindowRatio window = WindowRatio::list(0.1, 0.1, 0.4, 0.35);
    for (int step = 0; step < 10000; ++step) {
        const Monitor &m = kMonitors[std::size_t(pick(random)) % std::size(kMonitors)];
        const auto &[cw, ch] = kCanvasSizes[std::size_t(pick(random)) % kCanvasSizes.size()];
        const OutFrame f = fitMonitorFrame(cw, ch, m.width, m.height);
        const double px = double(f.sx) + unit(random) * double(f.w());
        const double py = double(f.sy) + unit(random) * double(f.h());
        const CanvasSize ref{m.width, m.height, SeqForm::Tuple};
        if (pick(random) % 2 == 0) {
            const CanvasPoint p = moveDragPoint(f, ref, px, py);
            window = placeOnGrid(f, p.x, p.y, window, gridFor(m)).ratio;
        } else {
            const CanvasPoint p = cornerDragPoint(f, ref, px, py);
            const Corner corner{pick(random) % 2, pick(random) % 2};
            window = dragCorner(f, p.x, p.y, window, corner).ratio;
        }
        ASSERT_TRUE(insideUnit(window)) << "step " << step << ": " << window.x0() << "," << window.y0() << ","
                                        << window.x1() << "," << window.y1();
        // The size label and the layer row always show the same pixels.
        const CanvasRect drawn = ratioToCanvasRect(f, window);
        ASSERT_EQ(windowSizeText(window, drawn, 2, ref)->text, "[" + layerRowText(0, window, ref).size + "]");
    }
}
