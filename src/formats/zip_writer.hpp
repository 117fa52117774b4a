// A zip archive of stored (uncompressed) entries, laid out as pieces that point at the callers'
// bytes: the archive reaches the disk in one gathered write, without being copied together first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::formats {

// One entry: a folder (name ending in "/", no data) or a file's bytes, with the time it was last
// changed (seconds since the epoch, written as local time the way zip tools read it).
struct StoredZipEntry {
    std::string name; // UTF-8, "/"-separated
    std::string_view data;
    bool folder = false;
    std::int64_t mtime = 0;
};

// The archive in write order. `pieces` points into `headers` and into the entries' data, which
// must outlive it.
struct StoredZip {
    std::string headers;
    std::vector<std::string_view> pieces;
};

// Lays out the entries in their order: local headers, data, central directory. Names that are not
// ASCII carry the UTF-8 flag. Nullopt and a reason when the archive would need the 64-bit
// extension (4 GiB, 65,535 entries), which this package never needs.
std::optional<StoredZip> layOutStoredZip(const std::vector<StoredZipEntry> &entries, std::string *error);

} // namespace kiv::formats
