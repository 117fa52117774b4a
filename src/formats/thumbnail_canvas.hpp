// The canvas size of an exported layout, recovered from its large thumbnail.
#pragma once

#include "core/custom_layout.hpp"
#include "formats/png_reader.hpp"

#include <optional>
#include <string>

namespace kiv::formats {

// The reference row taken for an aspect: the size most monitors of that aspect have.
struct UsualCanvas {
    int aspectH;
    int aspectV;
    int width;
    int height;
};
inline constexpr UsualCanvas USUAL_CANVAS_SIZES[] = {
    {16, 9, 1920, 1080},
    {16, 10, 1920, 1200},
    {4, 3, 1024, 768},
    {5, 4, 1280, 1024},
};

// What an import uses where a thumbnail tells nothing.
inline constexpr core::CanvasSize FALLBACK_CANVAS{1920, 1080, core::SeqForm::Tuple};

// The export letter-boxes the monitor into a 200 x 120 picture with 5-pixel margins; the monitor
// is the box of pixels that differ from the background (the picture's corner). Its edges match
// one aspect's box within a pixel, and that aspect's usual size is returned. A picture of another
// size, without a monitor, or whose monitor matches no aspect gives nullopt and a reason.
std::optional<core::CanvasSize> canvasFromThumbnail(const RgbImage &image, std::string *why);

} // namespace kiv::formats
