// Placement of pasted windows.
#include "core/window_paste.hpp"

#include "core/editor_geometry.hpp"

#include <algorithm>

namespace kiv::core {

namespace {

// `value` one cell further on: exactly the next line when it is on one.
double nextLine(double value, int div)
{
    if (const auto cells = wholeCells(value, div))
        return static_cast<double>(*cells + 1) / div;
    return value + 1.0 / div;
}

// Keeps the span's size and moves it inside [0, 1]; a span larger than the monitor becomes it.
void moveInside(double &lo, double &hi)
{
    if (hi - lo >= 1.0) {
        lo = 0.0;
        hi = 1.0;
    } else if (hi > 1.0) {
        lo -= hi - 1.0;
        hi = 1.0;
    } else if (lo < 0.0) {
        hi -= lo;
        lo = 0.0;
    }
    lo = std::clamp(lo, 0.0, 1.0);
    hi = std::clamp(hi, lo, 1.0);
}

} // namespace

std::vector<WindowRatio> pastedWindows(std::vector<WindowRatio> copied, int hDiv, int vDiv)
{
    for (WindowRatio &w : copied) {
        moveInside(w.v[0], w.v[2]);
        moveInside(w.v[1], w.v[3]);
    }
    const bool fits = std::all_of(copied.begin(), copied.end(), [&](const WindowRatio &w) {
        return nextLine(w.x1(), hDiv) <= 1.0 && nextLine(w.y1(), vDiv) <= 1.0;
    });
    if (fits)
        for (WindowRatio &w : copied) {
            w.v = {nextLine(w.x0(), hDiv), nextLine(w.y0(), vDiv), nextLine(w.x1(), hDiv), nextLine(w.y1(), vDiv)};
            w.wholeMask = 0;
        }
    return copied;
}

} // namespace kiv::core
