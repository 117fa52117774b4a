// Resizing a window while it keeps a given shape: the corner drag with Shift, the keyboard step
// with Ctrl+Shift and "fit to aspect". The shape is width / height in the monitor's pixels.
#pragma once

#include "core/custom_layout.hpp"
#include "core/editor_geometry.hpp"

#include <optional>

namespace kiv::core {

// Drags corner `corner` of `ratio` towards the snapped point (mx, my) while the opposite corner
// stays: the grabbed edges go to the grid point whose rectangle is closest to `aspect`, among the
// points about as far from the anchor as the pointer (the larger of its two distances, as
// drawing tools do). Each way the window keeps four whole cells and stays on the monitor; the
// pointer four cells or more past the anchor turns it into the opposite corner.
CornerResize dragCornerKeepingAspect(const OutFrame &frame, double mx, double my, const WindowRatio &ratio,
                                     Corner corner, double aspect, const CanvasSize &ref, int hDiv = 40,
                                     int vDiv = 40);

// One keyboard step (+1 grow, -1 shrink) of the right and bottom edges onto grid lines: the
// nearest size that way whose shape is within 1 % of `aspect`, or the nearest one at all when no
// size is. None when the window cannot grow or shrink any more.
std::optional<WindowRatio> stepKeepingAspect(const WindowRatio &window, int step, double aspect,
                                             const CanvasSize &ref, int hDiv = 40, int vDiv = 40);

// The largest rectangle of `aspect` inside `window`, centred, with every edge on a whole pixel of
// the canvas. A window that holds no whole pixel comes back as it was. The result is a tuple.
WindowRatio fitToAspect(const WindowRatio &window, const CanvasSize &ref, double aspect);

} // namespace kiv::core
