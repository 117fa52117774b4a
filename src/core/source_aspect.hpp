// The shape of the video a window shows (16:9, 16:10, 4:3 or free), its text form and how far a
// window's shape is from it.
#pragma once

#include "core/custom_layout.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kiv::core {

enum class SourceAspect { Wide16x9, Wide16x10, Standard4x3, Free };

// A window whose width / height differs from the source's by more than this share is off.
constexpr double ASPECT_TOLERANCE = 0.01;

// "16:9", "16:10", "4:3" or "free".
std::string sourceAspectText(SourceAspect aspect);
std::optional<SourceAspect> parseSourceAspect(std::string_view text);
// Width / height of the source; none for free.
std::optional<double> sourceAspectValue(SourceAspect aspect);

// Width / height of `window` in the canvas' pixels (its exact edges, not rounded); none when it
// has no height or a value is not a finite number.
std::optional<double> windowAspect(const WindowRatio &window, const CanvasSize &canvas);

// True when the window's shape is more than 1 % off `aspect` (never for free).
bool offAspect(const WindowRatio &window, const CanvasSize &canvas, SourceAspect aspect);

} // namespace kiv::core
