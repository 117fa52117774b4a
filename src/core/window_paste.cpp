// Placement of pasted windows.
#include "core/window_paste.hpp"

#include "core/window_arrange.hpp"

#include <algorithm>

namespace kiv::core {

namespace {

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
    GridShape grid;
    grid.hDiv = hDiv;
    grid.vDiv = vDiv;
    return pastedGroupPlacement(copied, grid);
}

void clearTakenLabels(std::vector<WindowRatio> &pasted, const std::vector<WindowRatio> &present)
{
    for (WindowRatio &w : pasted)
        if (!w.label.empty()
            && std::any_of(present.begin(), present.end(), [&](const WindowRatio &p) { return p.label == w.label; }))
            w.label.clear();
}

} // namespace kiv::core
