// The zip reader: the end record (also its 64-bit form), the central directory and local headers,
// stored and deflated data. Reasons use the words zip tools use for the same faults.
#include "formats/zip_reader.hpp"

#include "formats/pickle_text.hpp"
#include "formats/zip_format.hpp"
#include "formats/utf8.hpp"

#include <zlib.h>

#include <algorithm>

namespace kiv::formats {

namespace {

using namespace zip_format;

// Deflate cannot expand data more than about 1032 times.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

const char *const kInconsistent = "Zip archive inconsistent";

// Code page 437, the zip format's original name encoding, bytes 0x80 to 0xFF.
constexpr char16_t kCodePage437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Little-endian fields of the archive; callers check the range first.
std::uint64_t le(std::span<const std::uint8_t> bytes, std::uint64_t at, int size)
{
    std::uint64_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | bytes[static_cast<std::size_t>(at) + static_cast<std::size_t>(i)];
    return v;
}

bool fits(std::span<const std::uint8_t> bytes, std::uint64_t at, std::uint64_t length)
{
    return at <= bytes.size() && length <= bytes.size() - at;
}

std::string entryName(std::span<const std::uint8_t> raw, std::uint16_t flags)
{
    const auto nul = std::find(raw.begin(), raw.end(), std::uint8_t{0});
    const std::string name(raw.begin(), nul);
    if ((flags & kUtf8NameFlag) || pickle_text::validUtf8(raw.data(), name.size()))
        return name;
    std::string out;
    for (unsigned char c : name)
        appendUtf8(out, c < 0x80 ? c : kCodePage437[c - 0x80]);
    return out;
}

// The 64-bit sizes and offset of an entry, from its extra field, for those its header leaves at
// their maximum; false when the field is missing or short.
bool readZip64Extra(std::span<const std::uint8_t> extra, ZipReadEntry &entry)
{
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        const auto id = static_cast<std::uint16_t>(le(extra, at, 2));
        const std::size_t length = static_cast<std::size_t>(le(extra, at + 2, 2));
        if (at + 4 + length > extra.size())
            return false;
        if (id == kZip64Extra) {
            std::size_t field = at + 4;
            const std::size_t end = field + length;
            for (std::uint64_t *value : {&entry.size, &entry.compressedSize, &entry.localHeaderOffset}) {
                if (*value != 0xFFFFFFFFu)
                    continue;
                if (field + 8 > end)
                    return false;
                *value = le(extra, field, 8);
                field += 8;
            }
            return true;
        }
        at += 4 + length;
    }
    return false;
}

struct CentralDirectory {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t count = 0;
};

// The central directory that the end record at `end` describes, taking the 64-bit end record
// where the short one points to it; nullopt when the record does not fit the archive.
std::optional<CentralDirectory> centralDirectory(std::span<const std::uint8_t> bytes, std::size_t end,
                                                 std::string *why)
{
    if (le(bytes, end + 4, 2) != 0 || le(bytes, end + 6, 2) != 0
        || le(bytes, end + 8, 2) != le(bytes, end + 10, 2)) {
        *why = "Multi-disk zip archives not supported";
        return std::nullopt;
    }
    CentralDirectory cd{le(bytes, end + 16, 4), le(bytes, end + 12, 4), le(bytes, end + 10, 2)};
    std::uint64_t endOfDirectory = end;
    const bool wants64 = cd.count == 0xFFFF || cd.size == 0xFFFFFFFFu || cd.offset == 0xFFFFFFFFu;
    if (wants64 && end >= 20 && le(bytes, end - 20, 4) == kEnd64Locator) {
        const std::uint64_t at = le(bytes, end - 20 + 8, 8);
        if (!fits(bytes, at, 56) || at + 56 > end - 20 || le(bytes, at, 4) != kEnd64) {
            *why = kInconsistent;
            return std::nullopt;
        }
        if (le(bytes, at + 16, 4) != 0 || le(bytes, at + 20, 4) != 0 || le(bytes, at + 24, 8) != le(bytes, at + 32, 8)) {
            *why = "Multi-disk zip archives not supported";
            return std::nullopt;
        }
        cd = {le(bytes, at + 48, 8), le(bytes, at + 40, 8), le(bytes, at + 32, 8)};
        endOfDirectory = at;
    }
    if (cd.offset > endOfDirectory || cd.size > endOfDirectory - cd.offset
        || cd.count > cd.size / kCentralHeaderSize) {
        *why = kInconsistent;
        return std::nullopt;
    }
    return cd;
}

} // namespace

