// PNG decoding through libpng's progressive reader, fed from memory: the rows arrive as the image
// stream is inflated, and libpng ends the stream at the first byte past the last row (the rest is
// checked against its CRC, never inflated). Only the chunks that make the pixels are handled.
#include "formats/png_reader.hpp"

#include "formats/utf8.hpp"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>

namespace kiv::formats {

namespace {

std::nullopt_t fail(std::string *error, std::string why)
{
    if (error)
        *error = std::move(why);
    return std::nullopt;
}

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// An ancillary chunk (text, colour profile, ...) is never inflated: none of them changes the
// pixels this reader makes, and a compressed one could cost as much as the picture.
constexpr png_alloc_size_t kChunkMallocMax = 1u << 20;
constexpr png_uint_32 kChunkCacheMax = 64;

// What the callbacks share with readPng. Lives outside the setjmp frame's registers.
struct Decode {
    std::size_t maxPixels = 0;
    std::string error;
    bool tooLarge = false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::size_t rowBytes = 0;
    int channels = 0;
    std::vector<std::uint8_t> rows; // as libpng gives them: RGB or RGBA, eight bits
    std::uint64_t inflated = 0;
    bool interlaced = false;
    png_uint_32 rowsGiven = 0; // rows of a picture that is not interlaced
    bool complete = false;     // every row of every pass has come
    bool ended = false;
    std::size_t heldBytes = 0; // libpng's own memory
    std::size_t peakBytes = 0;
};

Decode &decodeOf(png_structp png)
{
    return *static_cast<Decode *>(png_get_progressive_ptr(png));
}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    auto *decode = static_cast<Decode *>(png_get_error_ptr(png));
    if (decode->error.empty())
        decode->error = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// libpng's memory, counted so that a test and the benchmark can see what a picture cost: each
// block carries its size in front of it.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

png_voidp allocate(png_structp png, png_alloc_size_t size)
{
    auto *block = static_cast<unsigned char *>(std::malloc(size + kBlockHeader));
    if (!block)
        return nullptr;
    *reinterpret_cast<std::size_t *>(block) = size;
    auto *d = static_cast<Decode *>(png_get_mem_ptr(png));
    d->heldBytes += size;
    d->peakBytes = std::max(d->peakBytes, d->heldBytes);
    return block + kBlockHeader;
}

void release(png_structp png, png_voidp pointer)
{
    if (!pointer)
        return;
    auto *block = static_cast<unsigned char *>(pointer) - kBlockHeader;
    static_cast<Decode *>(png_get_mem_ptr(png))->heldBytes -= *reinterpret_cast<std::size_t *>(block);
    std::free(block);
}

void onInfo(png_structp png, png_infop info)
{
    Decode &d = decodeOf(png);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    d.width = width;
    d.height = height;
    d.interlaced = interlace != PNG_INTERLACE_NONE;
    if (width == 0 || height == 0 || width > d.maxPixels / height) {
        d.tooLarge = true;
        png_error(png, "too large");
    }
    if (depth == 16)
        png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0 && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    d.channels = png_get_channels(png, info);
    d.rowBytes = png_get_rowbytes(png, info);
    if ((d.channels != 3 && d.channels != 4) || d.rowBytes != std::size_t(width) * std::size_t(d.channels))
        png_error(png, "unexpected pixel layout");
    d.rows.assign(d.rowBytes * height, 0);
}

void onRow(png_structp png, png_bytep row, png_uint_32 number, int)
{
    Decode &d = decodeOf(png);
    if (!row || number >= d.height)
        return;
    png_progressive_combine_row(png, d.rows.data() + std::size_t(number) * d.rowBytes, row);
    d.inflated += d.rowBytes;
    if (!d.interlaced && ++d.rowsGiven == d.height)
        d.complete = true;
}

void onEnd(png_structp png, png_infop)
{
    Decode &d = decodeOf(png);
    d.ended = true;
    // An image stream that ends early is not an error to the progressive reader; the pass
    // number shows whether every pass was read.
    if (d.interlaced && png_get_current_pass_number(png) >= 7)
        d.complete = true;
}

// libpng's state lives in these two; they are made before the jump point and freed after it.
struct PngHandles {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngHandles() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Runs the decoder over the bytes; false when libpng stopped with an error.
bool run(PngHandles &h, std::span<const std::uint8_t> bytes)
{
    if (setjmp(png_jmpbuf(h.png)))
        return false;
    // Feeding stops at the end chunk; a picture whose rows are complete before more image data
    // follows has that data checked (CRC) but not inflated.
    constexpr std::size_t kPiece = 64 * 1024;
    for (std::size_t at = 0; at < bytes.size() && !decodeOf(h.png).ended; at += kPiece) {
        const std::size_t n = std::min(kPiece, bytes.size() - at);
        png_process_data(h.png, h.info, const_cast<png_bytep>(bytes.data() + at), n);
    }
    return true;
}

} // namespace

std::optional<PngSize> pngSize(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR"))
        return std::nullopt;
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
               (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
    };
    return PngSize{be32(16), be32(20)};
}

std::optional<RgbImage> readPng(std::span<const std::uint8_t> bytes, std::size_t maxPixels, std::string *error,
                                PngReadStats *stats)
{
    const std::string unreadable = "not a readable PNG picture: ";
    if (bytes.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return fail(error, unreadable + "no PNG signature");

    Decode decode;
    decode.maxPixels = maxPixels;
    PngHandles h;
    h.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &decode, onError, onWarning, &decode, allocate, release);
    if (!h.png)
        return fail(error, unreadable + "out of memory");
    h.info = png_create_info_struct(h.png);
    if (!h.info)
        return fail(error, unreadable + "out of memory");
    png_set_keep_unknown_chunks(h.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(h.png, kChunkMallocMax);
    png_set_chunk_cache_max(h.png, kChunkCacheMax);
    png_set_progressive_read_fn(h.png, &decode, onInfo, onRow, onEnd);

    const bool ran = run(h, bytes);
    if (stats) {
        stats->inflatedBytes += decode.inflated;
        stats->peakDecoderBytes = std::max(stats->peakDecoderBytes, decode.peakBytes);
    }
    if (decode.tooLarge)
        return fail(error, "the picture's size " + std::to_string(decode.width) + " x " +
                               std::to_string(decode.height) + " is out of range");
    if (!ran)
        return fail(error, unreadable + shownText(decode.error));
    if (!decode.ended || decode.rows.empty())
        return fail(error, unreadable + "it is cut short");
    if (!decode.complete)
        return fail(error, unreadable + "its image data ends before its last row");

    RgbImage out;
    out.width = static_cast<int>(decode.width);
    out.height = static_cast<int>(decode.height);
    if (decode.channels == 3) {
        out.pixels = std::move(decode.rows);
        return out;
    }
    // An alpha channel is composed on black.
    out.pixels.resize(std::size_t(decode.width) * decode.height * 3);
    for (std::size_t p = 0, n = std::size_t(decode.width) * decode.height; p < n; ++p) {
        const std::uint8_t *in = decode.rows.data() + p * 4;
        for (int c = 0; c < 3; ++c)
            out.pixels[p * 3 + std::size_t(c)] = static_cast<std::uint8_t>((in[c] * in[3] + 127) / 255);
    }
    return out;
}

} // namespace kiv::formats
