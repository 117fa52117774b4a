// A row of controls at written x positions, pushed right where a control needs more room than
// its slot (a label whose text is wider in the fonts at hand than in the fonts the row was drawn for).
#pragma once

#include <span>
#include <vector>

namespace kiv::core {

struct RowControl {
    int x = 0;      // the written position
    int width = 0;  // the room it needs, measured
};

// Each control's x: its written x, moved right by the sum of the overflows before it, where a
// control overflows by what it reaches past the next control's (already moved) position.
std::vector<int> placeRow(std::span<const RowControl> row);

// placeRow where the row ends within `available`; else the gaps between the controls shrink
// evenly (never below `minGap`) until it does, so a narrow window keeps every control in view.
// The first control keeps its place.
std::vector<int> fitRow(std::span<const RowControl> row, int available, int minGap);

} // namespace kiv::core
