// One keyboard step of a window on the editor's grid: a move by one cell, or the right or bottom
// edge grown or shrunk by one cell. Fractions stay exact: an edge on a grid line lands on the
// next line (k / div), and nothing leaves [0, 1].
#pragma once

#include "core/custom_layout.hpp"

#include <optional>

namespace kiv::core {

// Moves `window` dx columns and dy rows (each -1, 0 or 1) of a grid of hDiv x vDiv cells, keeping
// its size exactly; it stops at the monitor's edge. None when it cannot move that way at all.
// The result is a tuple, as a drag's.
std::optional<WindowRatio> moveWindowByCells(const WindowRatio &window, int dx, int dy, int hDiv, int vDiv);

// Moves the right edge (dRight) and the bottom edge (dBottom) one grid line out (+1) or in (-1):
// an edge between lines goes to the next line that way. The window keeps at least four whole
// cells each way and stays inside the monitor. None when the edge cannot go that way.
std::optional<WindowRatio> resizeWindowByCells(const WindowRatio &window, int dRight, int dBottom, int hDiv,
                                               int vDiv);

} // namespace kiv::core
