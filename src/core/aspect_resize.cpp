// Aspect-keeping resize on the grid, and fit to aspect.
#include "core/aspect_resize.hpp"

#include "core/rounding.hpp"
#include "core/source_aspect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kiv::core {

namespace {

constexpr double ON_LINE = 1e-9;

// One axis of a resize: the edge that stays (in cells), the way the other edge lies from it and
// the cell size in monitor pixels.
struct Axis {
    double anchor = 0;
    int dir = 1;
    int div = 40;
    double cell = 1;

    double cellsOf(double fraction) const
    {
        const auto whole = wholeCells(fraction, div);
        return whole ? static_cast<double>(*whole) : fraction * div;
    }
    // Grid lines the moving edge may take: on the monitor, four cells or more from the anchor.
    std::vector<int> lines() const
    {
        std::vector<int> out;
        for (int g = 0; g <= div; ++g)
            if (dir * (g - anchor) >= MIN_GRID_CELLS - ON_LINE)
                out.push_back(g);
        return out;
    }
    double size(int g) const { return dir * (g - anchor); }
    // The most cells the window can span this way.
    double room() const { return dir > 0 ? div - anchor : anchor; }
};

double aspectError(double w, double h, double aspect)
{
    if (!(w > 0) || !(h > 0))
        return std::numeric_limits<double>::infinity();
    return std::fabs(std::log((w / h) / aspect));
}

struct Pick {
    int gx = 0;
    int gy = 0;
    double error = std::numeric_limits<double>::infinity();
    double distance = std::numeric_limits<double>::infinity();
    bool found = false;

    void offer(int x, int y, double e, double d)
    {
        // Errors that differ only by rounding count as equal; the nearer size then wins.
        if (!found || e < error - 1e-12 || (e <= error + 1e-12 && d < distance)) {
            gx = x;
            gy = y;
            error = e;
            distance = d;
            found = true;
        }
    }
};

// The grid point closest to `aspect` for a target width of `targetW` monitor pixels.
Pick pickPoint(const Axis &x, const Axis &y, double targetW, double aspect)
{
    const auto xs = x.lines();
    const auto ys = y.lines();
    Pick pick;
    if (xs.empty() || ys.empty())
        return pick;
    // Neither below four cells nor past the monitor's edge, either way.
    const double minW = std::max(MIN_GRID_CELLS * x.cell, MIN_GRID_CELLS * y.cell * aspect);
    const double maxW = std::min(x.room() * x.cell, y.room() * y.cell * aspect);
    if (minW <= maxW)
        targetW = std::clamp(targetW, minW, maxW);
    const double tx = targetW / x.cell;
    const double ty = targetW / aspect / y.cell;
    auto consider = [&](bool nearOnly) {
        for (int gx : xs) {
            const double sx = x.size(gx);
            for (int gy : ys) {
                const double sy = y.size(gy);
                if (nearOnly && std::fabs(sx - tx) >= 1.0 && std::fabs(sy - ty) >= 1.0)
                    continue;
                pick.offer(gx, gy, aspectError(sx * x.cell, sy * y.cell, aspect),
                           std::fabs(sx - tx) + std::fabs(sy - ty));
            }
        }
    };
    consider(true);
    if (!pick.found)
        consider(false);
    return pick;
}

WindowRatio withEdges(const WindowRatio &from, double x0, double y0, double x1, double y1)
{
    WindowRatio out = WindowRatio::tuple(x0, y0, x1, y1);
    for (int i = 0; i < 4; ++i)
        if (out.v[std::size_t(i)] == from.v[std::size_t(i)])
            out.wholeMask = static_cast<std::uint8_t>(out.wholeMask | (from.wholeMask & (1u << i)));
    return out;
}

} // namespace

