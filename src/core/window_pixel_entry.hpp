// Typed window numbers: X, Y, Width and Height in monitor pixels checked against the monitor and
// turned into exact fractions.
#pragma once

#include "core/custom_layout.hpp"
#include "core/layer_row_text.hpp"

#include <optional>
#include <variant>

namespace kiv::core {

enum class PixelField { X, Y, Width, Height };

// What the user typed; an empty field is empty here.
struct PixelEntry {
    std::optional<long long> x;
    std::optional<long long> y;
    std::optional<long long> width;
    std::optional<long long> height;
};

// Why an entry was refused, and the field to put right.
struct PixelEntryError {
    enum Kind {
        Missing,        // the field is empty
        UnderOnePixel,  // a width or height of 0
        OutsideMonitor, // the window would reach past the monitor's right or bottom edge
    };
    Kind kind = Missing;
    PixelField field = PixelField::X;
    friend bool operator==(const PixelEntryError &, const PixelEntryError &) = default;
};

// The numbers a window shows when the entry opens.
PixelEntry pixelEntryOf(const WindowRatio &window, const CanvasSize &ref);

// The window for `entry` on a monitor of size `ref`: x0 = X / W, x1 = (X + Width) / W, and the
// same down the height, so every value lies in [0, 1]. It keeps the list or tuple form of
// `previous`, and the whole-number mark of each value that stays the same.
std::variant<WindowRatio, PixelEntryError> windowFromPixels(const PixelEntry &entry, const CanvasSize &ref,
                                                           const WindowRatio &previous);

} // namespace kiv::core
