// Geometry of the custom layout editor.
#include "core/editor_geometry.hpp"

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

// One axis of a corner drag: `lo` and `hi` are the indices of the low and high edge in Edges,
// `side` the grabbed side (0 low, 1 high), `g` the nearest grid line and `div` the divisions.
void dragEdge(Edges &e, int lo, int hi, int &side, double g, double div)
{
    const double minSize = MIN_GRID_CELLS / div;
    if (side == 0 && g / div != e.v[lo]) {
        const double p = _round_(1.0 / div * g, 3);
        if (std::fabs(e.v[hi] - p) >= minSize) {
            if (p > e.v[hi]) { // past the opposite edge: the grabbed side becomes the high one
                e.copy(lo, hi);
                e.set(hi, p);
                side = 1;
            } else {
                e.set(lo, p);
            }
        }
    }
    if (side == 1 && g / div != e.v[hi]) {
        const double p = _round_(1.0 / div * g, 3);
        if (std::fabs(p - e.v[lo]) >= minSize) {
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

// Whole number text of a double that holds one, or empty when it cannot be shown.
std::optional<std::string> wholeText(double v)
{
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18)
        return std::nullopt;
    return std::to_string(static_cast<long long>(v));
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

ConvertedCoords _convert_coords_(const OutFrame &frame, const CanvasSize &ref, double px, double py)
{
    const double w = static_cast<double>(frame.w());
    const double h = static_cast<double>(frame.h());
    const double W = static_cast<double>(ref.width);
    const double H = static_cast<double>(ref.height);
    ConvertedCoords c;
    c.rx = _round_(W * (px - static_cast<double>(frame.sx)) / w);
    c.ry = _round_(H * (py - static_cast<double>(frame.sy)) / h);
    c.cx = _round_(w * c.rx / W) + static_cast<double>(frame.sx);
    c.cy = _round_(h * c.ry / H) + static_cast<double>(frame.sy);
    return c;
}

CanvasPoint moveDragPoint(const OutFrame &frame, const CanvasSize &ref, double px, double py)
{
    const CanvasPoint raw = clampToFrame(frame, px, py);
    const ConvertedCoords c = _convert_coords_(frame, ref, raw.x, raw.y);
    // The last pixel of the frame can snap one pixel past it.
    return clampToFrame(frame, c.cx, c.cy);
}

CanvasPoint cornerDragPoint(const OutFrame &frame, const CanvasSize &ref, double px, double py)
{
    const CanvasPoint raw = clampToFrame(frame, px, py);
    const ConvertedCoords c = _convert_coords_(frame, ref, raw.x, raw.y);
    return {c.cx, c.cy};
}

CanvasRect ratioToCanvasRect(const OutFrame &frame, const WindowRatio &r)
{
    const double sx = static_cast<double>(frame.sx);
    const double sy = static_cast<double>(frame.sy);
    const double w = static_cast<double>(frame.w());
    const double h = static_cast<double>(frame.h());
    return {_round_(sx + w * r.x0()), _round_(sy + h * r.y0()), _round_(sx + w * r.x1()),
            _round_(sy + h * r.y1())};
}

GridPlacement _coords_grid_window_(const OutFrame &frame, double mp_x, double mp_y,
                                   const std::optional<WindowRatio> &window_coords_ratio,
                                   const GridShape &grid, int fix_grid_w, int fix_grid_h)
{
    const double G = grid.hDiv;
    const double V = grid.vDiv;
    const double sx = static_cast<double>(frame.sx);
    const double sy = static_cast<double>(frame.sy);
    const double ex = static_cast<double>(frame.ex);
    const double ey = static_cast<double>(frame.ey);
    const double w = static_cast<double>(frame.w());
    const double h = static_cast<double>(frame.h());

    // Pointer cell.
    const double gx = static_cast<double>(truncate((mp_x - sx) / w * G));
    const double gy = static_cast<double>(truncate((mp_y - sy) / h * V));

    // Size in cells (an existing window may cover fractional cells) and drawn height.
    double pw = fix_grid_w;
    double ph = fix_grid_h;
    double dh = (w / G * pw) * (static_cast<double>(grid.presetHeight) / grid.presetWidth);
    if (window_coords_ratio) {
        const WindowRatio &r = *window_coords_ratio;
        pw = (r.x1() - r.x0()) * G;
        ph = (r.y1() - r.y0()) * V;
        dh = (r.y1() - r.y0()) * h;
    }

    CanvasRect drawn;
    double s = 0.0;
    double e = 0.0;
    if (gx < pw / 2) { // against the left edge
        drawn.sx = sx;
        drawn.ex = sx + halfEven(w / G * pw);
        s = 0;
        e = pw;
    } else if (gx >= G - pw / 2) { // against the right edge
        drawn.sx = ex - halfEven(w / G * pw);
        drawn.ex = ex;
        s = G - pw;
        e = G;
    } else {
        drawn.sx = sx + halfEven(gx - pw / 2) * (w / G);
        drawn.ex = sx + halfEven(gx + pw / 2) * (w / G);
        s = gx - halfEven(pw / 2);
        e = gx + halfEven(pw / 2);
    }
    const double x0 = s / G;
    const double x1 = e / G;

    if (gy < std::ceil(ph / 2)) { // against the top
        drawn.sy = sy;
        drawn.ey = sy + halfEven(dh);
        s = 0;
        e = ph;
    } else if (gy >= V - ph / 2) { // against the bottom
        drawn.sy = ey - halfEven(dh);
        drawn.ey = ey;
        s = V - ph;
        e = V;
    } else {
        const double c = sy + halfEven(gy * (h / V));
        drawn.sy = c - halfEven(dh / 2);
        drawn.ey = c + halfEven(dh / 2);
        if (drawn.sy < sy) {
            const double down = sy - drawn.sy;
            drawn.sy += down;
            drawn.ey += down;
        }
        const double d = drawn.ey - drawn.sy;
        s = gy - d / h / 2 * V;
        e = gy + d / h / 2 * V;
    }
    // Centred on grid row line gy, then pushed inside.
    double y0 = gy / V - (e - s) / V / 2;
    double y1 = gy / V + (e - s) / V / 2;
    if (y0 < 0) {
        y1 = y1 - y0;
        y0 = 0;
    } else if (y1 > 1) {
        const double up = y1 - 1;
        y0 -= up;
        y1 -= up;
    }

    if (!window_coords_ratio)
        return {WindowRatio::list(x0, y0, x1, y1), drawn};
    const WindowRatio &r = *window_coords_ratio;
    // A moved window keeps its width and height exactly.
    return {WindowRatio::tuple(x0, y0, x0 + (r.x1() - r.x0()), y0 + (r.y1() - r.y0())), drawn};
}

CornerResize _drag_move_corner_(const OutFrame &frame, double mx, double my, const WindowRatio &ratio,
                                Corner corner, int hDiv, int vDiv)
{
    const double G = hDiv;
    const double V = vDiv;
    const double sx = static_cast<double>(frame.sx);
    const double sy = static_cast<double>(frame.sy);
    const double w = static_cast<double>(frame.w());
    const double h = static_cast<double>(frame.h());
    // Nearest grid lines.
    const double gx = halfEven((mx - sx) * (G / w));
    const double gy = halfEven((my - sy) * (V / h));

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

std::optional<SizeText> _add_size_text_(const WindowRatio &ratio, const CanvasRect &rect, int line,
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
    const auto width = wholeText(halfEven(static_cast<double>(ref.width) * (ratio.x1() - ratio.x0())));
    const auto height = wholeText(halfEven(static_cast<double>(ref.height) * (ratio.y1() - ratio.y0())));
    if (!width || !height)
        return std::nullopt;
    SizeText t;
    t.text = "[" + *width + "x" + *height + "]";
    t.x = rect.sx + 30 + 2 * k;
    t.y = rect.sy + 15 + 20.0 * (line - 1);
    return t;
}

} // namespace kiv::core
