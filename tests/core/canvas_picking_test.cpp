// Picking on the editor canvas: which window part a press takes, what a band touches, the group
// frame and a drag's offset.
#include "core/canvas_picking.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

namespace {

WindowPart body(int index) { return {index, std::nullopt}; }
WindowPart corner(int index, int i, int j) { return {index, Corner{i, j}}; }

} // namespace

TEST(CanvasPicking, APressPrefersThePreviouslySelectedWindow)
{
    struct Case {
        const char *what;
        std::vector<WindowPart> topmostFirst;
        std::optional<int> previous;
        std::optional<WindowPart> picked;
    };
    const Case cases[] = {
        {"nothing under the press", {}, 0, std::nullopt},
        {"the topmost part without a previous selection", {corner(2, 1, 1), body(2), body(0)}, std::nullopt,
         corner(2, 1, 1)},
        {"the previous window below another", {body(2), body(0)}, 0, body(0)},
        {"the previous window's corner, wherever it lies", {body(2), body(0), corner(0, 1, 0)}, 0, corner(0, 1, 0)},
        // Two marks of a small window overlap: the first in drawing order wins, not the topmost.
        {"the first corner in drawing order", {corner(1, 1, 1), corner(1, 0, 1), body(1)}, 1, corner(1, 0, 1)},
        {"a previous window not under the press", {body(3), corner(3, 0, 0)}, 1, body(3)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pickWindowPart(c.topmostFirst, c.previous), c.picked) << c.what;
}

TEST(CanvasPicking, ABandSelectsEveryWindowItTouches)
{
    const std::vector<CanvasRect> drawn{{0, 0, 100, 100}, {200, 0, 300, 100}, {0, 200, 100, 300}};
    struct Case {
        CanvasPoint from, to;
        WindowSelection touched;
    };
    const Case cases[] = {
        {{50, 50}, {250, 60}, {0, 1}},
        {{250, 60}, {50, 50}, {0, 1}}, // dragged up and left: the same band
        {{100, 100}, {150, 150}, {0}}, // touching a corner counts
        {{101, 101}, {199, 199}, {}},  // the gap between them
        {{150, 50}, {200, 60}, {1}},   // reaching a left edge counts
        {{50, 150}, {60, 200}, {2}},   // reaching a top edge counts
        {{-10, -10}, {400, 400}, {0, 1, 2}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(windowsTouchingBand(drawn, bandBetween(c.from, c.to)), c.touched);
}

TEST(CanvasPicking, TheGroupFrameSurroundsItsMembersWithAGap)
{
    const std::vector<CanvasRect> drawn{{10, 20, 110, 120}, {200, 5, 300, 100}, {50, 300, 60, 310}};
    EXPECT_EQ(groupFrame(drawn, {0, 1}, 4), (CanvasRect{6, 1, 304, 124}));
    EXPECT_EQ(groupFrame(drawn, {2}, 0), drawn[2]);
    EXPECT_EQ(groupFrame(drawn, {}, 4), std::nullopt);
    // A member the drawing does not have yet is left out.
    EXPECT_EQ(groupFrame(drawn, {1, 9}, 0), drawn[1]);
}

TEST(CanvasPicking, DragOffsetsAreFractionsOfTheFrame)
{
    const OutFrame frame{50, 10, 1649, 909}; // 1600 x 900
    const FractionOffset f = dragFraction(frame, {100, 100}, {500, 10});
    EXPECT_DOUBLE_EQ(f.dx, 0.25);
    EXPECT_DOUBLE_EQ(f.dy, -0.1);
    // A frame of no size does not divide by zero.
    const FractionOffset z = dragFraction(OutFrame{5, 5, 4, 4}, {0, 0}, {3, 3});
    EXPECT_DOUBLE_EQ(z.dx, 3.0);
}

TEST(CanvasPicking, ABandStartsAfterThreePixelsEitherWay)
{
    struct Case {
        CanvasPoint now;
        bool starts;
    };
    for (const Case &c : {Case{{102.9, 102.9}, false}, Case{{103, 100}, true}, Case{{100, 97}, true},
                          Case{{100, 100}, false}})
        EXPECT_EQ(bandStarts({100, 100}, c.now, 3.0), c.starts) << c.now.x << "," << c.now.y;
}
