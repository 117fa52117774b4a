// Where pasted windows go: one grid cell right and down of the copied ones where the whole group
// still fits on the monitor, else at the same place; a window reaching outside the monitor is moved
// inside. Edges on grid lines stay exactly on grid lines.
#pragma once

#include "core/custom_layout.hpp"

#include <vector>

namespace kiv::core {

std::vector<WindowRatio> pastedWindows(std::vector<WindowRatio> copied, int hDiv, int vDiv);

} // namespace kiv::core
