// The monitor, windows and caption texts of a layout card.
#include "core/card_face.hpp"

#include "core/letter_box.hpp"
#include "core/rounding.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kiv::core {

namespace {

// Truncates a canvas coordinate, keeping absurd fractions from a file inside a drawable range.
long long truncCoordinate(double v)
{
    // Clamping comes before the conversion, because a double beyond the integer's range has no
    // valid integer value. Clamping does not remove NaN, so cardWindowRect rejects it beforehand.
    constexpr double LIMIT = 1e9;
    return truncate(std::clamp(v, -LIMIT, LIMIT));
}

// Terms of a ratio this small still read as an aspect.
constexpr long long SMALL_TERM = 32;

} // namespace

// A record without a layout, without a size or with a side of zero or less gets the default
// CanvasSize.
CanvasSize cardCanvasSize(const CustomLayout &record)
{
    if (record.layout && record.layout->canvasSize && record.layout->canvasSize->width > 0 &&
        record.layout->canvasSize->height > 0)
        return *record.layout->canvasSize;
    return CanvasSize{};
}

CardRect cardMonitorRect(const CardRect &body, const CanvasSize &size)
{
    // Checked again here because a caller may pass a size that did not come from cardCanvasSize.
    const CanvasSize drawn = size.width > 0 && size.height > 0 ? size : CanvasSize{};
    const LetterBox box = letterBox(int(card::PICTURE_W), int(card::PICTURE_H), 0, 0, double(drawn.width),
                                    double(drawn.height));
    // The box was computed from origin 0, 0, so it is now moved to the picture's place within the
    // card.
    const long long x0 = body.x0 + card::PICTURE_LEFT;
    const long long y0 = body.y0 + card::PICTURE_TOP;
    return {x0 + box.left, y0 + box.top, x0 + box.right, y0 + box.bottom};
}

std::optional<CardRect> cardWindowRect(const CardRect &monitor, const WindowRatio &window)
{
    // One NaN or infinite edge drops the whole window.
    for (double f : window.v)
        if (!std::isfinite(f))
            return std::nullopt;
    const double left = double(monitor.x0);
    const double top = double(monitor.y0);
    // Both monitor edges are inclusive, hence the 1. From 10 to 109 the width is 100, so fraction
    // 0.5 lands on 60.
    const double w = double(monitor.x1 - monitor.x0 + 1);
    const double h = double(monitor.y1 - monitor.y0 + 1);
    return CardRect{truncCoordinate(left + w * window.x0()), truncCoordinate(top + h * window.y0()),
                    truncCoordinate(left + w * window.x1()), truncCoordinate(top + h * window.y1())};
}

std::string cardTitle(long long number, const std::optional<std::string> &name)
{
    std::string title = std::to_string(number);
    if (name && !name->empty())
        title += "  " + *name;
    return title;
}

std::string canvasSizeText(const CanvasSize &size)
{
    return std::to_string(size.width) + " \u00d7 " + std::to_string(size.height);
}

std::optional<std::string> aspectText(const CanvasSize &size)
{
    if (size.width <= 0 || size.height <= 0)
        return std::nullopt;
    // Both sides are positive here, so the divisor is at least 1. 1920 by 1080 divides by 120 to
    // 16:9.
    const long long g = std::gcd(size.width, size.height);
    const long long a = size.width / g;
    const long long b = size.height / g;
    // 1920 by 1200 reduces to 8:5, which is shown under its customary name.
    if (a == 8 && b == 5)
        return "16:10";
    // 2560 by 1080 reduces to 64:27 and 3440 by 1440 to 43:18. This must precede the SMALL_TERM
    // test, which would reject both.
    if ((a == 64 && b == 27) || (a == 43 && b == 18))
        return "21:9";
    // 1366 by 768 reduces to 683:384, so it gets no text.
    if (a > SMALL_TERM || b > SMALL_TERM)
        return std::nullopt;
    return std::to_string(a) + ":" + std::to_string(b);
}

} // namespace kiv::core
