// The zip reader: the end record (also its 64-bit form), the central directory and local headers,
// stored and deflated data. Reasons use the words zip tools use for the same faults.
#include "formats/zip_reader.hpp"

#include "formats/pickle_text.hpp"
#include "formats/zip_format.hpp"
#include "formats/utf8.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace kiv::formats {

namespace {

using namespace zip_format;

// Deflate cannot expand data more than about 1032 times.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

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

std::string_view asText(std::span<const std::uint8_t> raw)
{
    return {reinterpret_cast<const char *>(raw.data()), raw.size()};
}

// The name as zip tools show it: UTF-8 where flagged or valid, else code page 437; it ends at a
// NUL byte. A name flagged UTF-8 that is not is refused before this.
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

// A name for a reason: quoted, on one line, valid UTF-8.
std::string quoted(std::string_view name)
{
    return "\"" + shownText(name) + "\"";
}

// The 64-bit values of an entry, from its extra field, for those of `values` (in the field's
// order) that its header leaves at their maximum; false when the field is missing or short.
bool readZip64Extra(std::span<const std::uint8_t> extra, std::initializer_list<std::uint64_t *> values)
{
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        const auto id = static_cast<std::uint16_t>(le(extra, at, 2));
        const std::size_t length = static_cast<std::size_t>(le(extra, at + 2, 2));
        if (at + 4 + length > extra.size())
            return false;
        if (id == kZip64Extra) {
            std::size_t field = at + 4;
            const std::size_t end = field + length;
            for (std::uint64_t *value : values) {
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

// The flag bits this reader honours: encryption (refused when the entry is read), the deflate
// options, the data descriptor and the UTF-8 name. Any other bit (compressed patched data, strong
// encryption, a masked local header, a reserved bit) changes what the bytes mean in ways it does
// not know.
constexpr std::uint16_t kHonouredFlags = kEncryptedFlag | 0x0002 | 0x0004 | kDataDescriptorFlag | kUtf8NameFlag;

// The highest "version needed to extract" the zip format knows (6.3); the upper byte
// is left to the writer's system, as zip tools do.
constexpr unsigned kHighestKnownVersion = 63;

std::string flagBitName(int bit)
{
    switch (bit) {
    case 4: return " (enhanced deflating)";
    case 5: return " (compressed patched data)";
    case 6: return " (strong encryption)";
    case 12: return " (enhanced compression)";
    case 13: return " (masked local header)";
    default: return " (reserved)";
    }
}

struct CentralDirectory {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t count = 0;
};

// Why the disk fields of an end record do not describe a single-disk archive, or "". A split
// archive is named only where at least two fields say so; one odd field is damage.
std::string diskFaults(const char *record, std::uint64_t thisDisk, std::uint64_t directoryDisk,
                       std::uint64_t entriesHere, std::uint64_t entries)
{
    const int odd = int(thisDisk != 0) + int(directoryDisk != 0) + int(entriesHere != entries);
    if (odd == 0)
        return "";
    if (odd >= 2)
        return std::string("the ") + record + " describes an archive split over several disks, which is not supported";
    const std::string at = std::string("the ") + record + " is damaged: ";
    if (thisDisk != 0)
        return at + "its disk number is " + std::to_string(thisDisk) + " where its other fields describe one disk";
    if (directoryDisk != 0)
        return at + "it places the central directory on disk " + std::to_string(directoryDisk) +
               " where its other fields describe one disk";
    return at + "it counts " + std::to_string(entriesHere) + " entries on this disk but " +
           std::to_string(entries) + " in all";
}

// The central directory that the end record at `end` describes, taking the 64-bit end record
// where the short one points to it; nullopt when the record does not fit the archive.
std::optional<CentralDirectory> centralDirectory(std::span<const std::uint8_t> bytes, std::size_t end,
                                                 std::string *why)
{
    // The comment may be followed by other bytes, but may not run past the archive (libzip).
    if (const std::uint64_t comment = le(bytes, end + 20, 2); comment > bytes.size() - end - kEndSize) {
        *why = "the end record's comment of " + std::to_string(comment) + " bytes runs past the end of the archive";
        return std::nullopt;
    }
    if (std::string fault = diskFaults("end record", le(bytes, end + 4, 2), le(bytes, end + 6, 2),
                                       le(bytes, end + 8, 2), le(bytes, end + 10, 2));
        !fault.empty()) {
        *why = fault;
        return std::nullopt;
    }
    CentralDirectory cd{le(bytes, end + 16, 4), le(bytes, end + 12, 4), le(bytes, end + 10, 2)};
    std::uint64_t endOfDirectory = end;
    const bool wants64 = cd.count == 0xFFFF || cd.size == 0xFFFFFFFFu || cd.offset == 0xFFFFFFFFu;
    if (wants64 && end >= 20 && le(bytes, end - 20, 4) == kEnd64Locator) {
        const std::size_t locator = end - 20;
        // The disk that holds the 64-bit end record, and the number of disks (some writers put 0).
        const std::uint64_t recordDisk = le(bytes, locator + 4, 4);
        const std::uint64_t disks = le(bytes, locator + 16, 4);
        if (recordDisk != 0 && disks > 1) {
            *why = "the 64-bit end record locator describes an archive split over several disks, which is not supported";
            return std::nullopt;
        }
        if (recordDisk != 0 || disks > 1) {
            *why = "the 64-bit end record locator is damaged: " +
                   (recordDisk != 0 ? "it places the 64-bit end record on disk " + std::to_string(recordDisk)
                                    : "it counts " + std::to_string(disks) + " disks") +
                   " where its other field describes one disk";
            return std::nullopt;
        }
        const std::uint64_t at = le(bytes, locator + 8, 8);
        if (!fits(bytes, at, 56) || at + 56 > locator || le(bytes, at, 4) != kEnd64) {
            *why = "the 64-bit end record is missing or damaged";
            return std::nullopt;
        }
        if (std::string fault = diskFaults("64-bit end record", le(bytes, at + 16, 4), le(bytes, at + 20, 4),
                                           le(bytes, at + 24, 8), le(bytes, at + 32, 8));
            !fault.empty()) {
            *why = fault;
            return std::nullopt;
        }
        cd = {le(bytes, at + 48, 8), le(bytes, at + 40, 8), le(bytes, at + 32, 8)};
        endOfDirectory = at;
    }
    if (cd.offset > endOfDirectory || cd.size > endOfDirectory - cd.offset) {
        *why = "the central directory (" + std::to_string(cd.size) + " bytes at offset " +
               std::to_string(cd.offset) + ") does not lie before the end record";
        return std::nullopt;
    }
    if (cd.count > cd.size / kCentralHeaderSize) {
        *why = "the end record counts " + std::to_string(cd.count) + " entries, more than the central directory's " +
               std::to_string(cd.size) + " bytes can hold";
        return std::nullopt;
    }
    return cd;
}

// Where an entry's bytes end: its data, and the data descriptor after it (12 bytes at least)
// where its local header announces one.
struct EntryRange {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::size_t index = 0;
};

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
    std::vector<EntryRange> ranges;
    ranges.reserve(static_cast<std::size_t>(cd->count));
    std::uint64_t at = cd->offset;
    const std::uint64_t cdEnd = cd->offset + cd->size;
    for (std::uint64_t i = 0; i < cd->count; ++i) {
        const std::string record = "central record " + std::to_string(i + 1);
        if (at + kCentralHeaderSize > cdEnd)
            return damaged(record + " runs past the end of the central directory");
        if (le(bytes, at, 4) != kCentralHeader)
            return damaged(record + " does not start with its signature");
        const std::uint64_t nameLength = le(bytes, at + 28, 2);
        const std::uint64_t extraLength = le(bytes, at + 30, 2);
        const std::uint64_t commentLength = le(bytes, at + 32, 2);
        const std::uint64_t next = at + kCentralHeaderSize + nameLength + extraLength + commentLength;
        if (next > cdEnd)
            return damaged(record + " runs past the end of the central directory");
        ZipReadEntry entry;
        const auto versionNeeded = static_cast<unsigned>(le(bytes, at + 6, 2) & 0xFF);
        entry.flags = static_cast<std::uint16_t>(le(bytes, at + 8, 2));
        entry.method = static_cast<std::uint16_t>(le(bytes, at + 10, 2));
        entry.crc = static_cast<std::uint32_t>(le(bytes, at + 16, 4));
        entry.compressedSize = le(bytes, at + 20, 4);
        entry.size = le(bytes, at + 24, 4);
        entry.localHeaderOffset = le(bytes, at + 42, 4);
        const std::size_t nameAt = static_cast<std::size_t>(at + kCentralHeaderSize);
        const auto rawName = bytes.subspan(nameAt, static_cast<std::size_t>(nameLength));
        if ((entry.flags & kUtf8NameFlag) && !pickle_text::validUtf8(rawName.data(), rawName.size()))
            return damaged("entry " + std::to_string(i + 1) + " " + quoted(asText(rawName)) +
                           ": its name is flagged UTF-8 but is not UTF-8");
        entry.name = entryName(rawName, entry.flags);
        const std::string named = "entry " + quoted(entry.name);
        if (versionNeeded > kHighestKnownVersion)
            return damaged(named + " needs zip version " + std::to_string(versionNeeded / 10) + "." +
                           std::to_string(versionNeeded % 10) + " to extract, later than any this reader knows");
        const bool wants64 = entry.size == 0xFFFFFFFFu || entry.compressedSize == 0xFFFFFFFFu
            || entry.localHeaderOffset == 0xFFFFFFFFu;
        if (wants64
            && !readZip64Extra(bytes.subspan(nameAt + static_cast<std::size_t>(nameLength),
                                             static_cast<std::size_t>(extraLength)),
                               {&entry.size, &entry.compressedSize, &entry.localHeaderOffset}))
            return damaged(named + ": its 64-bit sizes are missing from its central record");

        // The local header: where the central record says, before the central directory, and
        // saying the same.
        const std::uint64_t local = entry.localHeaderOffset;
        if (local > cd->offset || cd->offset - local < kLocalHeaderSize || le(bytes, local, 4) != kLocalHeader)
            return damaged(named + ": no local header at offset " + std::to_string(local));
        const auto localFlags = static_cast<std::uint16_t>(le(bytes, local + 6, 2));
        if (const std::uint16_t unknown = (entry.flags | localFlags) & ~kHonouredFlags) {
            int bit = 0;
            while (!(unknown & (1u << bit)))
                ++bit;
            return damaged(named + ": flag bit " + std::to_string(bit) + flagBitName(bit) + " is not supported");
        }
        const std::uint64_t localNameLength = le(bytes, local + 26, 2);
        const std::uint64_t localExtraLength = le(bytes, local + 28, 2);
        entry.dataOffset = local + kLocalHeaderSize + localNameLength + localExtraLength;
        if (entry.dataOffset > cd->offset)
            return damaged(named + ": its local header runs into the central directory");
        const auto localName = bytes.subspan(static_cast<std::size_t>(local + kLocalHeaderSize),
                                             static_cast<std::size_t>(localNameLength));
        if (!std::equal(localName.begin(), localName.end(), rawName.begin(), rawName.end()))
            return damaged(named + ": local header names " + quoted(entryName(localName, entry.flags)));
        const auto localMethod = static_cast<std::uint16_t>(le(bytes, local + 8, 2));
        if (localMethod != entry.method)
            return damaged(named + ": local header gives compression method " + std::to_string(localMethod) +
                           ", the central directory " + std::to_string(entry.method));
        // With a data descriptor the local header may leave the CRC and sizes at zero.
        const bool descriptor = localFlags & kDataDescriptorFlag;
        const auto localCrc = static_cast<std::uint32_t>(le(bytes, local + 14, 4));
        std::uint64_t localCompressed = le(bytes, local + 18, 4);
        std::uint64_t localSize = le(bytes, local + 22, 4);
        if (localSize == 0xFFFFFFFFu || localCompressed == 0xFFFFFFFFu)
            readZip64Extra(bytes.subspan(static_cast<std::size_t>(local + kLocalHeaderSize + localNameLength),
                                         static_cast<std::size_t>(localExtraLength)),
                           {&localSize, &localCompressed});
        auto differs = [&](std::uint64_t localValue, std::uint64_t centralValue) {
            return localValue != centralValue && !(descriptor && localValue == 0);
        };
        if (differs(localCrc, entry.crc)) {
            char text[64];
            std::snprintf(text, sizeof text, "CRC %08x, the central directory %08x", localCrc, entry.crc);
            return damaged(named + ": local header gives " + text);
        }
        if (differs(localCompressed, entry.compressedSize))
            return damaged(named + ": local header gives a compressed size of " + std::to_string(localCompressed) +
                           " bytes, the central directory " + std::to_string(entry.compressedSize));
        if (differs(localSize, entry.size))
            return damaged(named + ": local header gives a size of " + std::to_string(localSize) +
                           " bytes, the central directory " + std::to_string(entry.size));
        const std::uint64_t dataEnd = entry.dataOffset + entry.compressedSize + (descriptor ? kDataDescriptorMinSize : 0);
        if (entry.compressedSize > cd->offset || dataEnd > cd->offset)
            return damaged(named + ": its data runs into the central directory");
        ranges.push_back({local, dataEnd, reader.m_entries.size()});
        reader.m_entries.push_back(std::move(entry));
        at = next;
    }

    // The records fill the central directory exactly, as in libzip (Python's zipfile reads
    // records for as long as the directory lasts, whatever the count says).
    if (at != cdEnd)
        return damaged("the central directory holds " + std::to_string(cdEnd - at) + " bytes past its " +
                       std::to_string(cd->count) + " records");

    // No byte may belong to two entries: a zip bomb makes many entries of one stream.
    std::sort(ranges.begin(), ranges.end(), [](const EntryRange &a, const EntryRange &b) { return a.start < b.start; });
    for (std::size_t k = 1; k < ranges.size(); ++k)
        if (ranges[k].start < ranges[k - 1].end) {
            const std::size_t first = std::min(ranges[k - 1].index, ranges[k].index);
            const std::size_t second = std::max(ranges[k - 1].index, ranges[k].index);
            return damaged("entries " + quoted(reader.m_entries[first].name) + " and " +
                           quoted(reader.m_entries[second].name) + " overlap");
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

    // open() placed the data before the central directory; an entry made elsewhere is checked.
    if (!fits(m_bytes, entry.dataOffset, entry.compressedSize))
        return fail(cannotOpen + "its data lies outside the archive");
    const auto *data = m_bytes.data() + entry.dataOffset;

    // A declared size the data cannot hold is refused before anything is made of that size.
    if (entry.method == kStored && entry.compressedSize != entry.size)
        return fail(doesNotHold);
    if (entry.method == kDeflated && entry.size > entry.compressedSize * kMaxDeflateRatio + 64)
        return fail(shownName + " declares " + std::to_string(entry.size) + " bytes, more than its " +
                    std::to_string(entry.compressedSize) + " compressed bytes can inflate to");

    std::string out;
    if (entry.method == kStored) {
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
