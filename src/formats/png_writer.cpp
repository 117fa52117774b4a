// PNG encoding: colour count, palette packing, row filters, deflate and the chunk frame.
#include "formats/png_writer.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace kiv::formats {

namespace {

void putBigEndian(std::string &out, std::uint32_t v)
{
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    out.append(bytes, 4);
}

void putChunk(std::string &out, const char type[4], const std::string &data)
{
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto *p = reinterpret_cast<const Bytef *>(out.data() + start);
    putBigEndian(out, static_cast<std::uint32_t>(crc32(0, p, static_cast<uInt>(out.size() - start))));
}

std::uint32_t packed(const std::uint8_t *p)
{
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

bool sameAsRowAbove(const RgbRaster &raster, int y)
{
    const std::size_t bytes = static_cast<std::size_t>(raster.width) * 3;
    return y > 0 && std::memcmp(raster.row(y), raster.row(y - 1), bytes) == 0;
}

// The distinct colours in order of first appearance, or false when there are more than 256.
bool collectPalette(const RgbRaster &raster, std::vector<std::uint32_t> *palette)
{
    for (int y = 0; y < raster.height; ++y) {
        if (sameAsRowAbove(raster, y))
            continue;
        std::uint32_t last = 0xFFFFFFFF;
        const std::uint8_t *p = raster.row(y);
        for (int x = 0; x < raster.width; ++x, p += 3) {
            const std::uint32_t c = packed(p);
            if (c == last)
                continue;
            last = c;
            if (std::find(palette->begin(), palette->end(), c) != palette->end())
                continue;
            if (palette->size() == 256)
                return false;
            palette->push_back(c);
        }
    }
    return true;
}

// One row as the image stores it: palette indices packed `depth` bits each, or the RGB bytes.
void encodeRow(const RgbRaster &raster, int y, const std::vector<std::uint32_t> &palette, int depth,
               std::string &row)
{
    const std::uint8_t *src = raster.row(y);
    if (palette.empty()) {
        row.assign(reinterpret_cast<const char *>(src), static_cast<std::size_t>(raster.width) * 3);
        return;
    }
    row.assign((static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(depth) + 7) / 8, '\0');
    std::uint32_t lastColour = 0xFFFFFFFF;
    unsigned index = 0;
    for (int x = 0; x < raster.width; ++x, src += 3) {
        const std::uint32_t c = packed(src);
        if (c != lastColour) {
            index = static_cast<unsigned>(std::find(palette.begin(), palette.end(), c) - palette.begin());
            lastColour = c;
        }
        const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(depth);
        row[bit / 8] = static_cast<char>(static_cast<unsigned char>(row[bit / 8]) | (index << (8 - depth - bit % 8)));
    }
}

// Rows as PNG wants them before deflate: a filter byte, then the row's bytes. A row equal to the
// one above gets the Up filter (all zeros, which deflate squeezes to almost nothing).
std::string filteredRows(const RgbRaster &raster, const std::vector<std::uint32_t> &palette, int depth)
{
    std::string out;
    std::string row;
    for (int y = 0; y < raster.height; ++y) {
        if (sameAsRowAbove(raster, y)) {
            out += '\2';
            out.append(row.size(), '\0');
            continue;
        }
        encodeRow(raster, y, palette, depth, row);
        out += '\0';
        out += row;
    }
    return out;
}

// The fastest level: flat pictures of a few colours shrink almost as well at it.
std::string deflated(const std::string &raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("deflate failed"); // only on memory exhaustion
    out.resize(size);
    return out;
}

} // namespace

std::string encodePng(const RgbRaster &raster)
{
    std::vector<std::uint32_t> palette;
    if (!collectPalette(raster, &palette))
        palette.clear();
    const bool indexed = !palette.empty();
    const int depth = !indexed ? 8 : palette.size() <= 2 ? 1 : palette.size() <= 4 ? 2 : palette.size() <= 16 ? 4 : 8;

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(raster.width));
    putBigEndian(header, static_cast<std::uint32_t>(raster.height));
    header += static_cast<char>(depth);
    header += static_cast<char>(indexed ? 3 : 2); // palette or RGB
    header.append(3, '\0');                        // deflate, adaptive filters, no interlace
    putChunk(png, "IHDR", header);
    if (indexed) {
        std::string plte;
        for (std::uint32_t c : palette) {
            plte += static_cast<char>(c >> 16);
            plte += static_cast<char>(c >> 8);
            plte += static_cast<char>(c);
        }
        putChunk(png, "PLTE", plte);
    }
    putChunk(png, "IDAT", deflated(filteredRows(raster, palette, depth)));
    putChunk(png, "IEND", {});
    return png;
}

} // namespace kiv::formats
