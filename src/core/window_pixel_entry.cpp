// Checking typed window numbers.
#include "core/window_pixel_entry.hpp"

#include <array>

namespace kiv::core {

PixelEntry pixelEntryOf(const WindowRatio &window, const CanvasSize &ref)
{
    const auto px = windowPixelExtent(window, ref);
    // With no extent to show, all four fields stay empty; windowFromPixels would answer such an
    // entry with Missing for X.
    if (!px)
        return {};
    return {px->x, px->y, px->width, px->height};
}

std::variant<WindowRatio, PixelEntryError> windowFromPixels(const PixelEntry &entry, const CanvasSize &ref,
                                                           const WindowRatio &previous)
{
    using E = PixelEntryError;
    const std::array<std::pair<const std::optional<long long> *, PixelField>, 4> fields{{
        {&entry.x, PixelField::X},
        {&entry.y, PixelField::Y},
        {&entry.width, PixelField::Width},
        {&entry.height, PixelField::Height},
    }};
    // The fields are tested in the order X, Y, Width, Height and the first fault is returned, so
    // the reads below never meet an empty field.
    for (const auto &[value, field] : fields) {
        if (!*value)
            return E{E::Missing, field};
        if (**value < 0)
            return E{E::OutsideMonitor, field};
    }
    const long long x = *entry.x, y = *entry.y, w = *entry.width, h = *entry.height;
    if (w < 1)
        return E{E::UnderOnePixel, PixelField::Width};
    if (h < 1)
        return E{E::UnderOnePixel, PixelField::Height};
    // Compared as whole numbers: the window's far edge may lie on the monitor's edge, not past it.
    if (x >= ref.width)
        return E{E::OutsideMonitor, PixelField::X};
    // Subtracting avoids the overflow that x + w could reach with huge typed numbers. At x = 1900
    // on a width of 1920, 20 passes and 21 is refused.
    if (w > ref.width - x)
        return E{E::OutsideMonitor, PixelField::Width};
    if (y >= ref.height)
        return E{E::OutsideMonitor, PixelField::Y};
    if (h > ref.height - y)
        return E{E::OutsideMonitor, PixelField::Height};

    // The checks above leave both sizes greater than 0, so the divisions are defined.
    const double W = double(ref.width), H = double(ref.height);
    // The mask starts at 0 and unchanged values get their bit back: {0, 0, 1, 1} with mask 15,
    // halved in width, becomes {0, 0, 0.5, 1} with mask 11.
    WindowRatio window{{double(x) / W, double(y) / H, double(x + w) / W, double(y + h) / H}, previous.form, 0};
    for (std::size_t i = 0; i < 4; ++i)
        if (window.v[i] == previous.v[i])
            window.wholeMask = std::uint8_t(window.wholeMask | (previous.wholeMask & (1u << i)));
    return window;
}

} // namespace kiv::core
