// Arranging several windows: exact grid fractions for group moves, drag snapping, align, same
// size, distribute, tile and paste; refusals below each command's selection size; and a random
// check that nothing leaves the monitor and groups keep their shape.
#include "core/window_arrange.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>

namespace kiv::core {
// Failures show values in grid cells, which is how the cases are written.
void PrintTo(const WindowRatio &w, std::ostream *os)
{
    *os << "cells(" << w.x0() * 40 << ", " << w.y0() * 40 << ", " << w.x1() * 40 << ", " << w.y1() * 40 << ")";
}
// GoogleTest finds PrintTo through the argument's namespace, so it has to stand in kiv::core
// beside the type. A value off the grid prints as a broken cell number, such as 13.3333 for one
// third.
void PrintTo(const RatioFrame &f, std::ostream *os)
{
    *os << "frame(" << f.x0 * 40 << ", " << f.y0 * 40 << ", " << f.x1 * 40 << ", " << f.y1 * 40 << ")";
}
} // namespace kiv::core

using namespace kiv::core;

namespace {

// The grid has 40 cells on each axis. One division gives the double nearest to k / 40; adding up
// steps of 0.025 could end a bit away from it, and most checks here compare exactly.
double line(long long k) { return double(k) / 40.0; }

// A window from grid line (x0, y0) to grid line (x1, y1).
WindowRatio cells(int x0, int y0, int x1, int y1) { return WindowRatio::list(line(x0), line(y0), line(x1), line(y1)); }

// Same grid lines as cells, for the frame around a selection instead of a window.
RatioFrame frameCells(int x0, int y0, int x1, int y1) { return {line(x0), line(y0), line(x1), line(y1)}; }

// Exact on purpose: the nearest grid line is found by rounding, then v must be that line's very
// double. A value one rounding step off the line fails.
bool onGrid(double v) { return v == line(std::llround(v * 40)); }

} // namespace

