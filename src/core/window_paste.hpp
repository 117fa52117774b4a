// Where pasted windows go: a window reaching outside the monitor is first moved inside; then the
// group goes one grid cell right where it all still fits there, and one cell down likewise
// (pastedGroupPlacement). Edges on grid lines stay exactly on grid lines.
#pragma once

#include "core/custom_layout.hpp"

#include <vector>

namespace kiv::core {

std::vector<WindowRatio> pastedWindows(std::vector<WindowRatio> copied, int hDiv, int vDiv);

// Pasted windows keep their labels (copied from another layout, "Stage cam" is still the stage
// camera), except a label a window of `present` already has: two windows of one layout with one
// label would say nothing, so the pasted one starts without.
void clearTakenLabels(std::vector<WindowRatio> &pasted, const std::vector<WindowRatio> &present);

} // namespace kiv::core