std::optional<ZipReader> ZipReader::open(std::span<const std::uint8_t> bytes, std::size_t maxEntries,
                                         Failure *failure, std::string *error)
{
    auto refuse = [&](Failure why, const std::string &reason) -> std::optional<ZipReader> {
        *failure = why;
        if (error)
            *error = reason;
        return std::nullopt;
    };
    auto damaged = [&](const std::string &reason) { return refuse(Failure::Damaged, reason); };
    // The end record is the last thing in the archive but for a comment of up to 65,535 bytes,
    // which may itself hold the signature: the last record that describes a central directory
    // inside the archive is the one.
    bool anyEnd = false;
    std::string why;
    std::optional<CentralDirectory> cd;
    if (bytes.size() >= kEndSize) {
        const std::size_t lowest = bytes.size() - kEndSize - std::min<std::size_t>(bytes.size() - kEndSize, 0xFFFF);
        for (std::size_t at = bytes.size() - kEndSize + 1; at-- > lowest && !cd;) {
            if (le(bytes, at, 4) != kEndOfCentralDirectory)
                continue;
            std::string reason;
            cd = centralDirectory(bytes, at, &reason);
            if (!anyEnd)
                why = reason;
            anyEnd = true;
        }
    }
    if (!anyEnd)
        return refuse(Failure::NotZip, "Not a zip archive");
    if (!cd)
        return damaged(why);
    if (cd->count > maxEntries)
        return refuse(Failure::TooManyEntries, "more than " + std::to_string(maxEntries) + " entries");

    ZipReader reader(bytes);
    reader.m_entries.reserve(static_cast<std::size_t>(cd->count));
    std::uint64_t at = cd->offset;
    const std::uint64_t cdEnd = cd->offset + cd->size;
    for (std::uint64_t i = 0; i < cd->count; ++i) {
        if (at + kCentralHeaderSize > cdEnd || le(bytes, at, 4) != kCentralHeader)
            return damaged(kInconsistent);
        const std::uint64_t nameLength = le(bytes, at + 28, 2);
        const std::uint64_t extraLength = le(bytes, at + 30, 2);
        const std::uint64_t commentLength = le(bytes, at + 32, 2);
        const std::uint64_t next = at + kCentralHeaderSize + nameLength + extraLength + commentLength;
        if (next > cdEnd)
            return damaged(kInconsistent);
        ZipReadEntry entry;
        entry.flags = static_cast<std::uint16_t>(le(bytes, at + 8, 2));
        entry.method = static_cast<std::uint16_t>(le(bytes, at + 10, 2));
        entry.crc = static_cast<std::uint32_t>(le(bytes, at + 16, 4));
        entry.compressedSize = le(bytes, at + 20, 4);
        entry.size = le(bytes, at + 24, 4);
        entry.localHeaderOffset = le(bytes, at + 42, 4);
        const std::size_t nameAt = static_cast<std::size_t>(at + kCentralHeaderSize);
        entry.name = entryName(bytes.subspan(nameAt, static_cast<std::size_t>(nameLength)), entry.flags);
        const bool wants64 = entry.size == 0xFFFFFFFFu || entry.compressedSize == 0xFFFFFFFFu
            || entry.localHeaderOffset == 0xFFFFFFFFu;
        if (wants64
            && !readZip64Extra(bytes.subspan(nameAt + static_cast<std::size_t>(nameLength),
                                             static_cast<std::size_t>(extraLength)),
                               entry))
            return damaged(kInconsistent);
        reader.m_entries.push_back(std::move(entry));
        at = next;
    }
    return reader;
}

std::optional<std::string> ZipReader::read(const ZipReadEntry &entry, const std::string &shownName,
                                           std::string *error) const
{
    auto fail = [&](const std::string &why) -> std::optional<std::string> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const std::string cannotOpen = "cannot open " + shownName + ": ";
    const std::string cannotRead = "cannot read " + shownName + ": ";
    const std::string doesNotHold =
        shownName + " does not hold the " + std::to_string(entry.size) + " bytes it declares";
    if (entry.flags & kEncryptedFlag)
        return fail(cannotOpen + "No password provided");
    if (entry.method != kStored && entry.method != kDeflated)
        return fail(cannotOpen + "Compression method not supported");

    const std::uint64_t at = entry.localHeaderOffset;
    if (!fits(m_bytes, at, kLocalHeaderSize) || le(m_bytes, at, 4) != kLocalHeader)
        return fail(cannotOpen + kInconsistent);
    const std::uint64_t dataAt = at + kLocalHeaderSize + le(m_bytes, at + 26, 2) + le(m_bytes, at + 28, 2);
    if (!fits(m_bytes, dataAt, entry.compressedSize))
        return fail(cannotOpen + kInconsistent);
    const auto *data = m_bytes.data() + dataAt;

    // A declared size the data cannot hold is refused before anything is made of that size.
    const std::uint64_t most = entry.method == kStored ? entry.compressedSize
                                                       : entry.compressedSize * kMaxDeflateRatio + 64;
    if (entry.size > most)
        return fail(doesNotHold);

    std::string out;
    if (entry.method == kStored) {
        if (entry.compressedSize != entry.size)
            return fail(doesNotHold);
        out.assign(reinterpret_cast<const char *>(data), static_cast<std::size_t>(entry.size));
    } else {
        // One byte of room past the declared size shows data that inflates to more.
        out.assign(static_cast<std::size_t>(entry.size) + 1, '\0');
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return fail(cannotRead + "Zlib error");
        std::uint64_t inputLeft = entry.compressedSize;
        int result = Z_OK;
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        while (result == Z_OK) {
            if (stream.avail_in == 0 && inputLeft > 0) {
                const auto chunk = static_cast<uInt>(std::min<std::uint64_t>(inputLeft, 1u << 30));
                stream.next_in = const_cast<Bytef *>(data + (entry.compressedSize - inputLeft));
                stream.avail_in = chunk;
                inputLeft -= chunk;
            }
            result = inflate(&stream, Z_NO_FLUSH);
            if (result == Z_BUF_ERROR && stream.avail_in == 0 && inputLeft > 0)
                result = Z_OK;
        }
        const std::uint64_t made = stream.total_out;
        const std::string zlibMessage = stream.msg ? stream.msg : "";
        inflateEnd(&stream);
        if (result == Z_DATA_ERROR || result == Z_MEM_ERROR)
            return fail(cannotRead + "Zlib error" + (zlibMessage.empty() ? "" : ": " + zlibMessage));
        if (made != entry.size)
            return fail(doesNotHold);
        if (result != Z_STREAM_END)
            return fail(cannotRead + "Zlib error: unexpected end of data");
        out.resize(static_cast<std::size_t>(made));
    }
    const auto crc = static_cast<std::uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef *>(out.data()), static_cast<z_size_t>(out.size())));
    if (crc != entry.crc)
        return fail(cannotRead + "CRC error");
    return out;
}

} // namespace kiv::formats
