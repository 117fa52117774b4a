// Keyboard steps of a window on the grid.
#include "core/window_key_steps.hpp"

#include "core/editor_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kiv::core {

namespace {

// How far off a grid line an edge may be and still count as on it.
constexpr double ON_LINE = 1e-9;

struct Span {
    double lo;
    double hi;
    // A span from a foreign file may be turned round or reach outside the monitor: keys leave it.
    bool usable() const { return 0.0 <= lo && lo <= hi && hi <= 1.0; }
};

// One axis of a move by `step` cells (-1 or 1); none when the span is already at that edge.
std::optional<Span> moveSpan(Span s, int step, int div)
{
    if (!s.usable())
        return std::nullopt;
    const double d = div;
    const auto lo = wholeCells(s.lo, d);
    const auto hi = wholeCells(s.hi, d);
    if (lo && hi) {
        // Whole cells: both edges go to the next lines, or as far as the edge allows.
        const long long shift = std::clamp<long long>(step, -*lo, div - *hi);
        if (shift == 0)
            return std::nullopt;
        return Span{static_cast<double>(*lo + shift) / d, static_cast<double>(*hi + shift) / d};
    }
    double shift = step / d;
    if (s.hi + shift > 1.0)
        shift = 1.0 - s.hi;
    if (s.lo + shift < 0.0)
        shift = -s.lo;
    if (shift == 0.0 || (step > 0) != (shift > 0.0))
        return std::nullopt;
    // The edge that reaches the monitor's edge is put exactly on it.
    const double newLo = shift == -s.lo ? 0.0 : s.lo + shift;
    const double newHi = shift == 1.0 - s.hi ? 1.0 : s.hi + shift;
    return Span{std::clamp(newLo, 0.0, 1.0), std::clamp(newHi, 0.0, 1.0)};
}

// One axis of an edge step: the high edge to the next grid line out (+1) or in (-1).
std::optional<Span> resizeSpan(Span s, int step, int div)
{
    if (!s.usable())
        return std::nullopt;
    const double d = div;
    const double at = s.hi * d;
    const long long line = step > 0 ? static_cast<long long>(std::floor(at + ON_LINE)) + 1
                                    : static_cast<long long>(std::ceil(at - ON_LINE)) - 1;
    if (line > div || line < 0)
        return std::nullopt;
    // The four-cell minimum, counted in whole cells where the low edge is on a line.
    const auto lo = wholeCells(s.lo, d);
    const bool tooSmall = lo ? line - *lo < MIN_GRID_CELLS : line - s.lo * d < MIN_GRID_CELLS - ON_LINE;
    if (step < 0 && tooSmall)
        return std::nullopt;
    return Span{s.lo, static_cast<double>(line) / d};
}

WindowRatio asTuple(const WindowRatio &from, Span x, Span y)
{
    WindowRatio out = WindowRatio::tuple(x.lo, y.lo, x.hi, y.hi);
    // A value that stays keeps the way it was written.
    for (int i = 0; i < 4; ++i)
        if (out.v[i] == from.v[i])
            out.wholeMask |= from.wholeMask & (1u << i);
    return out;
}

// Applies `step` to the x span (dx) and the y span (dy) where asked; none when neither changed.
template <typename Step>
std::optional<WindowRatio> stepSpans(const WindowRatio &window, int dx, int dy, int hDiv, int vDiv, Step step)
{
    Span x{window.x0(), window.x1()};
    Span y{window.y0(), window.y1()};
    bool changed = false;
    for (auto [span, d, div] : {std::tuple{&x, dx, hDiv}, std::tuple{&y, dy, vDiv}}) {
        if (d == 0)
            continue;
        if (const auto s = step(*span, d, div)) {
            *span = *s;
            changed = true;
        }
    }
    if (!changed)
        return std::nullopt;
    return asTuple(window, x, y);
}

} // namespace

std::optional<WindowRatio> moveWindowByCells(const WindowRatio &window, int dx, int dy, int hDiv, int vDiv)
{
    return stepSpans(window, dx, dy, hDiv, vDiv, moveSpan);
}

std::optional<WindowRatio> resizeWindowByCells(const WindowRatio &window, int dRight, int dBottom, int hDiv,
                                               int vDiv)
{
    return stepSpans(window, dRight, dBottom, hDiv, vDiv, resizeSpan);
}

} // namespace kiv::core
