// Geometry of the custom layout editor.
#include "core/editor_geometry.hpp"

#include "core/layer_row_text.hpp"
#include "core/rounding.hpp"

#include <algorithm>
#include <cmath>

namespace kiv::core {

namespace {

double halfEven(double v) { return roundHalfEven(v, 0); }

// Bit of value `index` in WindowRatio::wholeMask.
constexpr std::uint8_t bit(int index) { return static_cast<std::uint8_t>(1u << index); }

// The four values of a rectangle being edited edge by edge, each remembering whether it was read
// as a whole number: a value that moves to another edge keeps that, a newly computed one does not.
struct Edges {
    double v[4];
    bool whole[4];

    explicit Edges(const WindowRatio &r)
    {
        for (int k = 0; k < 4; ++k) {
            v[k] = r.v[static_cast<std::size_t>(k)];
            whole[k] = (r.wholeMask & bit(k)) != 0;
        }
    }
    void set(int k, double value)
    {
        v[k] = value;
        whole[k] = false;
    }
    void copy(int to, int from)
    {
        v[to] = v[from];
        whole[to] = whole[from];
    }
    WindowRatio tuple() const
    {
        WindowRatio r = WindowRatio::tuple(v[0], v[1], v[2], v[3]);
        for (int k = 0; k < 4; ++k)
            if (whole[k])
                r.wholeMask = static_cast<std::uint8_t>(r.wholeMask | bit(k));
        return r;
    }
};

// Whole cells between grid line g and the edge at `edge`; an edge off the grid counts in fractions.
double cellsApart(double g, double edge, double div)
{
    const auto whole = wholeCells(edge, div);
    return std::fabs(g - (whole ? static_cast<double>(*whole) : edge * div));
}

// One axis of a corner drag: `lo` and `hi` are the indices of the low and high edge in Edges,
// `side` the grabbed side (0 low, 1 high), `g` the nearest grid line and `div` the divisions.
void dragEdge(Edges &e, int lo, int hi, int &side, double g, double div)
{
    const double p = g / div;
    if (side == 0 && p != e.v[lo]) {
        if (cellsApart(g, e.v[hi], div) >= MIN_GRID_CELLS) {
            if (p > e.v[hi]) { // past the opposite edge: the grabbed side becomes the high one
                e.copy(lo, hi);
                e.set(hi, p);
                side = 1;
            } else {
                e.set(lo, p);
            }
        }
    }
    if (side == 1 && p != e.v[hi]) {
        if (cellsApart(g, e.v[lo], div) >= MIN_GRID_CELLS) {
            if (p < e.v[lo]) {
                e.copy(hi, lo);
                e.set(lo, p);
                side = 0;
            } else {
                e.set(hi, p);
            }
        }
    }
}

// Outward snap of one axis to `div` equal divisions.
void snapAxis(Edges &e, int lo, int hi, int div)
{
    if (div < 1)
        return;
    const double d = div;
    for (int k = 0; k < div; ++k) {
        if (k / d < e.v[lo] && e.v[lo] < (k + 1) / d) {
            e.set(lo, k / d);
            break;
        }
    }
    for (int k = 0; k < div; ++k) {
        if (k / d < e.v[hi] && e.v[hi] < (k + 1) / d) {
            e.set(hi, (k + 1) / d);
            break;
        }
    }
}

} // namespace

OutFrame fitMonitorFrame(long long cw, long long ch, long long refW, long long refH)
{
    const double dw = std::max<double>(static_cast<double>(cw - 2 * FRAME_MARGIN_SIDE), 1.0);
    const double dh =
        std::max<double>(static_cast<double>(ch - FRAME_MARGIN_TOP - FRAME_MARGIN_BOTTOM), 1.0);
    const double aspect =
        refW > 0 && refH > 0 ? static_cast<double>(refW) / static_cast<double>(refH) : 1.0;
    long long sw = 0;
    long long sh = 0;
    if (dw / dh > aspect) {
        sw = truncate(dh * aspect);
        sh = truncate(dh);
    } else if (dw / dh < aspect) {
        sw = truncate(dw);
        sh = truncate(dw / aspect);
    } else {
        sw = truncate(dw);
        sh = truncate(dh);
    }
    sw = std::max(sw, 1LL);
    sh = std::max(sh, 1LL);
    const double half = static_cast<double>(cw) / 2.0;
    OutFrame f;
    f.sx = truncate(half - static_cast<double>(sw) / 2.0);
    f.ex = truncate(half + static_cast<double>(sw) / 2.0 - 1.0);
    f.sy = FRAME_MARGIN_TOP;
    f.ey = f.sy + sh - 1;
    return f;
}

bool insideFrame(const OutFrame &frame, double px, double py, double margin)
{
    return px >= static_cast<double>(frame.sx) - margin && px <= static_cast<double>(frame.ex) + margin
        && py >= static_cast<double>(frame.sy) - margin && py <= static_cast<double>(frame.ey) + margin;
}

CanvasPoint clampToFrame(const OutFrame &frame, double px, double py)
{
    return {std::clamp(px, static_cast<double>(frame.sx), static_cast<double>(frame.ex)),
            std::clamp(py, static_cast<double>(frame.sy), static_cast<double>(frame.ey))};
}

ConvertedCoords snapToMonitorPixel(const OutFrame &frame, const CanvasSize &ref, double px, double py)
{
    const double w = static_cast<double>(frame.w());
    const double h = static_cast<double>(frame.h());
    const double W = static_cast<double>(ref.width);
    const double H = static_cast<double>(ref.height);
    ConvertedCoords c;
    c.rx = roundDecimal(W * (px - static_cast<double>(frame.sx)) / w);
    c.ry = roundDecimal(H * (py - static_cast<double>(frame.sy)) / h);
    c.cx = roundDecimal(w * c.rx / W) + static_cast<double>(frame.sx);
    c.cy = roundDecimal(h * c.ry / H) + static_cast<double>(frame.sy);
    return c;
}

CanvasPoint moveDragPoint(const OutFrame &frame, const CanvasSize &ref, double px, double py)
{
    const CanvasPoint raw = clampToFrame(frame, px, py);
    const ConvertedCoords c = snapToMonitorPixel(frame, ref, raw.x, raw.y);
    // The last pixel of the frame can snap one pixel past it.
    return clampToFrame(frame, c.cx, c.cy);
}

CanvasPoint cornerDragPoint(const OutFrame &frame, const CanvasSize &ref, double px, double py)
{
    const CanvasPoint raw = clampToFrame(frame, px, py);
    const ConvertedCoords c = snapToMonitorPixel(frame, ref, raw.x, raw.y);
    return {c.cx, c.cy};
}

CanvasRect ratioToCanvasRect(const OutFrame &frame, const WindowRatio &r)
{
    const double sx = static_cast<double>(frame.sx);
    const double sy = static_cast<double>(frame.sy);
    const double w = static_cast<double>(frame.w());
    const double h = static_cast<double>(frame.h());
    return {roundDecimal(sx + w * r.x0()), roundDecimal(sy + h * r.y0()), roundDecimal(sx + w * r.x1()),
            roundDecimal(sy + h * r.y1())};
}

std::optional<long long> wholeCells(double fraction, double div)
{
    const double cells = fraction * div;
    if (!std::isfinite(cells) || std::fabs(cells) > 1e9)
        return std::nullopt;
    const double nearest = std::round(cells);
    if (std::fabs(cells - nearest) > 1e-9)
        return std::nullopt;
    return static_cast<long long>(nearest);
}

double newWindowHeight(const GridShape &grid, int cells)
{
    // One division of exact products, so that a 16:9 monitor gives exactly 10 / 40.
    const long double num = static_cast<long double>(cells) * grid.refWidth * grid.presetHeight;
    const long double den = static_cast<long double>(grid.hDiv) * grid.refHeight * grid.presetWidth;
    if (!(den > 0) || !(num > 0))
        return 1.0;
    return std::min(1.0, static_cast<double>(num / den));
}

namespace {

double clampUnit(double v) { return std::isnan(v) ? v : std::clamp(v, 0.0, 1.0); }

// One axis of a placed window of `size` (a fraction) around grid line `g` of `div`.
std::pair<double, double> placeAxis(double g, double lo, double hi, double size, double div)
{
    const auto loCells = wholeCells(lo, div);
    const auto hiCells = wholeCells(hi, div);
    if (loCells && hiCells && *hiCells > *loCells && *hiCells - *loCells <= static_cast<long long>(div)) {
        // On the grid: count in whole cells, so both edges stay exactly on grid lines.
        const long long n = *hiCells - *loCells;
        const long long first = std::clamp(static_cast<long long>(g) - n / 2, 0LL, static_cast<long long>(div) - n);
        return {static_cast<double>(first) / div, static_cast<double>(first + n) / div};
    }
    double a = g / div - size / 2;
    double b = a + size;
    if (a < 0) {
        a = 0;
        b = size;
    } else if (b > 1) {
        b = 1;
        a = 1 - size;
    }
    return {clampUnit(a), clampUnit(b)};
}

} // namespace

GridPlacement placeOnGrid(const OutFrame &frame, double mouseX, double mouseY,
                                   const std::optional<WindowRatio> &windowCoordsRatio, const GridShape &grid,
                                   int fixGridWidth)
{
    const double G = grid.hDiv;
    const double V = grid.vDiv;
    const double w = static_cast<double>(frame.w());
    const double h = static_cast<double>(frame.h());
    // The pointer's cell; the window is centred on its top-left grid lines.
    const double gx = std::clamp(static_cast<double>(truncate((mouseX - static_cast<double>(frame.sx)) / w * G)), 0.0, G);
    const double gy = std::clamp(static_cast<double>(truncate((mouseY - static_cast<double>(frame.sy)) / h * V)), 0.0, V);

    WindowRatio ratio;
    if (!windowCoordsRatio) {
        const double width = fixGridWidth / G;
        const double height = newWindowHeight(grid, fixGridWidth);
        const auto [x0, x1] = placeAxis(gx, 0.0, width, width, G);
        const auto [y0, y1] = placeAxis(gy, 0.0, height, height, V);
        ratio = WindowRatio::list(x0, y0, x1, y1);
    } else {
        const WindowRatio &r = *windowCoordsRatio;
        const auto [x0, x1] = placeAxis(gx, r.x0(), r.x1(), r.x1() - r.x0(), G);
        const auto [y0, y1] = placeAxis(gy, r.y0(), r.y1(), r.y1() - r.y0(), V);
        ratio = WindowRatio::tuple(x0, y0, x1, y1);
    }
    return {ratio, ratioToCanvasRect(frame, ratio)};
}

CornerResize dragCorner(const OutFrame &frame, double mx, double my, const WindowRatio &ratio,
                                Corner corner, int hDiv, int vDiv)
{
    const double G = hDiv;
    const double V = vDiv;
    const double sx = static_cast<double>(frame.sx);
    const double sy = static_cast<double>(frame.sy);
    const double w = static_cast<double>(frame.w());
    const double h = static_cast<double>(frame.h());
    // Nearest grid lines, inside the monitor.
    const double gx = std::clamp(halfEven((mx - sx) * (G / w)), 0.0, G);
    const double gy = std::clamp(halfEven((my - sy) * (V / h)), 0.0, V);

    Edges e(ratio);
    CornerResize out;
    out.corner = corner;
    dragEdge(e, 0, 2, out.corner.i, gx, G);
    dragEdge(e, 1, 3, out.corner.j, gy, V);
    out.ratio = e.tuple();
    out.rect = {halfEven(w * out.ratio.x0() + sx), halfEven(h * out.ratio.y0() + sy),
                halfEven(w * out.ratio.x1() + sx), halfEven(h * out.ratio.y1() + sy)};
    return out;
}

WindowRatio guideSnap(const WindowRatio &ratio, int hDiv, int vDiv)
{
    Edges e(ratio);
    snapAxis(e, 0, 2, hDiv);
    snapAxis(e, 1, 3, vDiv);
    return e.tuple();
}

CanvasPoint cornerPoint(const CanvasRect &rect, Corner corner)
{
    return {corner.i == 0 ? rect.sx : rect.ex, corner.j == 0 ? rect.sy : rect.ey};
}

std::optional<SizeText> windowSizeText(const WindowRatio &ratio, const CanvasRect &rect, int line,
                                        const CanvasSize &ref)
{
    if (line < 1)
        return std::nullopt;
    const double spanX = rect.ex - rect.sx;
    const double spanY = rect.ey - rect.sy;
    if (!std::isfinite(spanX) || !std::isfinite(spanY) || !std::isfinite(rect.sx) || !std::isfinite(rect.sy))
        return std::nullopt;
    // The text moves right as the digits of the drawn size grow.
    const double dw = std::trunc(spanX);
    const double dh = std::trunc(spanY);
    double k = 2;
    if (dw > 0)
        k += std::trunc(std::log10(dw));
    if (dh > 0)
        k += std::trunc(std::log10(dh));
    // The same pixels as the window's layer row.
    const auto pixels = windowPixelExtent(ratio, ref);
    if (!pixels)
        return std::nullopt;
    SizeText t;
    t.text = "[" + std::to_string(pixels->width) + "x" + std::to_string(pixels->height) + "]";
    t.x = rect.sx + 30 + 2 * k;
    t.y = rect.sy + 15 + 20.0 * (line - 1);
    return t;
}

} // namespace kiv::core
