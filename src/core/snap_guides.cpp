// Smart guides.
#include "core/snap_guides.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiv::core {

namespace {

// Collects guide lines as fractions of the monitor and pulls a moved or resized window onto the
// nearest one. snapTargets has to run first, because snapMove and snapResize both read its result.
// A move weighs a guide, an equal-gap place and the grid on each axis by their distance to the
// free position, while a resize weighs lines and grid by their distance to the pointer. Both run
// equalGaps last, on the finished rectangle, since a snap on one axis can change which neighbours
// the window faces on the other.
void addTargets(std::vector<double> &to, double a0, double a1)
{
    to.push_back(a0);
    to.push_back(a1);
    to.push_back((a0 + a1) / 2.0);
}

// The nearest target to one of a span's features (start, end, centre) within `reach`; the span's
// new start. A snap that would push the span off the monitor does not count.
struct AxisSnap {
    double start = 0.0;
    double distance = 0.0;
    double line = 0.0;
};

// Tries each target against the three features and keeps the smallest distance. With a reach of
// 0.01 and a target at 0.5, the span 0.245 to 0.495 snaps by its end, 0.005 away, and gets the
// start 0.25.
std::optional<AxisSnap> nearestOnAxis(double a0, double a1, const std::vector<double> &targets, double reach)
{
    const double size = a1 - a0;
    std::optional<AxisSnap> best;
    for (double t : targets) {
        // Start, end, then centre: at a tie an edge wins.
        const double starts[3] = {t, t - size, t - size / 2.0};
        const double features[3] = {a0, a1, (a0 + a1) / 2.0};
        for (int f = 0; f < 3; ++f) {
            const double distance = std::fabs(t - features[f]);
            // Only a strictly smaller distance replaces the best, so of two equally near lines the
            // one earlier in the list stays.
            if (distance > reach || (best && distance >= best->distance))
                continue;
            const double start = starts[f];
            if (start < 0.0 || start + size > 1.0)
                continue;
            best = AxisSnap{start, distance, t};
        }
    }
    return best;
}

// The span from `start` of `size`, with the snapped edge exactly on the target: an edge that met
// the line is that very double, so the windows touch with nothing between them.
std::pair<double, double> span(const AxisSnap &snap, double size)
{
    if (snap.start == snap.line)
        return {snap.line, snap.line + size};
    if (snap.start == snap.line - size)
        return {snap.line - size, snap.line};
    return {snap.start, snap.start + size}; // a centre on the line
}

// The overlap must exceed a tiny margin, so spans that merely touch, such as 0 to 0.5 and 0.5 to
// 1, do not face each other.
bool facesAcross(double a0, double a1, double b0, double b1) { return std::min(a1, b1) - std::max(a0, b0) > 1e-12; }

} // namespace

SnapTargets snapTargets(const std::vector<WindowRatio> &windows, int moving, const CanvasSize &reference,
                        const OutFrame &frame)
{
    SnapTargets targets;
    targets.reference = reference;
    // At least one pixel, since snapMove and snapResize divide by these sizes.
    targets.frameWidth = double(std::max<long long>(1, frame.w()));
    targets.frameHeight = double(std::max<long long>(1, frame.h()));
    addTargets(targets.xs, 0.0, 1.0);
    addTargets(targets.ys, 0.0, 1.0);
    for (int k = 0; k < int(windows.size()); ++k) {
        // The moving window's own place must not become a target, or it would hold the window
        // where the drag began.
        if (k == moving)
            continue;
        const WindowRatio &w = windows[std::size_t(k)];
        addTargets(targets.xs, w.x0(), w.x1());
        addTargets(targets.ys, w.y0(), w.y1());
        targets.others.push_back(w);
    }
    return targets;
}

