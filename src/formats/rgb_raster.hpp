// An 8-bit RGB picture in memory: three bytes per pixel, rows top to bottom, no padding.
#pragma once

#include "formats/thumbnail_settings.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kiv::formats {

// Holds a picture as one contiguous byte vector that the sizes describe, with the row accessors
// turning a row number into an offset. Code writing to the fields directly must keep the vector
// length equal to width * height * 3, as the accessors check no bounds.
struct RgbRaster {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 3 bytes

    RgbRaster() = default;
    RgbRaster(int w, int h, const Rgb &fill) : width(w), height(h)
    {
        const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(fill.r), static_cast<std::uint8_t>(fill.g),
                                     static_cast<std::uint8_t>(fill.b)};
        const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
        // Both sizes must be 0 or more, since the casts would turn a negative one into a huge
        // count.
        pixels.resize(rowBytes * static_cast<std::size_t>(h));
        // With no rows the vector is empty, so the height test keeps this from writing into it.
        for (std::size_t i = 0; i < rowBytes && h > 0; i += 3)
            std::memcpy(pixels.data() + i, rgb, 3);
        for (int y = 1; y < h; ++y)
            std::memcpy(row(y), pixels.data(), rowBytes);
    }

    std::uint8_t *row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3; }
    const std::uint8_t *row(int y) const
    {
        return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
    }
    Rgb at(int x, int y) const
    {
        const std::uint8_t *p = row(y) + static_cast<std::size_t>(x) * 3;
        return {p[0], p[1], p[2]};
    }

    friend bool operator==(const RgbRaster &, const RgbRaster &) = default;
};

} // namespace kiv::formats
