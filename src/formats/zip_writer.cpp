// The stored-entry zip layout: local headers without data descriptors, a central directory with
// Unix permissions, and its end record.
#include "formats/zip_writer.hpp"

#include "formats/zip_format.hpp"

#include <zlib.h>

#include <algorithm>
#include <ctime>

namespace kiv::formats {

namespace {

using namespace zip_format;

// Builds the archive in passes over the entries. The first writes each local header into `headers`
// and notes where it ends there and where it starts in the archive; the second appends the central
// records from those notes, followed by the end record. The last pass cuts `headers` into views
// and slips each entry's data between them. The data itself is never copied, so positions in
// `headers` and offsets in the archive differ and are tracked separately. Anything that does not
// fit the 16-bit and 32-bit fields ends in nullopt.
constexpr std::uint16_t kMadeByUnix = (3 << 8) | 63; // Unix, zip 6.3
constexpr std::uint16_t kNeededForFile = 10;
constexpr std::uint16_t kNeededForFolder = 20;
// The upper 16 bits hold the Unix mode: a regular file, read and write for everyone.
constexpr std::uint32_t kFileAttributes = 0100666u << 16;
constexpr std::uint32_t kFolderAttributes = 040777u << 16;

// Low byte first, whatever the machine's byte order: 0x1234 is written as 34 12. Bits above the
// lowest 16 are dropped, so callers check ranges beforehand.
void put16(std::string &out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string &out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

bool isAscii(std::string_view s)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // the comparison.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// MS-DOS date and time fields in local time; years outside what they can hold are clamped.
std::pair<std::uint16_t, std::uint16_t> dosDateTime(std::int64_t mtime)
{
    const auto t = static_cast<std::time_t>(mtime);
    std::tm tm {};
#if defined(_WIN32)
    const bool known = localtime_s(&tm, &t) == 0;
#else
    const bool known = localtime_r(&t, &tm) != nullptr;
#endif
    // tm_year counts from 1900, so 80 is 1980. A time the library cannot convert gets the same
    // earliest date.
    if (!known || tm.tm_year < 80) // 1980-01-01 00:00
        return {(1 << 5) | 1, 0};
    if (tm.tm_year > 207) // 2107-12-31 23:59:58
        return {static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31),
                static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29)};
    // Seven bits of years since 1980, four of month, five of day: 2024-03-15 gives (44 << 9) | (3
    // << 5) | 15 = 22639.
    const auto date = static_cast<std::uint16_t>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    // Seconds have five bits and are kept in steps of two, so 31 is stored as 15 and reads back as
    // 30.
    const auto time = static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    return {date, time};
}

std::uint32_t crcOf(std::string_view data)
{
    uLong crc = crc32_z(0L, Z_NULL, 0);
    // crc32_z takes a z_size_t length, where plain crc32 takes a narrower uInt.
    return static_cast<std::uint32_t>(
        crc32_z(crc, reinterpret_cast<const Bytef *>(data.data()), static_cast<z_size_t>(data.size())));
}

// The fields a local header and its central record share, from "version needed" to the lengths.
struct Common {
    std::uint16_t needed, flags, date, time;
    std::uint32_t crc, size;
    std::uint16_t nameLength;
};

void putCommon(std::string &out, const Common &c)
{
    put16(out, c.needed);
    put16(out, c.flags);
    put16(out, kStored);
    // The format puts time before date, the reverse of the order in Common.
    put16(out, c.time);
    put16(out, c.date);
    put32(out, c.crc);
    put32(out, c.size); // compressed
    put32(out, c.size);
    put16(out, c.nameLength);
    put16(out, 0); // no extra field
}

bool fail(std::string *error, const std::string &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

std::optional<StoredZip> layOutStoredZip(const std::vector<StoredZipEntry> &entries, std::string *error)
{
    const std::string tooLarge = "cannot make the archive: it would need the zip64 extension (4 GiB or 65,535 entries)";
    if (entries.size() > 0xFFFF) {
        fail(error, tooLarge);
        return std::nullopt;
    }
    // Each name counts twice because it stands in both the local header and the central record.
    std::size_t headerBytes = kEndSize;
    for (const StoredZipEntry &e : entries)
        headerBytes += kLocalHeaderSize + kCentralHeaderSize + 2 * e.name.size();

    StoredZip zip;
    zip.headers.reserve(headerBytes);
    std::vector<Common> common;
    std::vector<std::uint32_t> offsets;
    std::vector<std::size_t> localEnds; // where each local header ends in `headers`
    common.reserve(entries.size());
    // Position in the finished archive, entry data included, unlike zip.headers.size().
    std::uint64_t offset = 0;
    for (const StoredZipEntry &e : entries) {
        // Checked before the casts below, which would otherwise silently cut the values. `offset`
        // is where this entry starts; what the last entry adds is checked after the central
        // directory is built.
        if (e.name.size() > 0xFFFF || e.data.size() > 0xFFFFFFFFu || offset > 0xFFFFFFFFu) {
            fail(error, tooLarge);
            return std::nullopt;
        }
        const auto [date, time] = dosDateTime(e.mtime);
        // Positional initialisation, so the order must follow the fields of Common. The CRC of no
        // bytes is 0, which lets empty entries skip the call.
        const Common c{e.folder ? kNeededForFolder : kNeededForFile,
                       isAscii(e.name) ? std::uint16_t(0) : kUtf8NameFlag,
                       date,
                       time,
                       e.data.empty() ? 0u : crcOf(e.data),
                       static_cast<std::uint32_t>(e.data.size()),
                       static_cast<std::uint16_t>(e.name.size())};
        put32(zip.headers, kLocalHeader);
        putCommon(zip.headers, c);
        zip.headers += e.name;
        localEnds.push_back(zip.headers.size());
        offsets.push_back(static_cast<std::uint32_t>(offset));
        common.push_back(c);
        // Must add exactly the bytes the pieces will hold for this entry, or every later offset is
        // wrong.
        offset += kLocalHeaderSize + e.name.size() + e.data.size();
    }
    const std::size_t centralStart = zip.headers.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        put32(zip.headers, kCentralHeader);
        put16(zip.headers, kMadeByUnix);
        putCommon(zip.headers, common[i]);
        put16(zip.headers, 0); // comment length
        put16(zip.headers, 0); // disk
        put16(zip.headers, 0); // internal attributes
        put32(zip.headers, entries[i].folder ? kFolderAttributes : kFileAttributes);
        put32(zip.headers, offsets[i]);
        zip.headers += entries[i].name;
    }
    const std::size_t centralSize = zip.headers.size() - centralStart;
    // The central directory's start and its end must both fit 32 bits.
    if (offset > 0xFFFFFFFFu || offset + centralSize > 0xFFFFFFFFu) {
        fail(error, tooLarge);
        return std::nullopt;
    }
    put32(zip.headers, kEndOfCentralDirectory);
    put16(zip.headers, 0); // this disk
    put16(zip.headers, 0); // the central directory's disk
    // The count is written twice: entries on this disk, then entries in total, equal in a
    // single-disk archive.
    put16(zip.headers, static_cast<std::uint32_t>(entries.size()));
    put16(zip.headers, static_cast<std::uint32_t>(entries.size()));
    put32(zip.headers, static_cast<std::uint32_t>(centralSize));
    // After the loop `offset` is just past the last entry's data, where the central directory
    // starts in the archive; centralStart is only its place in `headers`.
    put32(zip.headers, static_cast<std::uint32_t>(offset));
    put16(zip.headers, 0); // no comment

    // Views are taken once `headers` has stopped growing.
    const std::string_view all = zip.headers;
    std::size_t localStart = 0;
    zip.pieces.reserve(2 * entries.size() + 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // With localEnds {40, 90} the slices are bytes 0 to 40 and 40 to 90, each followed by its
        // entry's data.
        zip.pieces.push_back(all.substr(localStart, localEnds[i] - localStart));
        if (!entries[i].data.empty())
            zip.pieces.push_back(entries[i].data);
        localStart = localEnds[i];
    }
    // The central directory and the end record are contiguous, so one piece covers both.
    zip.pieces.push_back(all.substr(centralStart));
    return zip;
}

} // namespace kiv::formats