// Finds the nearest facing neighbour on either side, along x and then along y, so the result has
// at most one entry per axis. The monitor's edges do not count as neighbours, because only
// targets.others is searched.
std::vector<EqualGap> equalGaps(const WindowRatio &window, const SnapTargets &targets)
{
    std::vector<EqualGap> gaps;
    for (const bool horizontal : {true, false}) {
        const double m0 = horizontal ? window.x0() : window.y0();
        const double m1 = horizontal ? window.x1() : window.y1();
        const double c0 = horizontal ? window.y0() : window.x0();
        const double c1 = horizontal ? window.y1() : window.x1();
        std::optional<double> before, after; // the nearest facing edges on either side
        for (const WindowRatio &o : targets.others) {
            const double o0 = horizontal ? o.x0() : o.y0();
            const double o1 = horizontal ? o.x1() : o.y1();
            if (!facesAcross(c0, c1, horizontal ? o.y0() : o.x0(), horizontal ? o.y1() : o.x1()))
                continue;
            if (o1 <= m0 && (!before || o1 > *before))
                before = o1;
            if (o0 >= m1 && (!after || o0 < *after))
                after = o0;
        }
        if (!before || !after)
            continue;
        const double size = double(horizontal ? targets.reference.width : targets.reference.height);
        const double gapBefore = (m0 - *before) * size;
        const double gapAfter = (*after - m1) * size;
        // Equal to the output pixel: both round to the same whole number.
        const long long pixelsBefore = std::llround(gapBefore);
        // Rounding alone would let 10.5 and 11.4 pixels both count as 11, so the raw gaps must
        // also lie within half a pixel of each other. Neighbours that touch the window have a gap
        // of 0 and are not reported.
        if (pixelsBefore <= 0 || pixelsBefore != std::llround(gapAfter) || std::fabs(gapBefore - gapAfter) > 0.5)
            continue;
        gaps.push_back({horizontal, *before, m0, m1, *after, (c0 + c1) / 2.0, pixelsBefore});
    }
    return gaps;
}

namespace {

// The start that puts the window in the middle between its facing neighbours, when there are.
std::vector<double> equalGapStarts(const WindowRatio &window, const SnapTargets &targets, bool horizontal)
{
    const double size = horizontal ? window.x1() - window.x0() : window.y1() - window.y0();
    const double c0 = horizontal ? window.y0() : window.x0();
    const double c1 = horizontal ? window.y1() : window.x1();
    const double m0 = horizontal ? window.x0() : window.y0();
    std::optional<double> before, after;
    for (const WindowRatio &o : targets.others) {
        if (!facesAcross(c0, c1, horizontal ? o.y0() : o.x0(), horizontal ? o.y1() : o.x1()))
            continue;
        const double o0 = horizontal ? o.x0() : o.y0();
        const double o1 = horizontal ? o.x1() : o.y1();
        // The sides are split at the window's middle, not at its edges, so a neighbour that the
        // dragged window already overlaps a little is still found.
        if (o1 <= m0 + size / 2.0 && (!before || o1 > *before))
            before = o1;
        if (o0 >= m0 + size / 2.0 && (!after || o0 < *after))
            after = o0;
    }
    // With neighbours ending at 0.2 and starting at 0.8, a window of size 0.2 gets the start 0.4,
    // leaving 0.2 on both sides. A space no larger than the window gives no start.
    if (!before || !after || *after - *before <= size)
        return {};
    return {*before + (*after - *before - size) / 2.0};
}

// A span that lies on a line without a snap (the grid put it there) shows that line too.
void showAligned(double a0, double a1, const std::vector<double> &lines, std::vector<double> &shown)
{
    if (!shown.empty())
        return;
    const double features[3] = {a0, a1, (a0 + a1) / 2.0};
    for (double line : lines) {
        for (double f : features) {
            // The tolerance absorbs rounding in the computed edges; the search keeps a line shared
            // by several windows from being listed twice.
            if (std::fabs(line - f) < 1e-9 && std::find(shown.begin(), shown.end(), line) == shown.end())
                shown.push_back(line);
        }
    }
}

// One axis of a move: the grid's span, or a guide's when it is nearer to the free start.
std::pair<double, double> snapAxis(double gridStart, double gridEnd, double freeStart, const std::vector<double> &lines,
                                   const std::vector<double> &equalStarts, double reach, std::vector<double> &shown)
{
    const double size = gridEnd - gridStart;
    // Measured from the free position, so the pull follows the pointer even while the grid holds
    // the window on a line.
    const auto guide = nearestOnAxis(freeStart, freeStart + size, lines, reach);
    const double gridDistance = std::fabs(gridStart - freeStart);
    std::optional<double> equal;
    for (double start : equalStarts)
        if (std::fabs(start - freeStart) <= reach && (!guide || std::fabs(start - freeStart) < guide->distance))
            equal = start;
    // An equal gap set here has already beaten the guide and must still beat the grid. If it does
    // not, the guide is farther still, and the next test keeps the grid's place.
    if (equal && std::fabs(*equal - freeStart) < gridDistance)
        return {*equal, *equal + size};
    // With the free start at 0.262, the grid at 0.25 and a guide 0.003 away, the guide beats the
    // grid's 0.012. At a tie the grid stays.
    if (!guide || guide->distance >= gridDistance)
        return {gridStart, gridEnd};
    shown.push_back(guide->line);
    return span(*guide, size);
}

} // namespace

