// How the layout editor shows the monitor: grid and guide lines, and the shape of a new window.
// These are view settings, not part of a layout, and no edit records them.
#pragma once

#include "core/custom_layout.hpp"
#include "core/editor_geometry.hpp"

#include <utility>

namespace kiv::core {

// Most windows a user can start with New; a stored layout with more still opens and edits.
constexpr int LIMIT_WINDOW_NUM = 32;
constexpr int GUIDE_DIV_MIN = 1;
constexpr int GUIDE_DIV_MAX = 10;

struct EditorViewOptions {
    int gridColumns = 40;
    int gridRows = 40;
    int guideColumns = 3;
    int guideRows = 3;
    bool showGrid = true;
    bool showGuides = false;
    std::pair<int, int> newWindowSize{1920, 1080};

    // Guide divisions are clamped into 1..10, as the combo boxes offer them.
    void setGuideDivisions(int columns, int rows);
    GridShape gridShape(const CanvasSize &reference) const;

    friend bool operator==(const EditorViewOptions &, const EditorViewOptions &) = default;
};

} // namespace kiv::core
