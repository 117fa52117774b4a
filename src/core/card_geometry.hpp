// Where a layout card, its shadow, its miniature monitor and its windows sit on the card canvas.
#pragma once

#include "core/custom_layout.hpp"

#include <optional>

namespace kiv::core {

// A rectangle on the card canvas, corners (x0, y0) and (x1, y1) in pixels.
struct CardRect {
    long long x0 = 0;
    long long y0 = 0;
    long long x1 = 0;
    long long y1 = 0;
    friend bool operator==(const CardRect &, const CardRect &) = default;
};

struct CardPlacement {
    CardRect card;
    CardRect shadow;
    friend bool operator==(const CardPlacement &, const CardPlacement &) = default;
};

// The fixed measures of a layout card.
namespace card {
constexpr long long START_X = 0; // top-left corner of the grid on the canvas
constexpr long long START_Y = 0;
constexpr long long CARD_W = 240; // card body
constexpr long long CARD_H = 126;
constexpr long long SHADOW_GAP = 4; // shadow offset right and down
constexpr long long GAP_X = 8;      // between cards, and before the first column and row
constexpr long long GAP_Y = 8;
constexpr long long TILE_W = CARD_W + GAP_X + SHADOW_GAP; // 252
constexpr long long TILE_H = CARD_H + GAP_Y + SHADOW_GAP; // 138
constexpr long long MONITOR_LEFT = 20; // miniature monitor inside the body
constexpr long long MONITOR_TOP = 10;
constexpr long long MONITOR_W = CARD_W - 2 * MONITOR_LEFT; // 200
constexpr long long MONITOR_H = CARD_H - 2 * MONITOR_TOP;  // 106
} // namespace card

// Whole tiles that fit in a canvas of this width. A canvas narrower than one tile still gets one
// column, so cards stack downwards instead of piling up at one spot.
long long cardColumns(long long canvasWidth);

// Card body and shadow of card number `cardNumber` (from 1), filling rows left to right.
CardPlacement cardPosition(long long cardNumber, long long canvasWidth);

// The black miniature monitor of a card whose body is `card`.
CardRect monitorRect(const CardRect &card);

// A window drawn on the monitor of a card: fractions of the 200 x 106 monitor added to the
// monitor's corner and truncated toward zero. Fractions are not checked, so a window may stick out
// of the monitor; only non-finite values, which cannot be drawn at all, give no rectangle.
std::optional<CardRect> windowRectOnCard(const CardRect &card, const WindowRatio &window);

} // namespace kiv::core
