// A PNG decoder for pictures that come from outside (package thumbnails), on libpng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kiv::formats {

// 8-bit RGB pixels, row by row, three bytes a pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t *at(int x, int y) const
    {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) * 3;
    }
};

// Decodes a PNG of at most `maxPixels` pixels into RGB (an alpha channel is composed on black).
// Anything else, and a picture larger than that, gives nullopt and a one-line reason; the size is
// checked from the header before a single row is inflated.
std::optional<RgbImage> readPng(std::span<const std::uint8_t> bytes, std::size_t maxPixels,
                                std::string *error);

} // namespace kiv::formats
