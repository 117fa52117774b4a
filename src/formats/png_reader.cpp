// PNG decoding through libpng's simplified interface.
#include "formats/png_reader.hpp"

#include <png.h>

namespace kiv::formats {

namespace {

std::nullopt_t fail(std::string *error, std::string why)
{
    if (error)
        *error = std::move(why);
    return std::nullopt;
}

} // namespace

std::optional<RgbImage> readPng(std::span<const std::uint8_t> bytes, std::size_t maxPixels,
                                std::string *error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return fail(error, std::string("not a readable PNG picture: ") + image.message);
    if (image.width == 0 || image.height == 0 ||
        static_cast<std::size_t>(image.width) > maxPixels / image.height) {
        const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
        png_image_free(&image);
        return fail(error, "the picture's size " + size + " is out of range");
    }
    image.format = PNG_FORMAT_RGB;
    RgbImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr))
        return fail(error, std::string("not a readable PNG picture: ") + image.message);
    return out;
}

} // namespace kiv::formats