CornerResize dragCornerKeepingAspect(const OutFrame &frame, double mx, double my, const WindowRatio &ratio,
                                     Corner corner, double aspect, const CanvasSize &ref, int hDiv, int vDiv)
{
    CornerResize out;
    out.corner = corner;
    out.ratio = withEdges(ratio, ratio.x0(), ratio.y0(), ratio.x1(), ratio.y1());
    const double w = static_cast<double>(frame.w());
    const double h = static_cast<double>(frame.h());
    auto rectOf = [&](const WindowRatio &r) {
        const double sx = static_cast<double>(frame.sx);
        const double sy = static_cast<double>(frame.sy);
        return CanvasRect{roundHalfEven(w * r.x0() + sx, 0), roundHalfEven(h * r.y0() + sy, 0),
                          roundHalfEven(w * r.x1() + sx, 0), roundHalfEven(h * r.y1() + sy, 0)};
    };
    out.rect = rectOf(out.ratio);
    if (!(aspect > 0) || !std::isfinite(aspect) || hDiv <= 0 || vDiv <= 0)
        return out;

    Axis x{0, corner.i == 1 ? 1 : -1, hDiv, static_cast<double>(ref.width) / hDiv};
    Axis y{0, corner.j == 1 ? 1 : -1, vDiv, static_cast<double>(ref.height) / vDiv};
    x.anchor = x.cellsOf(corner.i == 1 ? ratio.x0() : ratio.x1());
    y.anchor = y.cellsOf(corner.j == 1 ? ratio.y0() : ratio.y1());
    // The pointer in cells, not snapped to a line: the size follows it smoothly.
    const double px = std::clamp((mx - static_cast<double>(frame.sx)) * hDiv / w, 0.0, double(hDiv));
    const double py = std::clamp((my - static_cast<double>(frame.sy)) * vDiv / h, 0.0, double(vDiv));
    // Four cells or more past the anchor, the grabbed corner changes sides.
    if (x.dir * (px - x.anchor) <= -MIN_GRID_CELLS)
        x.dir = -x.dir;
    if (y.dir * (py - y.anchor) <= -MIN_GRID_CELLS)
        y.dir = -y.dir;
    const double wantX = std::max(0.0, x.dir * (px - x.anchor)) * x.cell;
    const double wantY = std::max(0.0, y.dir * (py - y.anchor)) * y.cell * aspect;
    const Pick pick = pickPoint(x, y, std::max(wantX, wantY), aspect);
    if (!pick.found)
        return out;

    // The anchor edges keep their values (and how they were written); the others go to lines.
    const double ax = corner.i == 1 ? ratio.x0() : ratio.x1();
    const double ay = corner.j == 1 ? ratio.y0() : ratio.y1();
    const double gx = static_cast<double>(pick.gx) / hDiv;
    const double gy = static_cast<double>(pick.gy) / vDiv;
    const double x0 = x.dir > 0 ? ax : gx;
    const double x1 = x.dir > 0 ? gx : ax;
    const double y0 = y.dir > 0 ? ay : gy;
    const double y1 = y.dir > 0 ? gy : ay;
    out.ratio = withEdges(ratio, x0, y0, x1, y1);
    out.corner = Corner{x.dir > 0 ? 1 : 0, y.dir > 0 ? 1 : 0};
    out.rect = rectOf(out.ratio);
    return out;
}

std::optional<WindowRatio> stepKeepingAspect(const WindowRatio &window, int step, double aspect,
                                             const CanvasSize &ref, int hDiv, int vDiv)
{
    if (step == 0 || !(aspect > 0) || !std::isfinite(aspect) || hDiv <= 0 || vDiv <= 0)
        return std::nullopt;
    const Axis x{0, 1, hDiv, static_cast<double>(ref.width) / hDiv};
    const Axis y{0, 1, vDiv, static_cast<double>(ref.height) / vDiv};
    Axis ax = x;
    Axis ay = y;
    ax.anchor = x.cellsOf(window.x0());
    ay.anchor = y.cellsOf(window.y0());
    const double nowX = ax.cellsOf(window.x1()) - ax.anchor;
    const double nowY = ay.cellsOf(window.y1()) - ay.anchor;
    if (!std::isfinite(nowX) || !std::isfinite(nowY))
        return std::nullopt;
    auto xs = ax.lines();
    const auto ys = ay.lines();
    // Sizes that way, nearest first; both edges move the same way.
    std::erase_if(xs, [&](int g) { return step > 0 ? ax.size(g) <= nowX + ON_LINE : ax.size(g) >= nowX - ON_LINE; });
    if (step < 0)
        std::reverse(xs.begin(), xs.end());
    std::optional<std::pair<int, int>> first;
    for (int gx : xs) {
        Pick best;
        for (int gy : ys) {
            const double sy = ay.size(gy);
            if (step > 0 ? sy <= nowY + ON_LINE : sy >= nowY - ON_LINE)
                continue;
            best.offer(gx, gy, aspectError(ax.size(gx) * ax.cell, sy * ay.cell, aspect), 0);
        }
        if (!best.found)
            continue;
        if (!first)
            first = std::pair{best.gx, best.gy};
        if (best.error <= std::log1p(ASPECT_TOLERANCE)) {
            first = std::pair{best.gx, best.gy};
            break;
        }
    }
    if (!first)
        return std::nullopt;
    return withEdges(window, window.x0(), window.y0(), static_cast<double>(first->first) / hDiv,
                     static_cast<double>(first->second) / vDiv);
}

WindowRatio fitToAspect(const WindowRatio &window, const CanvasSize &ref, double aspect)
{
    const double W = static_cast<double>(ref.width);
    const double H = static_cast<double>(ref.height);
    // The whole pixels inside the window; an edge already on a pixel stays there.
    const double l = std::ceil(window.x0() * W - ON_LINE);
    const double t = std::ceil(window.y0() * H - ON_LINE);
    const double r = std::floor(window.x1() * W + ON_LINE);
    const double b = std::floor(window.y1() * H + ON_LINE);
    const double w = r - l;
    const double h = b - t;
    if (!(w >= 1) || !(h >= 1) || !(aspect > 0) || !std::isfinite(aspect) || !std::isfinite(w + h))
        return window;
    double fw = w;
    double fh = h;
    if (w > h * aspect)
        fw = std::max(1.0, std::min(w, std::round(h * aspect)));
    else
        fh = std::max(1.0, std::min(h, std::round(w / aspect)));
    const double left = l + std::floor((w - fw) / 2);
    const double top = t + std::floor((h - fh) / 2);
    return withEdges(window, left / W, top / H, (left + fw) / W, (top + fh) / H);
}

} // namespace kiv::core
