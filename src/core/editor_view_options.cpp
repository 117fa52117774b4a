// The layout editor's view options.
#include "core/editor_view_options.hpp"

#include <algorithm>

namespace kiv::core {

// Clamps guide divisions, so 0 becomes 1 and 12 becomes 10, and joins the grid settings with the
// caller's reference size.
void EditorViewOptions::setGuideDivisions(int columns, int rows)
{
    guideColumns = std::clamp(columns, GUIDE_DIV_MIN, GUIDE_DIV_MAX);
    guideRows = std::clamp(rows, GUIDE_DIV_MIN, GUIDE_DIV_MAX);
}

GridShape EditorViewOptions::gridShape(const CanvasSize &reference) const
{
    // Filled by position, so the order must match GridShape's fields.
    return GridShape{gridColumns, gridRows, newWindowSize.first, newWindowSize.second, reference.width, reference.height};
}

} // namespace kiv::core