TEST(WindowArrangeSelection, FrameHoldsTheSelectedWindowsAndIgnoresMissingOrRepeatedIndices)
{
    const WindowList windows{cells(2, 4, 10, 12), cells(14, 6, 20, 16), cells(30, 30, 35, 35)};
    // The frame is the smallest box around the selected windows. For windows 1 and 0 it runs from
    // min(14, 2) to max(20, 10) across and from min(6, 4) to max(16, 12) down.
    const struct {
        const char *name;
        WindowSelection selection;
        std::optional<RatioFrame> frame;
    } cases[] = {
        {"empty", {}, std::nullopt},
        {"only missing indices", {-1, 3, 7}, std::nullopt},
        {"one window", {1}, frameCells(14, 6, 20, 16)},
        {"two windows", {1, 0}, frameCells(2, 4, 20, 16)},
        {"missing and repeated ignored", {0, 9, 0, -2, 1}, frameCells(2, 4, 20, 16)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(selectionFrame(windows, c.selection), c.frame);
    }
    // The first mention of an index fixes its place: 9 and -1 do not exist, the second 2 and the
    // second 0 are dropped, and 2 stays ahead of 0. Same size depends on this order, as it takes
    // its reference from the front.
    EXPECT_EQ(validSelection(windows, {2, 9, 0, 2, -1, 0}), (WindowSelection{2, 0}));
}

TEST(WindowArrangeSelection, EachCommandRefusesFewerWindowsThanItNeedsAndActsFromThatMany)
{
    // Three windows are as many as the most demanding command, distribute, needs.
    const WindowList windows{cells(0, 0, 4, 4), cells(10, 10, 16, 14), cells(20, 4, 30, 8)};
    using Command = std::function<std::optional<WindowList>(const WindowSelection &)>;
    // The commands take different arguments, so each is wrapped to take a selection alone. A
    // refusal is nullopt, which differs from a returned list that equals the old one.
    const struct {
        const char *name;
        ArrangeCommand command;
        Command run;
    } cases[] = {
        {"move", ArrangeCommand::MoveGroup, [&](const auto &s) { return moveGroupByCells(windows, s, 1, 1); }},
        {"drag", ArrangeCommand::MoveGroup, [&](const auto &s) { return dragGroup(windows, s, 0.1, 0.1); }},
        {"align", ArrangeCommand::Align, [&](const auto &s) { return alignWindows(windows, s, Alignment::Left); }},
        {"same size", ArrangeCommand::MatchSize,
         [&](const auto &s) { return matchFirstSelectedSize(windows, s, SizeMatch::Both); }},
        {"distribute", ArrangeCommand::Distribute,
         [&](const auto &s) { return distributeWindows(windows, s, Direction::Vertical); }},
        {"tile", ArrangeCommand::Tile, [&](const auto &s) { return tileWindows(windows, s, 2, 2); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The limit comes from minimumSelection itself, so a command that refuses at another count
        // than the one reported fails here. The numbers themselves are pinned after the loop.
        const int need = minimumSelection(c.command);
        WindowSelection selection;
        for (int i = 0; i < need - 1; ++i)
            selection.push_back(i);
        EXPECT_EQ(c.run(selection), std::nullopt) << "one window short";
        EXPECT_EQ(c.run({}), std::nullopt) << "empty selection";
        selection.push_back(need - 1);
        EXPECT_NE(c.run(selection), std::nullopt);
        // A repeated index is one window, not two.
        WindowSelection repeated(std::size_t(need), 0);
        // With a minimum of one, the list {0} is a complete selection and must not be refused, so
        // those commands are left out.
        if (need > 1) {
            EXPECT_EQ(c.run(repeated), std::nullopt);
        }
    }
    EXPECT_EQ(minimumSelection(ArrangeCommand::MoveGroup), 1);
    EXPECT_EQ(minimumSelection(ArrangeCommand::Align), 2);
    EXPECT_EQ(minimumSelection(ArrangeCommand::MatchSize), 2);
    EXPECT_EQ(minimumSelection(ArrangeCommand::Tile), 2);
    EXPECT_EQ(minimumSelection(ArrangeCommand::Distribute), 3);
}

TEST(WindowArrangeMove, TheGroupMovesByWholeCellsAndStopsAsAWholeAtTheEdge)
{
    // Group: x 2..16, y 3..30. Window 2 is not selected and never moves.
    const WindowList windows{cells(2, 3, 10, 8), cells(12, 5, 16, 30), cells(20, 20, 25, 25)};
    // The shift is cut to the room the whole group has, not window by window. The right edge at 16
    // leaves 24 cells, so 30 becomes 24 and window 0 goes from 2 to 26. At the top left, -5 and -5
    // become -2 and -3.
    const struct {
        const char *name;
        long long dx, dy;
        WindowRatio first, second;
    } cases[] = {
        {"free", 3, -2, cells(5, 1, 13, 6), cells(15, 3, 19, 28)},
        {"stops at the right edge", 30, 0, cells(26, 3, 34, 8), cells(36, 5, 40, 30)},
        {"stops at the left and top edges", -5, -5, cells(0, 0, 8, 5), cells(10, 2, 14, 27)},
        {"stops at the bottom edge", 0, 100, cells(2, 13, 10, 18), cells(12, 15, 16, 40)},
        {"no move", 0, 0, cells(2, 3, 10, 8), cells(12, 5, 16, 30)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is given in reverse to show that its order plays no part in a move. The
        // result is the full list, with the unselected window at its old index.
        const auto moved = moveGroupByCells(windows, {1, 0}, c.dx, c.dy);
        ASSERT_TRUE(moved);
        EXPECT_EQ(*moved, (WindowList{c.first, c.second, windows[2]}));
    }
}

TEST(WindowArrangeMove, AGroupTouchingAnEdgeStillMovesAlongIt)
{
    const WindowList windows{cells(0, 10, 6, 14), cells(4, 20, 12, 40)};
    // A move that is cut to nothing on both axes still succeeds and returns the unchanged list; it
    // is not a refusal.
    EXPECT_EQ(moveGroupByCells(windows, {0, 1}, -1, 1), windows) << "left and bottom edges already reached";
    // Each axis is cut on its own: the left edge takes away the sideways step, and the step up is
    // still made.
    EXPECT_EQ(moveGroupByCells(windows, {0, 1}, -1, -1), (WindowList{cells(0, 9, 6, 13), cells(4, 19, 12, 39)}));
}

TEST(WindowArrangeMove, OffTheGridTheOuterEdgeStopsExactlyOnTheMonitorEdge)
{
    const double third = 1.0 / 3;
    const WindowList windows{WindowRatio::list(third, 0.1, 2 * third, 0.5), WindowRatio::list(0.5, 0.2, 0.6, 0.3)};
    // The group spans 1/3 to 2/3, so 20 cells (0.5) do not fit and the room of one third is used.
    // The edge that meets the monitor must be exactly 1.0; the other values carry rounding from
    // the shift.
    const auto right = moveGroupByCells(windows, {0, 1}, 20, 0);
    ASSERT_TRUE(right);
    EXPECT_EQ((*right)[0].x1(), 1.0);
    EXPECT_NEAR((*right)[0].x0(), 1 - third, 1e-15);
    EXPECT_NEAR((*right)[1].x0(), 0.5 + third, 1e-15);
    const auto left = moveGroupByCells(windows, {0, 1}, -20, 0);
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)[0].x0(), 0.0);
    // A shift of whole cells that fits keeps grid values on grid lines even in an off-grid group.
    const auto down = moveGroupByCells(windows, {0, 1}, 0, 3);
    ASSERT_TRUE(down);
    EXPECT_EQ((*down)[0].y0(), line(7));
    EXPECT_EQ((*down)[1].y1(), line(15));
    // Only the group's left edge on a grid line: still stopped by the right edge.
    const WindowList halfOnGrid{WindowRatio::list(line(4), 0.1, 2 * third, 0.5), windows[1]};
    // The limit comes from the right edge at 2/3, which is off the grid. The shift is then 1 - 2/3
    // and no whole number of cells, so the left edge leaves its grid line.
    const auto halfRight = moveGroupByCells(halfOnGrid, {0, 1}, 20, 0);
    ASSERT_TRUE(halfRight);
    EXPECT_EQ((*halfRight)[0].x1(), 1.0);
    EXPECT_NEAR((*halfRight)[0].x0(), line(4) + 1 - 2 * third, 1e-15);
}

TEST(WindowArrangeMove, AWindowKeepsItsFormAndOnlyChangedValuesForgetTheyWereWhole)
{
    // x0 = 0 and y1 = 1 were read from the file as the whole numbers 0 and 1.
    const WindowList windows{WindowRatio{{0.0, 0.5, 0.25, 1.0}, SeqForm::Tuple, 0b1001}, cells(10, 10, 20, 20)};
    // The group spans 0 to 20 cells across, so two cells right fit. Window 0 already ends at the
    // bottom edge, so the step down is cut to zero for both windows.
    const auto moved = moveGroupByCells(windows, {0, 1}, 2, 1);
    ASSERT_TRUE(moved);
    const WindowRatio &w = (*moved)[0];
    EXPECT_EQ(w.form, SeqForm::Tuple);
    EXPECT_EQ(w.v, (std::array<double, 4>{line(2), 0.5, line(12), 1.0})) << "bottom edge already at the monitor edge";
    // Bit k of the mask belongs to value k. x0 changed from 0 to 2/40 and loses bit 0; y1 is still
    // 1 and keeps bit 3.
    EXPECT_EQ(w.wholeMask, 0b1000);
    EXPECT_EQ((*moved)[1].form, SeqForm::List);
}

TEST(WindowArrangeDrag, TheFrameSnapsToTheNearestGridLineAndStaysInside)
{
    const RatioFrame whole = frameCells(4, 4, 12, 10); // 8 x 6 cells
    // Pointer movement comes in fractions of the monitor, so the cases write it as parts of a
    // cell.
    const double cell = 1.0 / 40;
    const double third = 1.0 / 3;
    // One third wide is 13.33 cells, so at most one of the two side edges can lie on a grid line.
    const RatioFrame offGrid{third, line(4), 2 * third, line(12)};
    // The moved top-left corner is rounded to a grid line and then held inside. 4 + 7.2 = 11.2
    // cells gives 11, and 4 + 2.9 = 6.9 gives 7. Going right by the full width stops at 40 - 8 =
    // 32.
    const struct {
        const char *name;
        RatioFrame start;
        double dx, dy;
        RatioFrame expected;
    } cases[] = {
        {"under half a cell stays", whole, 0.3 * cell, -0.3 * cell, whole},
        {"over half a cell moves one", whole, 0.6 * cell, -0.6 * cell, frameCells(5, 3, 13, 9)},
        {"several cells", whole, 7.2 * cell, 2.9 * cell, frameCells(11, 7, 19, 13)},
        {"stops at the right and top edges", whole, 1.0, -1.0, frameCells(32, 0, 40, 6)},
        {"stops at the left and bottom edges", whole, -0.5, 0.9, frameCells(0, 34, 8, 40)},
        {"off the grid: left to a grid line", offGrid, 0.0, 0.0, {line(13), line(4), line(13) + third, line(12)}},
        {"off the grid: against the far edge", offGrid, 0.5, 0.0, {1 - third, line(4), 1.0, line(12)}},
        {"off the grid: against the near edge", offGrid, -0.5, -0.5, {0.0, 0.0, third, line(8)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Compared exactly, so a frame against the far edge must have 1.0 itself as its end, while
        // its start is 1.0 less the width.
        EXPECT_EQ(snapGroupFrame(c.start, c.dx, c.dy), c.expected);
    }
}

TEST(WindowArrangeDrag, MembersFollowTheSnappedFrameKeepingTheirPlacesExactly)
{
    // The second window's right edge is off the grid; the frame still is on it.
    const double third = 1.0 / 3;
    const WindowList atPress{cells(4, 4, 10, 8), WindowRatio::list(line(8), line(6), line(8) + third, line(10)),
                             cells(0, 0, 2, 2)};
    // The frame starts at (4, 4). 4 + 3.4 = 7.4 snaps to 7 and 4 - 1.7 = 2.3 snaps to 2, so every
    // member moves 3 cells right and 2 up, whatever its own place.
    const auto dragged = dragGroup(atPress, {0, 1}, 3.4 / 40, -1.7 / 40);
    ASSERT_TRUE(dragged);
    EXPECT_EQ((*dragged)[0], cells(7, 2, 13, 6));
    EXPECT_EQ((*dragged)[1].x0(), line(11));
    // This edge has no grid line to land on, so it is shifted by adding line(3) to its old value,
    // and the expected sum is built in the same order to match to the last bit.
    EXPECT_EQ((*dragged)[1].x1(), line(8) + third + line(3));
    EXPECT_EQ((*dragged)[1].y1(), line(8));
    EXPECT_EQ((*dragged)[2], atPress[2]);
    // Far right: the frame lies against the edge, and its right edge is exactly the monitor's.
    const auto pushed = dragGroup(atPress, {0, 1}, 1.0, 0.0);
    ASSERT_TRUE(pushed);
    EXPECT_EQ((*pushed)[1].x1(), 1.0);
    EXPECT_NEAR((*pushed)[0].x0(), 1.0 - (line(8) + third - line(4)), 1e-15);
}

TEST(WindowArrangeAlign, WindowsLineUpOnTheFrameKeepingTheirSizes)
{
    // Frame of the selection: x 2..20 (centre 11), y 4..21 (centre 12.5). Window 3 is not selected.
    const WindowList windows{cells(2, 4, 10, 12), cells(14, 6, 20, 16), cells(5, 18, 12, 21), cells(30, 30, 35, 35)};
    // The expected lists hold the selected windows by index. For the centres, window 2 is 7 cells
    // wide around 11, so it would start at 7.5 and starts at 7. Window 0, 8 high around 12.5,
    // would start at 8.5 and starts at 8.
    const struct {
        const char *name;
        Alignment side;
        WindowList expected;
    } cases[] = {
        {"left", Alignment::Left, {cells(2, 4, 10, 12), cells(2, 6, 8, 16), cells(2, 18, 9, 21)}},
        {"right", Alignment::Right, {cells(12, 4, 20, 12), cells(14, 6, 20, 16), cells(13, 18, 20, 21)}},
        {"top", Alignment::Top, {cells(2, 4, 10, 12), cells(14, 4, 20, 14), cells(5, 4, 12, 7)}},
        {"bottom", Alignment::Bottom, {cells(2, 13, 10, 21), cells(14, 11, 20, 21), cells(5, 18, 12, 21)}},
        // An odd leftover puts the window half a cell left of / above the true centre.
        {"horizontal centres", Alignment::HorizontalCentre,
         {cells(7, 4, 15, 12), cells(8, 6, 14, 16), cells(7, 18, 14, 21)}},
        {"vertical centres", Alignment::VerticalCentre,
         {cells(2, 8, 10, 16), cells(14, 7, 20, 17), cells(5, 11, 12, 14)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WindowList expected = c.expected;
        expected.push_back(windows[3]);
        // The frame of the whole selection is the guide, not the window selected first, so the
        // mixed order {1, 2, 0} must not change the result.
        EXPECT_EQ(alignWindows(windows, {1, 2, 0}, c.side), expected);
    }
}

TEST(WindowArrangeAlign, OffTheGridTheAlignedEdgeIsTheFramesOwnValue)
{
    const double third = 1.0 / 3;
    // 0.71 - (0.71 - 0.21) is not 0.21 in doubles: the window spanning the frame must not be
    // recomputed from its own size.
    const WindowList windows{WindowRatio::list(third, 0.1, 0.5, 0.2), WindowRatio::list(0.21, 0.3, 0.71, 0.4)};
    // Window 1 spans the whole frame, 0.21 to 0.71, and so supplies both of its side edges. Window
    // 0 takes the very double 0.21 as its left edge and its right edge follows from its width.
    const auto left = alignWindows(windows, {0, 1}, Alignment::Left);
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)[0].x0(), 0.21);
    EXPECT_NEAR((*left)[0].x1() - (*left)[0].x0(), 0.5 - third, 1e-15);
    EXPECT_EQ((*left)[1], windows[1]) << "the window already on the edge keeps every bit";
    const auto right = alignWindows(windows, {0, 1}, Alignment::Right);
    ASSERT_TRUE(right);
    EXPECT_EQ((*right)[0].x1(), 0.71);
    EXPECT_EQ((*right)[1], windows[1]);
    const auto centres = alignWindows(windows, {0, 1}, Alignment::HorizontalCentre);
    ASSERT_TRUE(centres);
    // Twice the centre is the sum of the two edges, so 0.21 + 0.71 = 0.92 can be compared without
    // halving.
    EXPECT_NEAR((*centres)[0].x0() + (*centres)[0].x1(), 0.92, 1e-15);
    EXPECT_EQ((*centres)[1], windows[1]);
}

TEST(WindowArrangeSameSize, OthersTakeTheFirstSelectedSizeKeepingTheirCornerOrMovingInside)
{
    // The reference is window 2, selected first: 10 x 8 cells.
    const WindowList windows{cells(4, 4, 8, 20), cells(35, 36, 39, 39), cells(0, 0, 10, 8), cells(1, 1, 2, 2)};
    // Window 0 has room and keeps its top-left corner: 4 + 10 = 14. Window 1 would end at 35 + 10
    // = 45 across and 36 + 8 = 44 down, so it is moved back to start at 30 and 32.
    const struct {
        const char *name;
        SizeMatch match;
        WindowRatio first, second;
    } cases[] = {
        {"width", SizeMatch::Width, cells(4, 4, 14, 20), cells(30, 36, 40, 39)},
        {"height", SizeMatch::Height, cells(4, 4, 8, 12), cells(35, 32, 39, 40)},
        {"both", SizeMatch::Both, cells(4, 4, 14, 12), cells(30, 32, 40, 40)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Index 2 stands first in the selection although it is last of the three in the list. The
        // reference itself and the unselected window 3 must come back unchanged.
        EXPECT_EQ(matchFirstSelectedSize(windows, {2, 0, 1}, c.match),
                  (WindowList{c.first, c.second, windows[2], windows[3]}));
    }
    // Off the grid the width is the reference's exactly, against the right edge too.
    const double third = 1.0 / 3;
    const WindowList offGrid{WindowRatio::list(0.0, 0.0, third, 0.5), WindowRatio::list(0.1, 0.1, 0.2, 0.2),
                             WindowRatio::list(0.9, 0.1, 0.95, 0.2)};
    // Window 1 has room and grows to the right from 0.1. Window 2 would end at 0.9 + 1/3, beyond
    // the monitor, so its right edge becomes 1.0 and its left edge 1 - 1/3.
    const auto same = matchFirstSelectedSize(offGrid, {0, 1, 2}, SizeMatch::Width);
    ASSERT_TRUE(same);
    EXPECT_EQ((*same)[1].x0(), 0.1);
    EXPECT_EQ((*same)[1].x1(), 0.1 + third);
    EXPECT_EQ((*same)[2].x0(), 1 - third);
    EXPECT_EQ((*same)[2].x1(), 1.0);
}

TEST(WindowArrangeDistribute, GapsBetweenNeighboursBecomeEqualAndTheOuterTwoStay)
{
    // All windows of a row share the same height and top, so the x spans alone describe a case and
    // a change of y would show up as a difference.
    const auto row = [](std::initializer_list<std::pair<int, int>> spans) {
        WindowList list;
        for (const auto &[lo, hi] : spans)
            list.push_back(cells(lo, 0, hi, 4));
        return list;
    };
    // The same for the vertical direction: the spans are y values, x is fixed.
    const auto column = [](std::initializer_list<std::pair<int, int>> spans) {
        WindowList list;
        for (const auto &[lo, hi] : spans)
            list.push_back(cells(0, lo, 4, hi));
        return list;
    };
    // The last window a rounding step right of its grid lines, as a value read from a file can be.
    const WindowRatio hairOff = WindowRatio::list(std::nextafter(line(30), 1.0), 0.0, std::nextafter(line(34), 1.0), line(4));
    // Windows are ordered by their centres, the outer two stay, and the room between them less the
    // inner sizes is shared out as gaps, negative when windows overlap. In "uneven room" 31 - 4 -
    // 8 = 19 cells become 7, 6 and 6, so the second window starts at 4 + 7 = 11.
    const struct {
        const char *name;
        WindowList windows;
        WindowSelection selection;
        Direction direction;
        WindowList expected;
    } cases[] = {
        // Room 30 - 4 - 8 = 18 cells in three gaps of 6; the selection order does not matter.
        {"even room", row({{0, 4}, {6, 8}, {9, 15}, {30, 34}}), {3, 1, 0, 2}, Direction::Horizontal,
         row({{0, 4}, {10, 12}, {18, 24}, {30, 34}})},
        // 19 cells: the first gap takes the leftover cell.
        {"uneven room", row({{0, 4}, {6, 8}, {9, 15}, {31, 35}}), {0, 1, 2, 3}, Direction::Horizontal,
         row({{0, 4}, {11, 13}, {19, 25}, {31, 35}})},
        // Neighbours come by position, not by index: the window listed first lies last. Room 23
        // in two gaps: 12 above the middle window, 11 below it.
        {"listed out of order", column({{30, 36}, {0, 5}, {7, 9}}), {0, 1, 2}, Direction::Vertical,
         column({{30, 36}, {0, 5}, {17, 19}})},
        // Overlapping windows: three equal overlaps of 8 cells.
        {"overlaps", row({{0, 10}, {1, 11}, {4, 14}, {6, 16}}), {0, 1, 2, 3}, Direction::Horizontal,
         row({{0, 10}, {2, 12}, {4, 14}, {6, 16}})},
        // Equal overlaps would put the second window 4 cells left of the monitor: it lies against
        // the edge, and the others keep the spacing they would have had.
        {"overlaps pushed inside", row({{0, 4}, {2, 22}, {10, 30}, {20, 40}}), {0, 1, 2, 3}, Direction::Horizontal,
         row({{0, 4}, {0, 20}, {8, 28}, {20, 40}})},
        {"touching the monitor edges", row({{0, 10}, {12, 14}, {30, 40}}), {0, 1, 2}, Direction::Horizontal,
         row({{0, 10}, {19, 21}, {30, 40}})},
        // The wide window starts first but its centre is in the middle: it is not an outer one.
        // Room 34 - 6 - 30 = -2: two overlaps of one cell.
        {"neighbours by centre", row({{0, 30}, {2, 6}, {34, 38}}), {0, 1, 2}, Direction::Horizontal,
         row({{5, 35}, {2, 6}, {34, 38}})},
        // The outer two keep their values to the last bit.
        {"outer windows a hair off the grid stay as they are", {cells(0, 0, 4, 4), cells(6, 0, 8, 4), hairOff},
         {0, 1, 2}, Direction::Horizontal, {cells(0, 0, 4, 4), cells(16, 0, 18, 4), hairOff}},
        // Two windows over the same columns, one above the other: the one selected first stays
        // the outer one, the other is the inner one that moves.
        {"same span: the first selected stays", {cells(0, 0, 4, 4), cells(0, 10, 4, 14), cells(20, 0, 24, 4)},
         {0, 1, 2}, Direction::Horizontal, {cells(0, 0, 4, 4), cells(10, 10, 14, 14), cells(20, 0, 24, 4)}},
        {"same span, selected the other way", {cells(0, 0, 4, 4), cells(0, 10, 4, 14), cells(20, 0, 24, 4)},
         {1, 0, 2}, Direction::Horizontal, {cells(10, 0, 14, 4), cells(0, 10, 4, 14), cells(20, 0, 24, 4)}},
    };
    // In "overlaps pushed inside" the room is 20 - 4 - 40 = -24, three gaps of -8. The second
    // window would start at 4 - 8 = -4 and is put at 0. The third is still counted from -4: -4 +
    // 20 - 8 = 8, not 12.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(distributeWindows(c.windows, c.selection, c.direction), c.expected);
    }
}

TEST(WindowArrangeDistribute, OffTheGridTheGapsAreEqualFractions)
{
    const double third = 1.0 / 3;
    const WindowList windows{WindowRatio::list(0.0, 0.0, 0.1, 0.1), WindowRatio::list(0.15, 0.0, 0.15 + third, 0.1),
                             WindowRatio::list(0.6, 0.0, 0.7, 0.1), WindowRatio::list(0.9, 0.0, 0.95, 0.1)};
    // None of the inner sizes is a whole number of cells, so the gaps are divided as fractions and
    // no leftover cell is handed out.
    const auto spread = distributeWindows(windows, {0, 1, 2, 3}, Direction::Horizontal);
    ASSERT_TRUE(spread);
    const WindowList &w = *spread;
    // The outer two are compared exactly, as they must not be recomputed at all; the inner ones
    // below are compared to rounding.
    EXPECT_EQ(w[0], windows[0]);
    EXPECT_EQ(w[3], windows[3]);
    // The room runs from the first window's right edge at 0.1 to the last one's left edge at 0.9.
    // Less the inner widths 1/3 and 0.1, it leaves three gaps of about 0.122.
    const double gap = (0.9 - 0.1 - third - 0.1) / 3;
    EXPECT_NEAR(w[1].x0() - w[0].x1(), gap, 1e-15);
    EXPECT_NEAR(w[2].x0() - w[1].x1(), gap, 1e-15);
    EXPECT_NEAR(w[3].x0() - w[2].x1(), gap, 1e-15);
    EXPECT_NEAR(w[1].x1() - w[1].x0(), third, 1e-15);
}

TEST(WindowArrangeTile, WindowsFillTheFrameRowByRowInLayerOrder)
{
    // The frame to fill is 20 x 20 cells for these four. Windows 0 and 1 alone already span it, so
    // the cases that select fewer of them still tile the same frame.
    const WindowList four{cells(0, 0, 5, 5), cells(15, 15, 20, 20), cells(3, 8, 9, 12), cells(10, 2, 14, 6)};
    const WindowList three{cells(0, 2, 2, 4), cells(4, 0, 6, 4), cells(8, 1, 10, 3)};
    // The frame is a single cell wide and 8 high, too narrow for two columns of whole cells.
    const WindowList narrow{cells(0, 0, 1, 4), cells(0, 4, 1, 8)};
    // Tiles go out by window index, left to right and then down, whatever order the selection has.
    // Inner edges are rounded down to a grid line: 10 cells in three columns have them at 3.33 and
    // 6.67, so at 3 and 6.
    const struct {
        const char *name;
        WindowList windows;
        WindowSelection selection;
        int rows, columns;
        std::optional<WindowList> expected;
    } cases[] = {
        {"2 x 2, selected in any order", four, {2, 0, 3, 1}, 2, 2,
         WindowList{cells(0, 0, 10, 10), cells(10, 0, 20, 10), cells(0, 10, 10, 20), cells(10, 10, 20, 20)}},
        {"fewer windows than cells: the last cells stay empty", four, {0, 1, 2}, 2, 2,
         WindowList{cells(0, 0, 10, 10), cells(10, 0, 20, 10), cells(0, 10, 10, 20), four[3]}},
        {"one column", four, {0, 1}, 2, 1, WindowList{cells(0, 0, 20, 10), cells(0, 10, 20, 20), four[2], four[3]}},
        // 10 cells in three columns: 3, 3 and 4 cells, every edge on a grid line.
        {"frame not dividing evenly", three, {0, 1, 2}, 1, 3,
         WindowList{cells(0, 0, 3, 4), cells(3, 0, 6, 4), cells(6, 0, 10, 4)}},
        // One cell in two columns: half a cell each, off the grid.
        {"frame narrower than a cell per tile", narrow, {0, 1}, 1, 2,
         WindowList{WindowRatio::list(0.0, 0.0, 1.0 / 80, line(8)), WindowRatio::list(1.0 / 80, 0.0, line(1), line(8))}},
        // As many cells as tiles: still whole cells, so the middle edge is exactly 12/40 = 0.3
        // (a fraction of the span would give 0.30000000000000004).
        {"two cells in two columns", WindowList{cells(11, 0, 13, 2), cells(11, 2, 13, 4)}, {0, 1}, 1, 2,
         WindowList{cells(11, 0, 12, 4), cells(12, 0, 13, 4)}},
        // An odd span: 3 cells in two columns are 1 and 2 cells.
        {"three cells in two columns", WindowList{cells(10, 0, 13, 2), cells(10, 2, 13, 4)}, {0, 1}, 1, 2,
         WindowList{cells(10, 0, 11, 4), cells(11, 0, 13, 4)}},
        {"fewer cells than windows", four, {0, 1, 2}, 1, 2, std::nullopt},
        {"no rows", four, {0, 1}, 0, 2, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Too few tiles and a count of zero are both refusals, not partial results: three windows
        // do not fit into 1 x 2 tiles.
        EXPECT_EQ(tileWindows(c.windows, c.selection, c.rows, c.columns), c.expected);
    }
}

TEST(WindowArrangeTile, OffTheGridNeighboursShareTheirEdgeExactly)
{
    const double third = 1.0 / 3;
    const WindowList windows{WindowRatio::list(0.0, 0.1, 0.1, 0.2), WindowRatio::list(0.2, 0.2, third, 0.3),
                             WindowRatio::list(0.1, 0.15, 0.2, 0.25)};
    const auto tiled = tileWindows(windows, {0, 1, 2}, 1, 3);
    ASSERT_TRUE(tiled);
    const WindowList &w = *tiled;
    EXPECT_EQ(w[0].x0(), 0.0);
    // Both neighbours must hold the same double for the shared edge. Two values computed
    // separately, each from its own start and width, could differ in the last bit and leave a gap
    // or an overlap.
    EXPECT_EQ(w[0].x1(), w[1].x0());
    EXPECT_EQ(w[1].x1(), w[2].x0());
    EXPECT_EQ(w[2].x1(), third);
    // The frame runs from 0 to 1/3, so the first inner edge lies at one ninth.
    EXPECT_NEAR(w[1].x0(), third / 3, 1e-15);
    for (const auto &r : w) {
        // With one row, every tile takes the full height of the frame, from the smallest top 0.1
        // to the largest bottom 0.3.
        EXPECT_EQ(r.y0(), 0.1);
        EXPECT_EQ(r.y1(), 0.3);
    }
}

TEST(WindowArrangePaste, APastedGroupMovesOneCellRightAndDownWhereItFits)
{
    // Each axis takes its one-cell step by itself, and the step is all or nothing. An edge at 39
    // can go to 40; one at 0.99 would pass 1 with a step of 0.025, so that axis stays where it is.
    const struct {
        const char *name;
        WindowList copied;
        WindowList expected;
    } cases[] = {
        {"room both ways", {cells(0, 0, 10, 10), cells(5, 5, 20, 20)}, {cells(1, 1, 11, 11), cells(6, 6, 21, 21)}},
        {"at the right edge: down only", {cells(30, 0, 40, 10), cells(0, 2, 4, 6)},
         {cells(30, 1, 40, 11), cells(0, 3, 4, 7)}},
        {"at the bottom edge: right only", {cells(2, 30, 6, 40)}, {cells(3, 30, 7, 40)}},
        {"one cell from the bottom right corner: into it", {cells(30, 30, 39, 39)}, {cells(31, 31, 40, 40)}},
        {"in the bottom right corner: where it was", {cells(30, 30, 40, 40)}, {cells(30, 30, 40, 40)}},
        {"off the grid, less than a cell from the edge", {WindowRatio::list(0.5, 0.5, 0.99, 0.99)},
         {WindowRatio::list(0.5, 0.5, 0.99, 0.99)}},
        {"nothing copied", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // There is no selection here: the whole copied list is the group, and an empty list gives
        // an empty list back.
        EXPECT_EQ(pastedGroupPlacement(c.copied), c.expected);
    }
}

TEST(WindowArrangeProperties, RandomGroupsNeverLeaveTheMonitorAndMovesKeepTheirShape)
{
    // The fixed seed makes a run repeatable with the same standard library, so the round number in
    // a failure message is enough to find the case again.
    std::mt19937 random(1616);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const auto fraction = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(random); };

    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool grid = round % 2 == 0; // half the rounds all on the grid, half with fractions
        WindowList windows;
        const int count = uniform(1, 8);
        for (int i = 0; i < count; ++i) {
            WindowRatio w;
            // Values are stored as x0, y0, x1, y1, so the pair of one axis is lo and lo + 2.
            for (std::size_t lo : {0u, 1u}) {
                double a = 0.0, b = 0.0;
                // Two equal draws are thrown away and drawn again, which gives every window a
                // width and a height above zero; a pair in the wrong order is just swapped.
                while (!(a < b)) {
                    a = grid ? line(uniform(0, 40)) : fraction();
                    b = grid ? line(uniform(0, 40)) : fraction();
                    if (a > b)
                        std::swap(a, b);
                }
                w.v[lo] = a;
                w.v[lo + 2] = b;
            }
            w.form = uniform(0, 1) ? SeqForm::List : SeqForm::Tuple;
            // Only 0 and 1 can have been whole numbers in a file, so the mask bit is set at random
            // for those values and stays clear for the rest.
            for (std::size_t k = 0; k < 4; ++k)
                if (w.v[k] == 0.0 || w.v[k] == 1.0)
                    w.wholeMask = static_cast<std::uint8_t>(w.wholeMask | (uniform(0, 1) << k));
            windows.push_back(w);
        }
        WindowSelection selection;
        // The size may be zero or one more than there are windows, and both -1 and count are
        // indices that no window has.
        for (int n = uniform(0, count + 1); n > 0; --n)
            selection.push_back(uniform(-1, count)); // missing and repeated indices too
        const WindowSelection valid = validSelection(windows, selection);

        // 0 to 5 are the commands that take a selection; 6 falls to the default branch, the paste.
        const int command = uniform(0, 6);
        std::optional<WindowList> result;
        SizeMatch match = SizeMatch::Both;
        int rows = 1, columns = 1;
        bool keepsShape = false; // every selected window moves by the same amount on each axis
        bool keepsSizes = false;
        switch (command) {
        case 0:
            // Up to 45 cells either way is more than the 40 of the monitor, so many of the moves
            // have to be stopped at an edge.
            result = moveGroupByCells(windows, selection, uniform(-45, 45), uniform(-45, 45));
            keepsShape = true;
            break;
        case 1:
            // Distances from -1.2 to 1.2 also go beyond a full monitor width or height.
            result = dragGroup(windows, selection, fraction() * 2.4 - 1.2, fraction() * 2.4 - 1.2);
            keepsShape = true;
            break;
        case 2:
            result = alignWindows(windows, selection, static_cast<Alignment>(uniform(0, 5)));
            keepsSizes = true;
            break;
        case 3:
            match = static_cast<SizeMatch>(uniform(0, 2));
            result = matchFirstSelectedSize(windows, selection, match);
            break;
        case 4:
            result = distributeWindows(windows, selection, uniform(0, 1) ? Direction::Horizontal : Direction::Vertical);
            keepsSizes = true;
            break;
        case 5:
            // Up to 16 tiles, but often fewer than the selected windows; those rounds are refused
            // and skipped.
            rows = uniform(1, 4);
            columns = uniform(1, 4);
            result = tileWindows(windows, selection, rows, columns);
            break;
        default:
            result = pastedGroupPlacement(windows);
            keepsShape = true;
            break;
        }
        // A refusal has nothing to compare. Past this point the command had at least one valid
        // window, which is what makes the frame and members.front() below usable.
        if (!result)
            continue;
        // The paste ignores the selection and moves every window, so all of them are members.
        // Eight indices cover the largest count, and validSelection drops those beyond the list.
        const WindowSelection members = command == 6 ? validSelection(windows, {0, 1, 2, 3, 4, 5, 6, 7}) : valid;
        ASSERT_EQ(result->size(), windows.size());
        // A tile narrower than a grid cell cannot have its edges on grid lines.
        const RatioFrame frame = *selectionFrame(windows, members);
        // Example: a frame 2 cells wide tiled in 3 columns gives tiles of less than a cell, so the
        // x values of that round are not checked against the grid. The y axis is judged
        // separately, by its rows.
        const bool gridX = grid && !(command == 5 && std::llround((frame.x1 - frame.x0) * 40) < columns);
        const bool gridY = grid && !(command == 5 && std::llround((frame.y1 - frame.y0) * 40) < rows);
        // The window selected first, in selection order and not by index; the same-size checks
        // below measure against it.
        const WindowRatio &reference = windows[static_cast<std::size_t>(members.front())];
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const WindowRatio &before = windows[i];
            const WindowRatio &after = (*result)[i];
            const bool member = std::find(members.begin(), members.end(), int(i)) != members.end();
            if (!member) {
                // Exact comparison, including the form and the mask: an unselected window must not
                // even be rewritten with equal numbers.
                ASSERT_EQ(after, before) << "window " << i << " was not selected";
                continue;
            }
            ASSERT_EQ(after.form, before.form);
            for (std::size_t k = 0; k < 4; ++k) {
                const double v = after.v[k];
                ASSERT_TRUE(v >= 0.0 && v <= 1.0) << "command " << command << " value " << k << " = " << v;
                // Even k are x values and odd k are y values.
                if (k % 2 == 0 ? gridX : gridY) {
                    ASSERT_TRUE(onGrid(v)) << "command " << command << " value " << k << " = " << v * 40 << " cells";
                }
                // The value decides, not whether the command touched the window: an edge that was
                // 1 and is still 1 after a move cut short must keep its bit.
                if (v != before.v[k]) {
                    ASSERT_EQ(after.wholeMask & (1 << k), 0) << "a changed value is no longer a whole number";
                } else {
                    ASSERT_EQ(after.wholeMask & (1 << k), before.wholeMask & (1 << k));
                }
            }
            ASSERT_LE(after.x0(), after.x1());
            ASSERT_LE(after.y0(), after.y1());
            // On the grid, distances are compared in whole cells, exactly; off it, to rounding.
            const double tolerance = grid ? 0.0 : 1e-12;
            // On the grid the difference of two lines can be a bit off a whole number of cells, so
            // it is rounded to a count first; that is why the tolerance can be zero. Tiles
            // narrower than a cell do not come through here.
            const auto apart = [&](double a, double b) { return grid ? double(std::llround((b - a) * 40)) : b - a; };
            const auto width = [&](const WindowRatio &w) { return apart(w.x0(), w.x1()); };
            const auto height = [&](const WindowRatio &w) { return apart(w.y0(), w.y1()); };
            // Both passes this test and the next one, so it checks width and height; Width and
            // Height check their own side.
            if (command == 3 && match != SizeMatch::Height) {
                ASSERT_NEAR(width(after), width(reference), tolerance);
            }
            if (command == 3 && match != SizeMatch::Width) {
                ASSERT_NEAR(height(after), height(reference), tolerance);
            }
            if (command == 5) {
                // No tolerance here: the outermost tiles must use the frame's own edge values, not
                // recomputed ones.
                ASSERT_TRUE(after.x0() >= frame.x0 && after.x1() <= frame.x1 && after.y0() >= frame.y0 &&
                            after.y1() <= frame.y1)
                    << "a tile lies inside the selection's frame";
            }
            // Align and distribute may change the places of the windows among themselves but not
            // their sizes. Moves, drags and pastes must keep both.
            if (keepsSizes || keepsShape) {
                ASSERT_NEAR(width(after), width(before), tolerance) << "command " << command;
                ASSERT_NEAR(height(after), height(before), tolerance) << "command " << command;
            }
            if (keepsShape) {
                const std::size_t first = static_cast<std::size_t>(members.front());
                const WindowRatio &firstBefore = windows[first];
                const WindowRatio &firstAfter = (*result)[first];
                // k % 2 picks the first member's left edge for x values and its top edge for y
                // values. If the distance from that corner to every edge of every member is
                // unchanged, the whole group moved as one piece.
                for (std::size_t k = 0; k < 4; ++k)
                    ASSERT_NEAR(apart(firstAfter.v[k % 2], after.v[k]), apart(firstBefore.v[k % 2], before.v[k]), tolerance)
                        << "command " << command << " value " << k;
            }
        }
    }
}
