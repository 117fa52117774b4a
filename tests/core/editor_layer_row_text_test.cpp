// Texts of the window layer list rows.
#include "core/layer_row_text.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace kiv::core;

TEST(LayerRowText, Rows)
{
    struct Case {
        int index;
        std::array<double, 4> ratio;
        long long W, H;
        LayerRowText expected;
    };
    const double third = 1.0 / 3;
    const Case cases[] = {
        {0, {0.25, 0.25, 0.5, 0.5}, 1920, 1080, {"1", "480x270", "[1.78]:(0.25,0.25)", "(480,270)-(959,539)"}},
        {0, {0, 0, 1, 1}, 3840, 2160, {"1", "3840x2160", "[1.78]:(1.0,1.0)", "(0,0)-(3839,2159)"}},
        // Five decimals for the fractions, width / height with two.
        {2, {0, 0, third, 0.5}, 1920, 1080, {"3", "640x540", "[1.19]:(0.33333,0.5)", "(0,0)-(639,539)"}},
        // Whole quotient keeps one digit after the point.
        {4, {0, 0, 0.5, 0.25}, 1000, 1000, {"5", "500x250", "[2.0]:(0.5,0.25)", "(0,0)-(499,249)"}},
        // 9 / 8 = 1.125 exactly: ties to even gives 1.12.
        {0, {0, 0, 1, 1}, 9, 8, {"1", "9x8", "[1.12]:(1.0,1.0)", "(0,0)-(8,7)"}},
        // An odd width: the right half of 1366 starts at pixel 683.
        {31, {0.5, 0.5, 1, 1}, 1366, 768, {"32", "683x384", "[1.78]:(0.5,0.5)", "(683,384)-(1365,767)"}},
    };
    for (const auto &c : cases) {
        const auto row = layerRowText(c.index, WindowRatio{c.ratio, SeqForm::List, 0}, {c.W, c.H, SeqForm::Tuple});
        EXPECT_EQ(row, c.expected) << c.expected.aspect;
    }
}

TEST(LayerRowText, WindowLessThanOnePixelHighShowsNoAspect)
{
    // 1080 x 0.5 = 540 and 1080 x 0.5004 - 1 = 539.4: no whole pixel row.
    const auto row = layerRowText(0, WindowRatio::tuple(0, 0.5, 1, 0.5004), {1920, 1080, SeqForm::Tuple});
    EXPECT_EQ(row.size, "1920x0");
    EXPECT_EQ(row.aspect, "[-]:(1.0,0.0004)");
    EXPECT_EQ(row.coordinate, "(0,540)-(1919,539)");
}

TEST(LayerRowText, NumbersThatAreNotFiniteDoNotCrash)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto row = layerRowText(0, WindowRatio::tuple(nan, 0, 1e300, 1), {1920, 1080, SeqForm::Tuple});
    EXPECT_EQ(row.size, "-");
    EXPECT_EQ(row.coordinate, "-");
    EXPECT_EQ(row.aspect, "[-]:(nan,1.0)");
}

TEST(LayerRowText, AnEdgeStoredAsWholePixelsShowsThosePixels)
{
    // 1920 x (123 / 1920) is 122.99999999999999 in double precision; the row still shows 123.
    const CanvasSize hd{1920, 1080, SeqForm::Tuple};
    for (long long x = 0; x < 1920; x += 1) {
        const WindowRatio w = WindowRatio::list(double(x) / 1920, 39.0 / 1080, double(x + 1) / 1920, 79.0 / 1080);
        const auto px = windowPixelExtent(w, hd);
        ASSERT_TRUE(px);
        ASSERT_EQ(px->x, x);
        ASSERT_EQ(px->width, 1) << x;
        ASSERT_EQ(px->y, 39);
        ASSERT_EQ(px->height, 40);
    }
}
