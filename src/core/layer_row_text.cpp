// Texts of the window layer list rows.
#include "core/layer_row_text.hpp"

#include "core/float_text.hpp"
#include "core/rounding.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kiv::core {

namespace {

// Truncation toward zero for values that fit a pixel number; empty otherwise (NaN, huge). A value
// that misses a whole pixel by rounding only (1920 x 123 / 1920 is 122.99999999999999) is that
// pixel: an edge stored exactly as X / W shows X.
std::optional<long long> pixel(double v)
{
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18)
        return std::nullopt;
    const double nearest = std::round(v);
    if (std::fabs(v - nearest) <= 1e-9 * std::max(1.0, std::fabs(v)))
        return static_cast<long long>(nearest);
    return truncate(v);
}

} // namespace

std::optional<PixelExtent> windowPixelExtent(const WindowRatio &ratio, const CanvasSize &ref)
{
    const double W = static_cast<double>(ref.width);
    const double H = static_cast<double>(ref.height);
    const auto vsx = pixel(W * ratio.x0());
    const auto vsy = pixel(H * ratio.y0());
    const auto vex = pixel(W * ratio.x1() - 1);
    const auto vey = pixel(H * ratio.y1() - 1);
    if (!vsx || !vsy || !vex || !vey)
        return std::nullopt;
    return PixelExtent{*vsx, *vsy, *vex - *vsx + 1, *vey - *vsy + 1};
}

LayerRowText layerRowText(int index, const WindowRatio &ratio, const CanvasSize &ref)
{
    LayerRowText row;
    row.window = std::to_string(index + 1);

    std::string a = NO_ASPECT_TEXT;
    if (const auto px = windowPixelExtent(ratio, ref)) {
        const long long vex = px->x + px->width - 1;
        const long long vey = px->y + px->height - 1;
        row.size = std::to_string(px->width) + "x" + std::to_string(px->height);
        row.coordinate = "(" + std::to_string(px->x) + "," + std::to_string(px->y) + ")-(" + std::to_string(vex)
            + "," + std::to_string(vey) + ")";
        // A window less than one monitor pixel high has no aspect value.
        if (px->height != 0)
            a = pythonFloatRepr(
                roundHalfEven(static_cast<double>(px->width) / static_cast<double>(px->height), 2));
    } else {
        row.size = "-";
        row.coordinate = "-";
    }
    const std::string b = pythonFloatRepr(roundHalfEven(ratio.x1() - ratio.x0(), 5));
    const std::string c = pythonFloatRepr(roundHalfEven(ratio.y1() - ratio.y0(), 5));
    row.aspect = "[" + a + "]:(" + b + "," + c + ")";
    return row;
}

} // namespace kiv::core
