// Smart guides: while the mouse moves or resizes a window, an edge or the centre of it that comes
// within a few screen pixels of another window's edge or centre, or of the monitor's edges or
// centre, snaps there exactly; equal gaps to the neighbours on either side are found too. Pure
// arithmetic on fractions; the distance is in screen pixels, so it is the same at any zoom.
#pragma once

#include "core/custom_layout.hpp"
#include "core/editor_geometry.hpp"

#include <optional>
#include <vector>

namespace kiv::core {

// How close, in screen pixels, a guide pulls.
constexpr double SNAP_DISTANCE = 8.0;

// Two neighbours the same distance away on either side of the moved window.
struct EqualGap {
    bool horizontal = true; // gaps along x (left and right neighbours), else along y
    double before0 = 0.0, before1 = 0.0; // the gap before the window (fractions on that axis)
    double after0 = 0.0, after1 = 0.0;   // the gap after it
    double across = 0.0;                 // the middle of the window on the other axis
    long long pixels = 0;                // the gap in output pixels
    friend bool operator==(const EqualGap &, const EqualGap &) = default;
};

struct SnapGuides {
    std::vector<double> verticalAt;   // guide lines at these x fractions, across the monitor
    std::vector<double> horizontalAt; // ... and these y fractions
    std::vector<EqualGap> gaps;
    bool empty() const { return verticalAt.empty() && horizontalAt.empty() && gaps.empty(); }
    friend bool operator==(const SnapGuides &, const SnapGuides &) = default;
};

// What the guides snap to: every edge and centre of the other windows and of the monitor, on
// each axis. Built once per press, not per step.
struct SnapTargets {
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<WindowRatio> others;
    CanvasSize reference;
    double frameWidth = 1.0;  // the monitor picture's size in screen pixels
    double frameHeight = 1.0;
};
SnapTargets snapTargets(const std::vector<WindowRatio> &windows, int moving, const CanvasSize &reference,
                        const OutFrame &frame);

struct SnappedWindow {
    WindowRatio ratio;
    SnapGuides guides;
};

// A move: `onGrid` is where the grid puts the window, `free` where it would be if it followed the
// pointer one to one (same size). On each axis a guide within the snap distance of `free` wins
// when it is nearer than the grid; otherwise the grid's place stays.
SnappedWindow snapMove(const WindowRatio &onGrid, const WindowRatio &free, const SnapTargets &targets);

// A corner resize: `resized` is the grid's result, `pointer` the pointer in fractions; the moving
// edges (those of `corner`) snap as in a move, as long as the window keeps `minWidth` x
// `minHeight` and its edges do not cross.
SnappedWindow snapResize(const WindowRatio &resized, Corner corner, double pointerX, double pointerY,
                         const SnapTargets &targets, double minWidth, double minHeight);

// The equal gaps of `window` to its nearest neighbours among `targets.others` that face it.
std::vector<EqualGap> equalGaps(const WindowRatio &window, const SnapTargets &targets);

} // namespace kiv::core
