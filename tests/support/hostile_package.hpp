// Test and benchmark helper: layout packages made to cost an import as much as they can, built
// field by field (plain C++ on zlib) so that nothing refuses to write them.
#pragma once

#include "support/png_build.hpp"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hostile {

inline void put(std::string &out, std::uint64_t v, int size)
{
    for (int i = 0; i < size; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string rawDeflate(const std::string &data)
{
    z_stream s{};
    deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&s, static_cast<uLong>(data.size())) + 16, '\0');
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(out.size() - s.avail_out);
    deflateEnd(&s);
    return out;
}

// A zip archive of these entries in order, deflated (a name ending in "/" is an empty folder).
inline std::string zipOf(const std::vector<std::pair<std::string, std::string>> &entries)
{
    std::string out;
    std::string central;
    for (const auto &[name, data] : entries) {
        const bool folder = !name.empty() && name.back() == '/';
        const std::string packed = folder ? std::string() : rawDeflate(data);
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef *>(data.data()), static_cast<uInt>(data.size())));
        const std::uint64_t offset = out.size();
        auto common = [&](std::string &to) {
            put(to, 20, 2);
            put(to, 0, 2);
            put(to, folder ? 0 : 8, 2);
            put(to, 0, 4);
            put(to, crc, 4);
            put(to, packed.size(), 4);
            put(to, data.size(), 4);
            put(to, name.size(), 2);
            put(to, 0, 2);
        };
        put(out, 0x04034b50, 4);
        common(out);
        out += name;
        out += packed;
        put(central, 0x02014b50, 4);
        put(central, 20, 2);
        common(central);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 4);
        put(central, offset, 4);
        central += name;
    }
    const std::uint64_t centralAt = out.size();
    out += central;
    put(out, 0x06054b50, 4);
    put(out, 0, 4);
    put(out, entries.size(), 2);
    put(out, entries.size(), 2);
    put(out, central.size(), 4);
    put(out, centralAt, 4);
    put(out, 0, 2);
    return out;
}

// layout.json of `layouts` layouts of `windows` windows each, every one naming `thumbnail`.
inline std::string layoutJson(int layouts, int windows, const std::string &thumbnail)
{
    std::string json = "{\"mv_layout\": [";
    for (int n = 0; n < layouts; ++n) {
        json += n ? ", " : "";
        json += "{\"name\": \"P" + std::to_string(n + 1) + "\", \"window\": " + std::to_string(windows) +
                ", \"layout\": [";
        for (int w = 0; w < windows; ++w)
            json += std::string(w ? ", " : "") + "[0, 0, 0.5, 0.5]";
        json += "], \"thumbnail\": \"" + thumbnail + "\"}";
    }
    return json + "]}";
}

// The "IDAT bomb": `layouts` layouts that all name one 200 x 120 thumbnail whose image stream
// inflates to `streamBytes` bytes (1 GB makes a package of about 2 KB).
inline std::string idatBombPackage(int layouts, std::uint64_t streamBytes)
{
    const std::uint64_t rows = 120ull * (200 * 3 + 1);
    return zipOf({{"P/", ""},
                  {"P/images/", ""},
                  {"P/images/bomb.png", png_build::idatBomb(200, 120, streamBytes > rows ? streamBytes - rows : 0)},
                  {"P/layout.json", layoutJson(layouts, 1, "bomb.png")}});
}

} // namespace hostile