SnappedWindow snapMove(const WindowRatio &onGrid, const WindowRatio &free, const SnapTargets &targets)
{
    SnappedWindow out;
    out.ratio = onGrid;
    // Turns the pixel distance into a fraction: on a picture 800 pixels wide, 8 pixels are 0.01.
    const double reachX = SNAP_DISTANCE / targets.frameWidth;
    const double reachY = SNAP_DISTANCE / targets.frameHeight;
    const auto [x0, x1] = snapAxis(onGrid.x0(), onGrid.x1(), free.x0(), targets.xs, equalGapStarts(free, targets, true),
                                   reachX, out.guides.verticalAt);
    const auto [y0, y1] = snapAxis(onGrid.y0(), onGrid.y1(), free.y0(), targets.ys,
                                   equalGapStarts(free, targets, false), reachY, out.guides.horizontalAt);
    out.ratio.v = {x0, y0, x1, y1};
    // Has to follow snapAxis, as it adds lines only where that recorded none.
    showAligned(x0, x1, targets.xs, out.guides.verticalAt);
    showAligned(y0, y1, targets.ys, out.guides.horizontalAt);
    out.guides.gaps = equalGaps(out.ratio, targets);
    return out;
}

SnappedWindow snapResize(const WindowRatio &resized, Corner corner, double pointerX, double pointerY,
                         const SnapTargets &targets, double minWidth, double minHeight)
{
    SnappedWindow out;
    out.ratio = resized;
    auto edge = [&](double moving, double fixed, bool isStart, double pointer, const std::vector<double> &lines,
                    double reach, double minSize, std::vector<double> &shown) {
        std::optional<double> best;
        for (double t : lines) {
            const double distance = std::fabs(t - pointer);
            if (distance > reach || (best && distance >= std::fabs(*best - pointer)))
                continue;
            // Tested per line, so a near line that would make the window too small gives way to a
            // farther one that fits. With the fixed edge at 0.6 and a minimum of 0.1, a left edge
            // may go to 0.45 but not to 0.52.
            if ((isStart ? fixed - t : t - fixed) < minSize)
                continue;
            best = t;
        }
        // The grid's edge stays unless the line is strictly nearer to the pointer.
        if (!best || std::fabs(*best - pointer) >= std::fabs(moving - pointer))
            return moving;
        shown.push_back(*best);
        return *best;
    };
    const double reachX = SNAP_DISTANCE / targets.frameWidth;
    const double reachY = SNAP_DISTANCE / targets.frameHeight;
    double x0 = resized.x0(), y0 = resized.y0(), x1 = resized.x1(), y1 = resized.y1();
    // Index 0 means the left edge here and the top edge for j; the opposite edge does not move and
    // only limits the size.
    if (corner.i == 0)
        x0 = edge(x0, x1, true, pointerX, targets.xs, reachX, minWidth, out.guides.verticalAt);
    else
        x1 = edge(x1, x0, false, pointerX, targets.xs, reachX, minWidth, out.guides.verticalAt);
    if (corner.j == 0)
        y0 = edge(y0, y1, true, pointerY, targets.ys, reachY, minHeight, out.guides.horizontalAt);
    else
        y1 = edge(y1, y0, false, pointerY, targets.ys, reachY, minHeight, out.guides.horizontalAt);
    out.ratio.v = {x0, y0, x1, y1};
    out.guides.gaps = equalGaps(out.ratio, targets);
    return out;
}

} // namespace kiv::core
