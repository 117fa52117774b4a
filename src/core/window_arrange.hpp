// Arranging several windows at once: the selection's frame, group moves and drag snapping,
// align, same size, distribute, tile and the place of a pasted group. Pure arithmetic on fractions.
#pragma once

#include "core/custom_layout.hpp"
#include "core/editor_geometry.hpp"

#include <optional>
#include <vector>

namespace kiv::core {

using WindowList = std::vector<WindowRatio>;
// Window indices in the order they were selected; the first one is the reference of "same size".
using WindowSelection = std::vector<int>;

// A rectangle in fractions of the monitor: left, top, right, bottom.
struct RatioFrame {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    friend bool operator==(const RatioFrame &, const RatioFrame &) = default;
};

// Every command below works on the arithmetic of whole grid cells (GridShape::hDiv x vDiv) where
// the values it reads are whole cells, and divides once at the end, so grid-aligned windows stay
// exactly on grid lines. Off the grid it works on the fractions themselves. A window keeps its
// list/tuple form; a value that changes is no longer "read as a whole number". Nothing is moved
// outside [0, 1]. Selected indices that do not exist, and repeats, are ignored.

// The commands a selection can be given, for enabling them.
enum class ArrangeCommand { MoveGroup, Align, MatchSize, Distribute, Tile };

// How many selected windows a command needs; with fewer it refuses (returns none).
int minimumSelection(ArrangeCommand command);

// The existing selected indices, each once, in selection order.
WindowSelection validSelection(const WindowList &windows, const WindowSelection &selection);

// The smallest rectangle holding every selected window; none for an empty selection.
std::optional<RatioFrame> selectionFrame(const WindowList &windows, const WindowSelection &selection);

// Moves the selected windows together by (dx, dy) grid cells. A move that would take any of them
// off the monitor stops the whole group at that edge, so their places relative to each other
// never change.
std::optional<WindowList> moveGroupByCells(const WindowList &windows, const WindowSelection &selection, long long dx,
                                           long long dy, const GridShape &grid = {});

// Where a group whose frame was `start` at the press goes for a pointer delta (dx, dy) in
// fractions. As a moved window's edges do, the frame's left and top go to the nearest grid line
// and a frame of whole cells keeps its size in whole cells; a frame that would cross the far
// edge of the monitor lies against it instead.
RatioFrame snapGroupFrame(const RatioFrame &start, double dx, double dy, const GridShape &grid = {});

// The windows as they were at the press, with the selected ones dragged by (dx, dy) as a group.
std::optional<WindowList> dragGroup(const WindowList &atPress, const WindowSelection &selection, double dx, double dy,
                                    const GridShape &grid = {});

// Sides and centres to line up against the selection's frame. HorizontalCentre puts every
// window's centre on the frame's centre between left and right; VerticalCentre between top and
// bottom.
enum class Alignment { Left, Right, Top, Bottom, HorizontalCentre, VerticalCentre };

// Lines the selected windows up on one side or centre of their frame; each keeps its size. On the
// grid a centre half a cell off a grid line goes to the line on its left or above.
std::optional<WindowList> alignWindows(const WindowList &windows, const WindowSelection &selection, Alignment side,
                                       const GridShape &grid = {});

enum class SizeMatch { Width, Height, Both };

// Gives every selected window the width and/or height of the first-selected one, keeping its left
// and top; a window that would then cross the right or bottom edge lies against it instead.
std::optional<WindowList> matchFirstSelectedSize(const WindowList &windows, const WindowSelection &selection,
                                                 SizeMatch match, const GridShape &grid = {});

enum class Direction { Horizontal, Vertical };

// Spaces the selected windows so that the gaps between neighbours are equal. Neighbours follow
// the order of their centres; the first and the last stay where they are and every window keeps
// its size. Where the windows are wider together than the room between the outer two, the gaps
// are equal overlaps. On the grid, room that does not divide evenly makes the first gaps one cell
// wider. A window that equal gaps would push off the monitor lies against its edge instead.
std::optional<WindowList> distributeWindows(const WindowList &windows, const WindowSelection &selection,
                                            Direction direction, const GridShape &grid = {});

// Fits the selected windows into `rows` x `columns` cells over their frame, row by row in layer
// order (index 0 first); cells left over stay empty. Refused when the cells are fewer than the
// windows. Cell edges are whole grid cells when the frame is: cells are then equal where the
// frame divides evenly and otherwise differ by one grid cell, the wider ones last. A frame
// narrower than one grid cell per tile is split into equal fractions instead.
std::optional<WindowList> tileWindows(const WindowList &windows, const WindowSelection &selection, int rows,
                                      int columns, const GridShape &grid = {});

// Copied windows placed for pasting: one grid cell right where the whole group still fits there,
// one cell down likewise, else where they were.
WindowList pastedGroupPlacement(const WindowList &copied, const GridShape &grid = {});

} // namespace kiv::core
