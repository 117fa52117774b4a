// A layout package (.mvpak) read back: its layouts as edit-data records, from the zip's bytes.
#pragma once

#include "core/custom_layout.hpp"

#include <cstddef>
#include <cstdint>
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

struct ImportedPackage {
    std::string baseName;            // B, the archive's one top folder
    core::CustomLayoutList layouts;  // numbered from 1 in layout.json's order
    // One line per layout whose thumbnail did not give the canvas size (1920 x 1080 was used).
    std::vector<std::string> canvasNotes;

    std::vector<core::CustomLayoutPtr> records() const;
};

// Reads a package: exactly one top folder B holding B/layout.json, every entry name a plain
// relative path inside it. Each layout becomes a record named as the editor names it (B + digits
// becomes "cmv" + digits), with list-form windows and the canvas size its large thumbnail shows.
// Anything refused gives nullopt and a one-line reason; no entry is inflated past its cap.
std::optional<ImportedPackage> readLayoutPackage(std::span<const std::uint8_t> bytes, std::string *error);

// "" when every canvas size was recovered, else one line for the user saying how many were not.
std::string canvasSummary(const ImportedPackage &package);

} // namespace kiv::formats
