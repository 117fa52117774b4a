// Card placement on the card canvas and the rectangles drawn on a card.
#include "core/card_geometry.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace kiv::core;

TEST(CardGeometry, ColumnsAreWholeTilesOfTheCanvasWidth)
{
    struct Case {
        long long width;
        long long columns;
    };
    const Case cases[] = {
        {1850, 7}, {1764, 7}, {1763, 6}, {252, 1}, {504, 2}, {503, 1},
        // Narrower than a tile: still one column, cards go down rather than onto each other.
        {251, 1}, {0, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cardColumns(c.width), c.columns) << "width " << c.width;
}

TEST(CardGeometry, CardsFillRowsLeftToRight)
{
    struct Case {
        long long card;
        long long width;
        CardRect body;
        CardRect shadow;
    };
    const Case cases[] = {
        {1, 1850, {8, 8, 248, 134}, {12, 12, 252, 138}},
        {2, 1850, {260, 8, 500, 134}, {264, 12, 504, 138}},
        {7, 1850, {1520, 8, 1760, 134}, {1524, 12, 1764, 138}},
        {8, 1850, {8, 146, 248, 272}, {12, 150, 252, 276}},
        {9, 1850, {260, 146, 500, 272}, {264, 150, 504, 276}},
        // At 1763 pixels only six fit: card 7 starts the second row.
        {7, 1763, {8, 146, 248, 272}, {12, 150, 252, 276}},
        {80, 1850, {512, 1526, 752, 1652}, {516, 1530, 756, 1656}},
    };
    for (const auto &c : cases) {
        const CardPlacement p = cardPosition(c.card, c.width);
        EXPECT_EQ(p.card, c.body) << "card " << c.card << " width " << c.width;
        EXPECT_EQ(p.shadow, c.shadow) << "card " << c.card << " width " << c.width;
    }
}

TEST(CardGeometry, CardBelowIsOneTileHeightDown)
{
    const long long columns = cardColumns(1850);
    const CardPlacement upper = cardPosition(3, 1850);
    const CardPlacement lower = cardPosition(3 + columns, 1850);
    EXPECT_EQ(lower.card.x0, upper.card.x0);
    EXPECT_EQ(lower.card.y0 - upper.card.y0, 138);
}

TEST(CardGeometry, MonitorIs200By106InsideTheBody)
{
    const CardRect body = cardPosition(1, 1850).card;
    EXPECT_EQ(monitorRect(body), (CardRect{28, 18, 227, 123}));
}

TEST(CardGeometry, WindowsAreScaledToTheMonitorAndTruncated)
{
    struct Case {
        WindowRatio window;
        CardRect expected;
    };
    const Case cases[] = {
        // The full window reaches one pixel past the monitor's last column and row.
        {WindowRatio::list(0, 0, 1, 1), {28, 18, 228, 124}},
        {WindowRatio::tuple(0, 0, 0.5, 0.5), {28, 18, 128, 71}},
        // 106 * 0.333 = 35.298 and 200 * 0.999 = 199.8 are cut, not rounded.
        {WindowRatio::list(0.333, 0.333, 0.999, 0.999), {94, 53, 227, 123}},
        // Not checked: fractions outside 0..1 land outside the monitor.
        {WindowRatio::list(-0.1, 0, 1.2, 1), {8, 18, 268, 124}},
    };
    const CardRect body = cardPosition(1, 1850).card;
    for (const auto &c : cases) {
        const auto r = windowRectOnCard(body, c.window);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, c.expected) << c.window.x0() << "," << c.window.y0() << "," << c.window.x1()
                                  << "," << c.window.y1();
    }
}

TEST(CardGeometry, WindowsThatCannotBeDrawnGiveNoRectangle)
{
    const CardRect body = cardPosition(1, 1850).card;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(windowRectOnCard(body, WindowRatio::list(nan, 0, 1, 1)).has_value());
    EXPECT_FALSE(windowRectOnCard(body, WindowRatio::list(0, 0, inf, 1)).has_value());
    // A huge but finite fraction is still drawn, far off the card.
    const auto far = windowRectOnCard(body, WindowRatio::list(0, 0, 1e300, 1));
    ASSERT_TRUE(far.has_value());
    EXPECT_GT(far->x1, 1000000);
}
