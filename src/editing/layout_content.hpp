// What an edit of one layout can change: its reference size and its windows.
#pragma once

#include "core/custom_layout.hpp"
#include "core/window_arrange.hpp"

namespace kiv::editing {

struct LayoutContent {
    core::CanvasSize referenceSize{1920, 1080, core::SeqForm::Tuple};
    core::WindowList windows; // index 0 is the top layer

    friend bool operator==(const LayoutContent &, const LayoutContent &) = default;
};

// The same picture: the same size, the same rectangles and the same labels. How a value is written
// in the file (list or tuple, whole or not) does not count, so an edit that only rewrites those
// changes nothing.
bool looksSame(const LayoutContent &a, const LayoutContent &b);

// Which parts of a layout differ between two contents, so that a view redraws only those.
struct LayoutChange {
    bool referenceSize = false;
    bool windowCount = false;
    std::vector<int> windows; // indices whose rectangle or label changed (when the count is the same)

    bool touchesEverything() const { return referenceSize || windowCount; }
};
LayoutChange changeBetween(const LayoutContent &before, const LayoutContent &after);

} // namespace kiv::editing
