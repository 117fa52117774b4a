// What a layout card shows inside its body: the monitor in the layout's own aspect, the windows on
// it, and the caption under it (number and name, canvas size, window count).
#pragma once

#include "core/card_geometry.hpp"
#include "core/custom_layout.hpp"

#include <optional>
#include <string>

namespace kiv::core {

namespace card {
// The room the monitor is fitted into, inside the body; the caption lines lie below it.
constexpr long long PICTURE_LEFT = 20;
constexpr long long PICTURE_TOP = 5;
constexpr long long PICTURE_W = CARD_W - 2 * PICTURE_LEFT; // 200
constexpr long long PICTURE_H = 86;
// Top of each caption line inside the body, and the caption's pixel size.
constexpr long long CAPTION_TITLE_Y = 94;
constexpr long long CAPTION_DETAIL_Y = 109;
constexpr int CAPTION_PIXEL_SIZE = 12;
} // namespace card

// The canvas size a card draws: the record's, or the usual 1920 x 1080 when the record has none
// or one that cannot be drawn (a side of zero or less).
CanvasSize cardCanvasSize(const CustomLayout &record);

// The monitor of a card whose body is `body`, fitted into the picture room with the canvas's
// aspect (letterboxed: the room left over is split equally on both sides). Both corners inclusive.
CardRect cardMonitorRect(const CardRect &body, const CanvasSize &size);

// A window on that monitor: fractions of the monitor's drawn size added to its corner, truncated
// toward zero. Non-finite fractions give no rectangle; others are not checked.
std::optional<CardRect> cardWindowRect(const CardRect &monitor, const WindowRatio &window);

// "57  cmv057": the layout number and its name; the number alone when the record has no name.
std::string cardTitle(long long number, const std::optional<std::string> &name);

// "1920 × 1080".
std::string canvasSizeText(const CanvasSize &size);

// The aspect as monitors are sold: the ratio in lowest terms ("16:9", "4:3", "5:4"), with 8:5
// called "16:10" and the ultra-wide 64:27 and 43:18 called "21:9"; none when the lowest terms are
// not small (1366 x 768 is 683:384, which tells nobody anything).
std::optional<std::string> aspectText(const CanvasSize &size);

} // namespace kiv::core
