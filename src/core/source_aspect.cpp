// Source aspect names and the off-aspect test.
#include "core/source_aspect.hpp"

#include <cmath>

namespace kiv::core {

// Turns source aspects into text and numbers and tests a window's pixel shape against them.
// offAspect takes the wanted ratio from sourceAspectValue and the actual one from windowAspect;
// Free has no ratio and ends the test early.
std::string sourceAspectText(SourceAspect aspect)
{
    switch (aspect) {
    case SourceAspect::Wide16x9:
        return "16:9";
    case SourceAspect::Wide16x10:
        return "16:10";
    case SourceAspect::Standard4x3:
        return "4:3";
    case SourceAspect::Free:
        break;
    }
    return "free";
}

std::optional<SourceAspect> parseSourceAspect(std::string_view text)
{
    // Compares with what sourceAspectText gives, so both directions stay in step; the match is
    // exact and case-sensitive.
    for (SourceAspect a : {SourceAspect::Wide16x9, SourceAspect::Wide16x10, SourceAspect::Standard4x3,
                           SourceAspect::Free})
        if (text == sourceAspectText(a))
            return a;
    return std::nullopt;
}

std::optional<double> sourceAspectValue(SourceAspect aspect)
{
    switch (aspect) {
    case SourceAspect::Wide16x9:
        return 16.0 / 9.0;
    case SourceAspect::Wide16x10:
        return 16.0 / 10.0;
    case SourceAspect::Standard4x3:
        return 4.0 / 3.0;
    case SourceAspect::Free:
        break;
    }
    return std::nullopt;
}

std::optional<double> windowAspect(const WindowRatio &window, const CanvasSize &canvas)
{
    const double w = (window.x1() - window.x0()) * static_cast<double>(canvas.width);
    const double h = (window.y1() - window.y0()) * static_cast<double>(canvas.height);
    // Also rejects zero and reversed extents, so the division gets positive finite numbers.
    if (!std::isfinite(w) || !std::isfinite(h) || !(h > 0) || !(w > 0))
        return std::nullopt;
    return w / h;
}

bool offAspect(const WindowRatio &window, const CanvasSize &canvas, SourceAspect aspect)
{
    const auto target = sourceAspectValue(aspect);
    if (!target)
        return false;
    const auto shape = windowAspect(window, canvas);
    // A window without a shape cannot show the source undistorted either.
    if (!shape)
        return true;
    // The difference is relative: on a 1920 x 1080 canvas a full-height window 1901 pixels wide
    // still passes as 16:9, while one of 1900 is 1.04 % off.
    return std::fabs(*shape / *target - 1.0) > ASPECT_TOLERANCE;
}

} // namespace kiv::core
