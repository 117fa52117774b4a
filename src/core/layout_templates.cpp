// The template table.
#include "core/layout_templates.hpp"

#include "core/translatable.hpp"
#include "core/window_grid.hpp"
#include "core/window_merge.hpp"

namespace kiv::core {

namespace {

// Edge k of n equal parts. Every edge of the table comes from here, so two windows that meet
// at 2/3 hold the very same double.
double edge(int k, int n) { return double(k) / double(n); }

// The cell (col, row) of an n x m grid; spans of several cells from (col, row) to (col2, row2).
WindowRatio cells(int col, int row, int col2, int row2, int n, int m)
{
    return WindowRatio::list(edge(col, n), edge(row, m), edge(col2, n), edge(row2, m));
}

std::vector<WindowRatio> grid(int n, int m)
{
    std::vector<WindowRatio> windows;
    for (int row = 0; row < m; ++row)
        for (int col = 0; col < n; ++col)
            windows.push_back(cells(col, row, col + 1, row + 1, n, m));
    return windows;
}

// A main window of (n - 1) x (n - 1) cells at the top left, the column of cells on its right
// from the top, then the row of cells below it from the left.
std::vector<WindowRatio> mainAndAround(int n)
{
    std::vector<WindowRatio> windows{cells(0, 0, n - 1, n - 1, n, n)};
    for (int row = 0; row < n - 1; ++row)
        windows.push_back(cells(n - 1, row, n, row + 1, n, n));
    for (int col = 0; col < n; ++col)
        windows.push_back(cells(col, n - 1, col + 1, n, n, n));
    return windows;
}

// The generator's grid on a 1920 x 1080 monitor. Where its cells are whole pixels there, as for
// these, the fractions are the very doubles k / n gives, so the grid holds at every size.
std::vector<WindowRatio> generated(int rows, int columns)
{
    return makeGrid({rows, columns, 0, 0, 1920, 1080}).windows;
}

// A main window of the 2 x 2 middle cells of a 4 x 4 grid, first, then the twelve around it row
// by row.
std::vector<WindowRatio> mainInTheMiddle()
{
    const std::vector<WindowRatio> grid = generated(4, 4);
    const MergeOutcome merged = mergeWindows(grid, {5, 6, 9, 10});
    std::vector<WindowRatio> windows{merged.windows[5]};
    for (std::size_t k = 0; k < merged.windows.size(); ++k)
        if (k != 5)
            windows.push_back(merged.windows[k]);
    return windows;
}

std::vector<LayoutTemplate> build()
{
    std::vector<LayoutTemplate> table;
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "Full screen"), grid(1, 1), true});
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "2 side by side"), grid(2, 1), true});
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "2 x 2"), grid(2, 2), true});
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "3 x 3"), grid(3, 3), true});
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "4 x 4"), grid(4, 4), true});
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "1 + 5"), mainAndAround(3), true});
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "1 + 7"), mainAndAround(4), true});
    // Two thirds of the width for the main window, three equal windows down the right third.
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "1 + 3 on the right"),
                     {cells(0, 0, 2, 3, 3, 3), cells(2, 0, 3, 1, 3, 3), cells(2, 1, 3, 2, 3, 3), cells(2, 2, 3, 3, 3, 3)},
                     true});
    // The small window is the top layer: it lies over the full-screen one.
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "Picture in picture"), {cells(1, 1, 2, 2, 2, 2), grid(1, 1).front()}, false});
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "3 columns"), grid(3, 1), true});
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "5 x 5"), generated(5, 5), true});
    // Eight columns by four rows, as a monitor's width by its height: 32 windows, the most a layout holds.
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "8 x 4"), generated(4, 8), true});
    table.push_back({KIV_TRANSLATE_NOOP("kiv::core::LayoutTemplates", "1 + 12"), mainInTheMiddle(), true});
    return table;
}

} // namespace

const std::vector<LayoutTemplate> &layoutTemplates()
{
    static const std::vector<LayoutTemplate> table = build();
    return table;
}

} // namespace kiv::core
