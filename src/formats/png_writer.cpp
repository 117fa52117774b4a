// PNG encoding: colour count, palette packing, row filters, deflate and the chunk frame.
#include "formats/png_writer.hpp"

#include <zlib.h>

#include <algorithm>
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

std::uint64_t load64(const std::uint8_t *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The end (exclusive) of the run of pixels of one colour that starts at pixel `x` of a row of
// `width` pixels. Within such a run every byte equals the one three bytes before it, which can be
// checked eight bytes at a time.
int runEnd(const std::uint8_t *row, int x, int width)
{
    std::size_t b = static_cast<std::size_t>(x) * 3 + 3;
    const std::size_t limit = static_cast<std::size_t>(width) * 3;
    while (b + 8 <= limit && load64(row + b) == load64(row + b - 3))
        b += 8;
    while (b < limit && row[b] == row[b - 3])
        ++b;
    return static_cast<int>(b / 3);
}

// The picture as palette indices: the distinct colours in order of first appearance, whether each
// row repeats the one above, and one index byte per pixel of every other row, in row order. False
// when there are more than 256 colours.
struct IndexedPicture {
    std::vector<std::uint32_t> palette;
    std::vector<char> repeatsRowAbove;
    std::vector<std::uint8_t> indices;
};

bool indexPicture(const RgbRaster &raster, IndexedPicture *picture)
{
    const auto width = static_cast<std::size_t>(raster.width);
    picture->repeatsRowAbove.assign(static_cast<std::size_t>(raster.height), 0);
    picture->indices.reserve(width * static_cast<std::size_t>(raster.height));
    for (int y = 0; y < raster.height; ++y) {
        const std::uint8_t *row = raster.row(y);
        if (y > 0 && std::memcmp(row, raster.row(y - 1), width * 3) == 0) {
            picture->repeatsRowAbove[static_cast<std::size_t>(y)] = 1;
            continue;
        }
        for (int x = 0; x < raster.width;) {
            const int end = runEnd(row, x, raster.width);
            const std::uint32_t colour = packed(row + static_cast<std::size_t>(x) * 3);
            auto found = std::find(picture->palette.begin(), picture->palette.end(), colour);
            if (found == picture->palette.end()) {
                if (picture->palette.size() == 256)
                    return false;
                found = picture->palette.insert(found, colour);
            }
            picture->indices.insert(picture->indices.end(), static_cast<std::size_t>(end - x),
                                    static_cast<std::uint8_t>(found - picture->palette.begin()));
            x = end;
        }
    }
    return true;
}

// Index bytes packed `depth` bits each, the leftmost pixel in the high bits, as PNG stores them.
void packIndices(const std::uint8_t *indices, std::size_t count, int depth, std::string &out)
{
    if (depth == 8) {
        out.append(reinterpret_cast<const char *>(indices), count);
        return;
    }
    const std::size_t perByte = static_cast<std::size_t>(8 / depth);
    for (std::size_t i = 0; i < count; i += perByte) {
        unsigned byte = 0;
        for (std::size_t k = 0; k < perByte; ++k)
            byte = (byte << depth) | (i + k < count ? indices[i + k] : 0u);
        out += static_cast<char>(byte);
    }
}

// Rows as PNG wants them before deflate: a filter byte, then the row's bytes. A row equal to the
// one above gets the Up filter (all zeros, which deflate squeezes to almost nothing).
std::string filteredRows(const RgbRaster &raster, const IndexedPicture *picture, int depth)
{
    const auto width = static_cast<std::size_t>(raster.width);
    const std::size_t rowBytes = picture ? (width * static_cast<std::size_t>(depth) + 7) / 8 : width * 3;
    std::string out;
    out.reserve((rowBytes + 1) * static_cast<std::size_t>(raster.height));
    const std::uint8_t *indices = picture ? picture->indices.data() : nullptr;
    for (int y = 0; y < raster.height; ++y) {
        const bool repeats = picture ? picture->repeatsRowAbove[static_cast<std::size_t>(y)] != 0
                                     : y > 0 && std::memcmp(raster.row(y), raster.row(y - 1), width * 3) == 0;
        if (repeats) {
            out += '\2';
            out.append(rowBytes, '\0');
        } else if (picture) {
            out += '\0';
            packIndices(indices, width, depth, out);
            indices += width;
        } else {
            out += '\0';
            out.append(reinterpret_cast<const char *>(raster.row(y)), rowBytes);
        }
    }
    return out;
}

// The fastest level: flat pictures of a few colours shrink almost as well at it. The window and
// the hash table are sized to the picture: zlib's defaults want some 400 KB of tables, made and
// cleared for every thumbnail of a few kilobytes.
std::string deflated(const std::string &raw)
{
    int windowBits = 9;
    while (windowBits < 15 && (std::size_t{1} << windowBits) < raw.size())
        ++windowBits;
    const int memLevel = std::max(1, windowBits - 7);
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate failed"); // only on memory exhaustion
    std::string out(deflateBound(&stream, static_cast<uLong>(raw.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}

} // namespace

std::string encodePng(const RgbRaster &raster)
{
    IndexedPicture picture;
    const bool indexed = indexPicture(raster, &picture) && !picture.palette.empty();
    const std::size_t colours = picture.palette.size();
    const int depth = !indexed ? 8 : colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;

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
        for (std::uint32_t c : picture.palette) {
            plte += static_cast<char>(c >> 16);
            plte += static_cast<char>(c >> 8);
            plte += static_cast<char>(c);
        }
        putChunk(png, "PLTE", plte);
    }
    putChunk(png, "IDAT", deflated(filteredRows(raster, indexed ? &picture : nullptr, depth)));
    putChunk(png, "IEND", {});
    return png;
}

} // namespace kiv::formats
