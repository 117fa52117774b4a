// A layout package (.mvpak) read back: its layouts as edit-data records, from the zip's bytes.
#pragma once

#include "core/custom_layout.hpp"
#include "formats/layout_json_reader.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kiv::formats {

// Caps on what a package may hold: entries in the archive, and the size of one thumbnail (an
// exported one is a few kilobytes). layout.json's cap is kLayoutJsonMaxSize.
inline constexpr std::size_t kPackageMaxEntries = 65536;
inline constexpr long long kPackageMaxFileSize = 256LL * 1024 * 1024;
inline constexpr std::size_t kThumbnailMaxSize = 1024 * 1024;

// What one import may cost in all, whatever the package says: bytes inflated (entries, and the
// image streams of the thumbnails) and thumbnail pixels decoded. An exported package of 80
// layouts needs a few megabytes and 1.9 million pixels.
inline constexpr std::uint64_t kPackageMaxInflatedBytes = 64ull * 1024 * 1024;
inline constexpr std::uint64_t kPackageMaxPixels = 16ull * 1000 * 1000;

// The limits of one import; see LayoutJsonLimits for the layouts and windows, which are checked
// from layout.json before any thumbnail is read.
struct PackageLimits {
    LayoutJsonLimits layouts;
    std::uint64_t maxInflatedBytes = kPackageMaxInflatedBytes;
    std::uint64_t maxPixels = kPackageMaxPixels;
};

// Told how far an import is: `done` of `total` layouts' thumbnails read (0 of N once layout.json
// is read). Returning false stops the import, which is then refused as cancelled.
using PackageProgress = std::function<bool(std::size_t done, std::size_t total)>;

// What an import cost, for the benchmark and the tests.
struct PackageReadCost {
    std::uint64_t inflatedBytes = 0;
    std::uint64_t pixels = 0;
    std::size_t thumbnailsDecoded = 0;
};

struct ImportedPackage {
    std::string baseName;            // B, the archive's one top folder
    core::CustomLayoutList layouts;  // numbered from 1 in layout.json's order
    // One line per layout whose thumbnail did not give the canvas size (1920 x 1080 was used).
    std::vector<std::string> canvasNotes;

    std::vector<core::CustomLayoutPtr> records() const;
};

// Reads a package: exactly one top folder B holding B/layout.json, every entry name a plain
// relative path inside it. Each layout becomes a record named as the editor names it (B + digits
// becomes "cmv" + digits) and titled with the package's own name for it (B + digits), with
// list-form windows and the canvas size its large thumbnail shows.
// Anything refused gives nullopt and a one-line reason; no entry is inflated past its cap, each
// distinct thumbnail is decoded at most once (however many layouts name it), and the whole stays
// within `limits`.
std::optional<ImportedPackage> readLayoutPackage(std::span<const std::uint8_t> bytes, std::string *error,
                                                 const PackageLimits &limits = {},
                                                 const PackageProgress &progress = {},
                                                 PackageReadCost *cost = nullptr);


} // namespace kiv::formats
