// What a press or a band on the layout editor's canvas picks: the window (and corner mark) under
// the pointer, the windows a band touches, the frame around a group and a drag's offset.
#pragma once

#include "core/editor_geometry.hpp"
#include "core/window_arrange.hpp"

#include <array>
#include <optional>
#include <vector>

namespace kiv::core {

// Corner marks are drawn, and preferred by a press, in this order.
inline constexpr std::array<Corner, 4> CORNER_ORDER{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};

// A window's body or one of its corner marks.
struct WindowPart {
    int index = 0;
    std::optional<Corner> corner;
    friend bool operator==(const WindowPart &, const WindowPart &) = default;
};

// Chooses among the window parts under a press, given topmost first. The previously selected
// window wins wherever it is among them (with its first corner mark in CORNER_ORDER under the
// press, if any); otherwise the topmost part. None when nothing is under the press.
std::optional<WindowPart> pickWindowPart(const std::vector<WindowPart> &topmostFirst, std::optional<int> previous);

// A rectangle on the canvas from two corners in any order.
struct CanvasBand {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};
CanvasBand bandBetween(CanvasPoint a, CanvasPoint b);

// Every window whose drawn rectangle touches the band (edges included), in index order.
WindowSelection windowsTouchingBand(const std::vector<CanvasRect> &drawn, const CanvasBand &band);

// The frame drawn around a selected group: the union of its drawn rectangles widened by `gap`.
// None for an empty selection.
std::optional<CanvasRect> groupFrame(const std::vector<CanvasRect> &drawn, const WindowSelection &selection, double gap);

// How far a drag from `from` to `to` went, as fractions of the monitor frame.
struct FractionOffset {
    double dx = 0.0;
    double dy = 0.0;
};
FractionOffset dragFraction(const OutFrame &frame, CanvasPoint from, CanvasPoint to);

// The pointer moved far enough from an empty press to start a band.
bool bandStarts(CanvasPoint press, CanvasPoint now, double distance);

} // namespace kiv::core
