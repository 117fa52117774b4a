// Geometry of the custom layout editor: monitor frame fit, canvas/monitor/fraction conversions,
// grid placement, corner resize, guide snap and the size text. Pure arithmetic, no drawing.
#pragma once

#include "core/custom_layout.hpp"

#include <optional>
#include <string>

namespace kiv::core {

// The monitor frame on the canvas, inclusive pixel bounds.
struct OutFrame {
    long long sx = 0;
    long long sy = 0;
    long long ex = 0;
    long long ey = 0;
    long long w() const { return ex - sx + 1; }
    long long h() const { return ey - sy + 1; }
    friend bool operator==(const OutFrame &, const OutFrame &) = default;
};

// A window as drawn on the canvas (left, top, right, bottom); edges need not be whole numbers.
struct CanvasRect {
    double sx = 0.0;
    double sy = 0.0;
    double ex = 0.0;
    double ey = 0.0;
    friend bool operator==(const CanvasRect &, const CanvasRect &) = default;
};

// A corner: i = 0 left, 1 right; j = 0 top, 1 bottom.
struct Corner {
    int i = 0;
    int j = 0;
    friend bool operator==(const Corner &, const Corner &) = default;
};

// Margins of the drawing area around the monitor frame.
constexpr int FRAME_MARGIN_TOP = 10;
constexpr int FRAME_MARGIN_BOTTOM = 80;
constexpr int FRAME_MARGIN_SIDE = 50;
// Half the side of a corner mark; also how far outside the frame a press still hits.
constexpr int MARK_SIZE = 8;
// The smallest window a corner drag leaves, in grid cells each way.
constexpr int MIN_GRID_CELLS = 4;

// Fits a monitor of reference size (refW, refH) into a canvas of cw x ch pixels.
// A canvas too small for the margins, or a reference size that is not positive, still gives a
// frame of at least one pixel each way so that no later division is by zero.
OutFrame fitMonitorFrame(long long cw, long long ch, long long refW, long long refH);

// True when (px, py) lies in the frame widened by `margin` on every side (bounds inclusive).
bool insideFrame(const OutFrame &frame, double px, double py, double margin = 0.0);

// A canvas point clamped into the frame (bounds inclusive).
struct CanvasPoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const CanvasPoint &, const CanvasPoint &) = default;
};
CanvasPoint clampToFrame(const OutFrame &frame, double px, double py);

// The monitor pixel under a canvas point, and the canvas point of that pixel (the snapped point).
struct ConvertedCoords {
    double rx = 0.0;
    double ry = 0.0;
    double cx = 0.0;
    double cy = 0.0;
};
ConvertedCoords snapToMonitorPixel(const OutFrame &frame, const CanvasSize &ref, double px, double py);

// The point a move drag works with: raw pointer clamped, snapped, and clamped again.
CanvasPoint moveDragPoint(const OutFrame &frame, const CanvasSize &ref, double px, double py);
// The point a corner drag works with: raw pointer clamped, then snapped.
CanvasPoint cornerDragPoint(const OutFrame &frame, const CanvasSize &ref, double px, double py);

// Fractions to the canvas rectangle used by the full redraw (half-up on each edge).
CanvasRect ratioToCanvasRect(const OutFrame &frame, const WindowRatio &ratio);

// The grid, the shape of a new window and the monitor it is placed on.
struct GridShape {
    int hDiv = 40;          // columns
    int vDiv = 40;          // rows
    int presetWidth = 1920; // a new window has the shape presetWidth x presetHeight on the monitor
    int presetHeight = 1080;
    long long refWidth = 1920; // the monitor (reference size)
    long long refHeight = 1080;
};

struct GridPlacement {
    WindowRatio ratio; // a new window comes back as a list, a moved one as a tuple
    CanvasRect drawn;  // the fractions on the canvas, as the full redraw draws them
};

// The height fraction of a new window `cells` columns wide that has the preset shape on the
// monitor: cells / hDiv x (refWidth / refHeight) x (presetHeight / presetWidth), at most 1.
double newWindowHeight(const GridShape &grid, int cells);

// Places a window centred on the grid lines at or left of / above the snapped point (mouseX, mouseY),
// pushed inside the monitor. Without `windowCoordsRatio` a new window fixGridWidth columns wide
// with the preset shape is placed; with it, that window keeps its width and height. Fractions
// come from grid indices and the reference size alone, never from canvas pixels: an edge on a
// grid line is exactly k / div, and a size of whole cells keeps both edges on grid lines (its
// centre is then half a cell off the line when the count is odd). Nothing leaves [0, 1].
GridPlacement placeOnGrid(const OutFrame &frame, double mouseX, double mouseY,
                                   const std::optional<WindowRatio> &windowCoordsRatio,
                                   const GridShape &grid = {}, int fixGridWidth = 10);

// `fraction` x `div` when that is a whole number of cells (within rounding), else none.
std::optional<long long> wholeCells(double fraction, double div);

struct CornerResize {
    WindowRatio ratio; // always a tuple
    Corner corner;     // the grabbed corner after the drag; it switches when an edge is crossed
    CanvasRect rect;   // half-even on each edge
};

// Drags corner `corner` of `ratio` to the snapped point (mx, my): the edge goes exactly to the
// nearest grid line (k / div) unless that leaves the window smaller than four whole cells; going
// past the opposite edge by four cells or more turns it into the opposite corner.
CornerResize dragCorner(const OutFrame &frame, double mx, double my, const WindowRatio &ratio,
                                Corner corner, int hDiv = 40, int vDiv = 40);

// Snaps each edge outward to the division guide lines of hDiv x vDiv divisions. Edges already on
// a guide line stay. The result is always a tuple.
WindowRatio guideSnap(const WindowRatio &ratio, int hDiv, int vDiv);

// Canvas position of corner (i, j) of a rectangle.
CanvasPoint cornerPoint(const CanvasRect &rect, Corner corner);

// The "[WxH]" size text drawn next to a window, in monitor pixels, and its centre.
struct SizeText {
    std::string text;
    double x = 0.0;
    double y = 0.0;
};
// Empty when line < 1 or the values cannot be shown. Line 1 is for the preview, line 2 for a
// window under its label.
std::optional<SizeText> windowSizeText(const WindowRatio &ratio, const CanvasRect &rect, int line,
                                        const CanvasSize &ref);

} // namespace kiv::core
