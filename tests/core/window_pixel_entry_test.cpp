// Typed window numbers: exact fractions for what fits the monitor, a named field for what does not.
#include "core/window_pixel_entry.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace kiv::core;

namespace {

// The fields are optional, so a test for an empty field has to build its PixelEntry directly; this
// helper fills all four.
PixelEntry entry(long long x, long long y, long long w, long long h) { return {x, y, w, h}; }

} // namespace

TEST(WindowPixelEntry, AcceptedNumbersGiveExactFractionsInsideTheMonitor)
{
    struct Case {
        long long W, H;
        PixelEntry typed;
        WindowRatio expected;
    };
    // The far edge is added up in pixels and divided once: 455 + 456 = 911, so x1 is 911 / 1366.
    // Adding two rounded fractions could miss that double, or miss 1 at the far edge.
    const Case cases[] = {
        {1920, 1080, entry(480, 270, 480, 270), WindowRatio::list(0.25, 0.25, 0.5, 0.5)},
        {1920, 1080, entry(0, 0, 1920, 1080), WindowRatio::list(0, 0, 1, 1)},
        // The last pixel column and row: the far edges are exactly 1.
        {1920, 1080, entry(1919, 1079, 1, 1), WindowRatio::list(1919.0 / 1920, 1079.0 / 1080, 1, 1)},
        // Thirds of an odd width: px / size, not a rounded decimal.
        {1366, 768, entry(455, 0, 456, 256), WindowRatio::list(455.0 / 1366, 0, 911.0 / 1366, 256.0 / 768)},
        {1000, 1000, entry(1, 2, 3, 4), WindowRatio::list(0.001, 0.002, 0.004, 0.006)},
    };
    for (const auto &c : cases) {
        // The last argument is the window before the entry. Its values are not meant to show up in
        // the result, which comes from the typed numbers.
        const auto result = windowFromPixels(c.typed, {c.W, c.H, SeqForm::Tuple}, WindowRatio::list(0, 0, 1, 1));
        // Has to be an ASSERT: std::get throws when the variant holds the error instead.
        ASSERT_TRUE(std::holds_alternative<WindowRatio>(result)) << c.W << " " << *c.typed.x;
        const WindowRatio &w = std::get<WindowRatio>(result);
        // Exact equality, so a result that went through a rounded decimal would fail.
        EXPECT_EQ(w.v, c.expected.v) << c.W << " " << *c.typed.x;
        for (double v : w.v) {
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 1.0);
        }
    }
}

TEST(WindowPixelEntry, RefusedNumbersNameTheFieldToPutRight)
{
    using E = PixelEntryError;
    struct Case {
        const char *what;
        PixelEntry typed;
        PixelEntryError expected;
    };
    // The field named is the one that has to change. At X = 1000 a width of 921 ends at 1921, so
    // Width is at fault; at X = 1920 not even one pixel fits, so X is. The huge width still fits
    // in a long long and must be refused like any other width that is too large.
    const Case cases[] = {
        {"empty X", {std::nullopt, 0, 10, 10}, {E::Missing, PixelField::X}},
        {"empty height", {0, 0, 10, std::nullopt}, {E::Missing, PixelField::Height}},
        {"zero width", entry(0, 0, 0, 10), {E::UnderOnePixel, PixelField::Width}},
        {"zero height", entry(0, 0, 10, 0), {E::UnderOnePixel, PixelField::Height}},
        {"one past the right edge", entry(1000, 0, 921, 10), {E::OutsideMonitor, PixelField::Width}},
        {"starts past the right edge", entry(1920, 0, 1, 10), {E::OutsideMonitor, PixelField::X}},
        {"one past the bottom edge", entry(0, 1000, 10, 81), {E::OutsideMonitor, PixelField::Height}},
        {"starts past the bottom edge", entry(0, 1080, 10, 1), {E::OutsideMonitor, PixelField::Y}},
        {"negative", entry(-1, 0, 10, 10), {E::OutsideMonitor, PixelField::X}},
        {"huge", entry(0, 0, 9'000'000'000'000'000'000, 10), {E::OutsideMonitor, PixelField::Width}},
    };
    for (const auto &c : cases) {
        const auto result = windowFromPixels(c.typed, {1920, 1080, SeqForm::Tuple}, WindowRatio::list(0, 0, 1, 1));
        ASSERT_TRUE(std::holds_alternative<PixelEntryError>(result)) << c.what;
        // Compares the kind of error and the field together.
        EXPECT_EQ(std::get<PixelEntryError>(result), c.expected) << c.what;
    }
}

TEST(WindowPixelEntry, KeepsTheFormAndTheWholeNumberMarksOfUnchangedValues)
{
    // (0, 0) were whole numbers in the file; x1 and y1 change, x0 and y1 stay.
    const WindowRatio previous{{0.0, 0.0, 0.5, 1.0}, SeqForm::Tuple, 0b1011};
    // In fractions the entry is 0, 540 / 1080 = 0.5, 1 and (540 + 540) / 1080 = 1, so y0 and x1
    // differ from the previous window.
    const auto result = windowFromPixels(entry(0, 540, 1920, 540), {1920, 1080, SeqForm::Tuple}, previous);
    ASSERT_TRUE(std::holds_alternative<WindowRatio>(result));
    const WindowRatio &w = std::get<WindowRatio>(result);
    EXPECT_EQ(w.v, (std::array<double, 4>{0.0, 0.5, 1.0, 1.0}));
    EXPECT_EQ(w.form, SeqForm::Tuple);
    // The changed y0 loses its mark, and the new x1 gets none although its value is 1.0. Bits 0
    // and 3 stay because x0 and y1 kept their values.
    EXPECT_EQ(w.wholeMask, 0b1001);
}

TEST(WindowPixelEntry, OpensWithTheNumbersOfTheLayerRow)
{
    const CanvasSize ref{1920, 1080, SeqForm::Tuple};
    // The way back from fractions: 0.25 * 1920 = 480, and the width is (0.5 - 0.25) * 1920 = 480.
    const PixelEntry shown = pixelEntryOf(WindowRatio::list(0.25, 0.25, 0.5, 0.5), ref);
    EXPECT_EQ(shown.x, 480);
    EXPECT_EQ(shown.y, 270);
    EXPECT_EQ(shown.width, 480);
    EXPECT_EQ(shown.height, 270);
    // Values that are not numbers leave the fields empty rather than showing nonsense.
    const PixelEntry broken = pixelEntryOf(WindowRatio::list(std::nan(""), 0, 1, 1), ref);
    // A broken x0 spoils the width as well, since the width is the distance from x0 to x1.
    EXPECT_FALSE(broken.x);
    EXPECT_FALSE(broken.width);
}
