// A zip archive held in memory, read through its central directory: the entries' names and sizes,
// and each entry's bytes, stored or deflated, checked against its CRC. Plain C++ on zlib; every
// offset and length is checked against the bytes before it is used.
//
// As strict as the trusted readers (Python's zipfile, libzip): each entry's local header must
// agree with its central record (name; method, sizes and CRC where the local header states them),
// no two entries' bytes may overlap nor reach into the central directory, a name flagged UTF-8
// must be UTF-8, and a "version needed" or a flag bit this reader cannot honour is refused.
// Comments, data descriptors and the 64-bit records are read as zip tools write them. Every
// reason names the entry and what is wrong, with names shown as text (never raw bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kiv::formats {

struct ZipReadEntry {
    // UTF-8: a name neither flagged UTF-8 nor valid UTF-8 is read as code page 437, as zip tools
    // do; like theirs, a name ends at a NUL byte.
    std::string name;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localHeaderOffset = 0;
    std::uint64_t dataOffset = 0; // where the entry's data starts, past its local header
};

class ZipReader {
public:
    enum class Failure { NotZip, Damaged, TooManyEntries };

    // The archive's entries in central-directory order, each checked against its local header.
    // Nullopt and why: no end record at all, a damaged archive (with a reason such as
    // `entry "P/a.png": local header names "../a.png"`), or more than `maxEntries` entries (none
    // of them read).
    static std::optional<ZipReader> open(std::span<const std::uint8_t> bytes, std::size_t maxEntries,
                                         Failure *failure, std::string *error);

    const std::vector<ZipReadEntry> &entries() const { return m_entries; }

    // The entry's bytes, exactly the size it declares and never more (a lying size stops the
    // inflating there); callers check that size against what they will hold first. Nullopt and a
    // reason ("cannot open NAME: ...", "cannot read NAME: ...", "NAME does not hold the N bytes it
    // declares", "NAME declares N bytes, more than its M compressed bytes can inflate to") with
    // the name as `shownName`.
    std::optional<std::string> read(const ZipReadEntry &entry, const std::string &shownName,
                                    std::string *error) const;

private:
    explicit ZipReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::span<const std::uint8_t> m_bytes;
    std::vector<ZipReadEntry> m_entries;
};

} // namespace kiv::formats
