// The texts of one row of the editor's window layer list.
#pragma once

#include "core/custom_layout.hpp"

#include <optional>
#include <string>

namespace kiv::core {

struct LayerRowText {
    std::string window;     // displayed number, index + 1
    std::string size;       // "480x270": width and height in monitor pixels
    std::string aspect;     // "[1.78]:(0.25,0.25)": width / height, width and height fractions
    std::string coordinate; // "(480,270)-(959,539)": first and last monitor pixel
    friend bool operator==(const LayerRowText &, const LayerRowText &) = default;
};

// Text shown in place of the width / height of a window less than one monitor pixel high.
inline constexpr const char *NO_ASPECT_TEXT = "-";

// The monitor pixels a window covers: its first and last column and row (truncated), none when a
// value is not a finite number. The layer row and the canvas's size label both show this size.
struct WindowPixels {
    long long firstX = 0, firstY = 0, lastX = 0, lastY = 0;
    long long width() const { return lastX - firstX + 1; }
    long long height() const { return lastY - firstY + 1; }
};
std::optional<WindowPixels> windowPixels(const WindowRatio &ratio, const CanvasSize &ref);

// Row of window `index` with fractions `ratio` on a monitor of size `ref`.
// A window that covers no whole monitor pixel row shows "[-]" as its aspect; values that are not
// finite numbers show "-" in the pixel columns.
LayerRowText layerRowText(int index, const WindowRatio &ratio, const CanvasSize &ref);

} // namespace kiv::core
