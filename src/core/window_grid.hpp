// The grid generator: rows x columns windows with an outer margin and an inner gap, every edge on
// a whole output pixel, listed row by row from the top left.
#pragma once

#include "core/custom_layout.hpp"

#include <optional>
#include <vector>

namespace kiv::core {

struct GridRequest {
    int rows = 1;
    int columns = 1;
    long long margin = 0; // output pixels between the monitor's edges and the outer windows
    long long gap = 0;    // output pixels between neighbouring windows
    long long width = 1920;
    long long height = 1080;
};

enum class GridRefusal {
    None,
    NoWindows,      // fewer than one row or column
    TooManyWindows, // more than a layout can hold
    Negative,       // a negative margin or gap
    NoSize,         // the monitor has no size
    TooWide,        // the margins and gaps leave less than a pixel per column
    TooTall,        // ... per row
};

// The sizes of `parts` cells that share `length` pixels after the margins and gaps. When the pixels
// do not divide evenly the first cells (left, top) get one pixel more each, so sizes differ by at
// most one pixel. Empty when a cell would be smaller than one pixel.
std::vector<long long> gridCellSizes(long long length, int parts, long long margin, long long gap);

struct GridOutcome {
    std::vector<WindowRatio> windows; // empty when refused
    GridRefusal refusal = GridRefusal::None;
};

GridOutcome makeGrid(const GridRequest &request);

// The reason as an English sentence (the editor translates it, the command line prints it).
const char *gridRefusalText(GridRefusal refusal);

} // namespace kiv::core
