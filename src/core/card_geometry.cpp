// Card placement and the rectangles drawn on a card.
#include "core/card_geometry.hpp"

#include "core/rounding.hpp"

#include <algorithm>
#include <cmath>

namespace kiv::core {

namespace {

// Python-style floor division and modulo, so that placement is defined for every card number.
long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    // C++ division drops the fraction toward zero, so an inexact quotient with operands of
    // opposite sign comes out one too high: -1 / 3 gives 0 and is lowered to -1.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// For a positive b the result lies in 0 .. b - 1 even when a is negative: floorMod(-1, 3) is -1 -
// (-1) * 3 = 2.
long long floorMod(long long a, long long b) { return a - floorDiv(a, b) * b; }

// Truncates a canvas coordinate, keeping absurd fractions from a file inside a drawable range.
long long truncCoordinate(double v)
{
    constexpr double LIMIT = 1e9;
    // The clamp comes before the conversion, since a double too large for long long has no defined
    // integer value.
    return truncate(std::clamp(v, -LIMIT, LIMIT));
}

} // namespace

long long cardColumns(long long canvasWidth)
{
    // The minimum of 1 also keeps cardPosition from dividing by zero.
    return std::max<long long>(1, floorDiv(canvasWidth, card::TILE_W));
}

CardPlacement cardPosition(long long cardNumber, long long canvasWidth)
{
    const long long columns = cardColumns(canvasWidth);
    // Cards count from 1 but columns and rows from 0. On a canvas 800 wide there are 3 columns, so
    // card 5 has index 4, column 1 and row 1, and its body starts at (260, 146).
    const long long column = floorMod(cardNumber - 1, columns);
    const long long row = floorDiv(cardNumber - 1, columns);

    CardRect body;
    body.x0 = card::START_X + card::GAP_X + card::TILE_W * column;
    body.y0 = card::START_Y + card::GAP_Y + card::TILE_H * row;
    body.x1 = body.x0 + card::CARD_W;
    body.y1 = body.y0 + card::CARD_H;

    const CardRect shadow{body.x0 + card::SHADOW_GAP, body.y0 + card::SHADOW_GAP,
                          body.x1 + card::SHADOW_GAP, body.y1 + card::SHADOW_GAP};
    return {body, shadow};
}

CardRect monitorRect(const CardRect &body)
{
    const long long x0 = body.x0 + card::MONITOR_LEFT;
    const long long y0 = body.y0 + card::MONITOR_TOP;
    // The far corner is inclusive, hence the - 1: on card 1 the monitor covers x 28 to 227, which
    // is 200 pixels.
    return {x0, y0, x0 + card::MONITOR_W - 1, y0 + card::MONITOR_H - 1};
}

std::optional<CardRect> windowRectOnCard(const CardRect &body, const WindowRatio &window)
{
    for (double f : window.v)
        if (!std::isfinite(f))
            return std::nullopt;
    const double left = static_cast<double>(body.x0 + card::MONITOR_LEFT);
    const double top = static_cast<double>(body.y0 + card::MONITOR_TOP);
    const double w = static_cast<double>(card::MONITOR_W);
    const double h = static_cast<double>(card::MONITOR_H);
    return CardRect{truncCoordinate(left + w * window.x0()), truncCoordinate(top + h * window.y0()),
                    truncCoordinate(left + w * window.x1()), truncCoordinate(top + h * window.y1())};
}

} // namespace kiv::core
