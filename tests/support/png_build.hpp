// Test helper: PNG files written chunk by chunk (plain C++ on zlib), in any colour type, depth and
// interlacing, and with image streams longer than the picture (an "IDAT bomb").
#pragma once

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace png_build {

inline void putBigEndian(std::string &out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

inline std::string chunk(std::string_view type, std::string_view data)
{
    std::string out;
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type) + std::string(data);
    out += body;
    putBigEndian(out, static_cast<std::uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef *>(body.data()), static_cast<uInt>(body.size()))));
    return out;
}

inline std::string signature()
{
    return std::string("\x89PNG\r\n\x1a\n", 8);
}

inline std::string header(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace)
{
    std::string ihdr;
    putBigEndian(ihdr, width);
    putBigEndian(ihdr, height);
    ihdr += static_cast<char>(depth);
    ihdr += static_cast<char>(colourType);
    ihdr += '\0'; // deflate
    ihdr += '\0'; // adaptive filtering
    ihdr += static_cast<char>(interlace);
    return chunk("IHDR", ihdr);
}

inline std::string zlibOf(std::string_view raw, int level = 9)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(raw.data()),
              static_cast<uLong>(raw.size()), level);
    out.resize(size);
    return out;
}

// The samples of one pixel (1 to 4 of them, each below 2^depth).
using Samples = std::function<std::vector<std::uint32_t>(std::uint32_t x, std::uint32_t y)>;

// The filtered (filter type 0) rows of a picture, Adam7-interlaced where asked.
inline std::string rawRows(std::uint32_t width, std::uint32_t height, int depth, int colourType, bool interlaced,
                           const Samples &samples)
{
    static const int x0[7] = {0, 4, 0, 2, 0, 1, 0}, y0[7] = {0, 0, 4, 0, 2, 0, 1};
    static const int dx[7] = {8, 8, 4, 4, 2, 2, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
    std::string raw;
    const int passes = interlaced ? 7 : 1;
    for (int p = 0; p < passes; ++p) {
        const std::uint32_t sx = interlaced ? x0[p] : 0, sy = interlaced ? y0[p] : 0;
        const std::uint32_t stepX = interlaced ? dx[p] : 1, stepY = interlaced ? dy[p] : 1;
        if (sx >= width || sy >= height)
            continue;
        for (std::uint32_t y = sy; y < height; y += stepY) {
            raw += '\0';
            std::uint32_t bits = 0;
            int used = 0;
            for (std::uint32_t x = sx; x < width; x += stepX) {
                for (std::uint32_t s : samples(x, y)) {
                    if (depth == 16) {
                        raw += static_cast<char>(s >> 8);
                        raw += static_cast<char>(s & 0xFF);
                    } else if (depth == 8) {
                        raw += static_cast<char>(s);
                    } else {
                        bits = (bits << depth) | s;
                        used += depth;
                        if (used == 8) {
                            raw += static_cast<char>(bits);
                            bits = 0;
                            used = 0;
                        }
                    }
                }
            }
            if (used > 0)
                raw += static_cast<char>(bits << (8 - used));
        }
    }
    (void)colourType; // the samples already hold each pixel's channels
    return raw;
}

// A whole PNG: `before` holds chunks between IHDR and IDAT (PLTE, tRNS, text ...).
inline std::string png(std::uint32_t width, std::uint32_t height, int depth, int colourType, bool interlaced,
                       const Samples &samples, const std::string &before = {})
{
    return signature() + header(width, height, depth, colourType, interlaced ? 1 : 0) + before +
           chunk("IDAT", zlibOf(rawRows(width, height, depth, colourType, interlaced, samples))) +
           chunk("IEND", "");
}

// A zlib stream of `zeros` zero bytes, made quickly: deflate's block for a mebibyte of zeros after
// a full flush is always the same, so it is repeated rather than recomputed.
inline std::string zerosStream(std::uint64_t zeros)
{
    constexpr std::uint64_t kBlock = 1u << 20;
    const std::string block(kBlock, '\0');
    auto run = [&](int count, std::vector<std::string> &pieces) {
        z_stream s{};
        deflateInit(&s, 9);
        std::string out(2 * kBlock, '\0');
        for (int i = 0; i <= count; ++i) {
            const bool last = i == count;
            s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.data()));
            s.avail_in = last ? 0 : static_cast<uInt>(kBlock);
            s.next_out = reinterpret_cast<Bytef *>(out.data());
            s.avail_out = static_cast<uInt>(out.size());
            deflate(&s, last ? Z_FINISH : Z_FULL_FLUSH);
            pieces.emplace_back(out.data(), out.size() - s.avail_out);
        }
        deflateEnd(&s);
    };
    const std::uint64_t whole = zeros / kBlock;
    const std::uint64_t rest = zeros % kBlock;
    std::vector<std::string> pieces;
    run(2, pieces); // header + block, block, end and checksum
    std::string out = pieces[0];
    for (std::uint64_t i = 1; i < whole; ++i)
        out += pieces[1];
    if (whole == 0)
        out.resize(2); // the zlib header alone
    if (rest > 0) {
        // The tail: raw deflate of the rest, without its own header and checksum.
        z_stream s{};
        deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        std::string tail(kBlock, '\0');
        s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.data()));
        s.avail_in = static_cast<uInt>(rest);
        s.next_out = reinterpret_cast<Bytef *>(tail.data());
        s.avail_out = static_cast<uInt>(tail.size());
        deflate(&s, Z_FULL_FLUSH);
        out.append(tail.data(), tail.size() - s.avail_out);
        deflateEnd(&s);
    }
    // The final empty block, then the Adler-32 of the zeros: the sum stays 1, the second sum
    // grows by one a byte.
    const std::string &end = pieces[2];
    out += end.substr(0, end.size() - 4);
    putBigEndian(out, static_cast<std::uint32_t>(((zeros % 65521) << 16) | 1));
    return out;
}

// A black RGB picture whose image stream goes on for `extraZeros` bytes past its last row.
inline std::string idatBomb(std::uint32_t width, std::uint32_t height, std::uint64_t extraZeros)
{
    const std::uint64_t rows = std::uint64_t(height) * (std::uint64_t(width) * 3 + 1);
    return signature() + header(width, height, 8, 2, 0) + chunk("IDAT", zerosStream(rows + extraZeros)) +
           chunk("IEND", "");
}

} // namespace png_build
