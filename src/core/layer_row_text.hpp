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

// A window in monitor pixels: its first pixel and its size, as its row shows them.
struct PixelExtent {
    long long x = 0;
    long long y = 0;
    long long width = 0;
    long long height = 0;
    friend bool operator==(const PixelExtent &, const PixelExtent &) = default;
};

// The pixels of window `ratio` on a monitor of size `ref`; empty when a value is not a finite
// number (or too large for a pixel number). The layer row, the canvas's size label and the
// number entry all show these, so they always agree.
std::optional<PixelExtent> windowPixelExtent(const WindowRatio &ratio, const CanvasSize &ref);

// Text shown in place of the width / height of a window less than one monitor pixel high.
inline constexpr const char *NO_ASPECT_TEXT = "-";

// Row of window `index` with fractions `ratio` on a monitor of size `ref`.
// A window that covers no whole monitor pixel row shows "[-]" as its aspect; values that are not
// finite numbers show "-" in the pixel columns.
LayerRowText layerRowText(int index, const WindowRatio &ratio, const CanvasSize &ref);

} // namespace kiv::core
