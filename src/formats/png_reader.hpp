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

// The width and height a PNG's header states, or nullopt where the bytes do not start as a PNG;
// nothing is inflated.
struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
std::optional<PngSize> pngSize(std::span<const std::uint8_t> bytes);

// What a decode cost: the bytes of rows inflated from the image stream, and the most memory the
// decoder held at once (the rows given back are not counted).
struct PngReadStats {
    std::uint64_t inflatedBytes = 0;
    std::size_t peakDecoderBytes = 0;
};

// Decodes a PNG of at most `maxPixels` pixels into RGB (an alpha channel is composed on black:
// each channel times alpha). Anything else, and a picture larger than that, gives nullopt and a
// one-line reason; the size is checked from the header before a single row is inflated, and the
// image stream is inflated only as far as the last row (data past it is never inflated).
// Ancillary chunks (text, colour profiles) are skipped unread. `stats`, where given, is added to.
std::optional<RgbImage> readPng(std::span<const std::uint8_t> bytes, std::size_t maxPixels,
                                std::string *error, PngReadStats *stats = nullptr);

} // namespace kiv::formats
