// Where pasted windows go: a window reaching outside the monitor is first moved inside; then the
// group goes one grid cell right where it all still fits there, and one cell down likewise
// (pastedGroupPlacement). Edges on grid lines stay exactly on grid lines.
#pragma once

#include "core/custom_layout.hpp"

#include <vector>

namespace kiv::core {

std::vector<WindowRatio> pastedWindows(std::vector<WindowRatio> copied, int hDiv, int vDiv);

} // namespace kiv::core
