// The layout package writer on plain standard C++: name checks, the work folder, thumbnails,
// layout.json and the zip. The editor reaches it through layout_package.hpp; mvlayout calls it
// directly and so loads no Qt.
#pragma once

#include "core/custom_layout.hpp"
#include "formats/thumbnail_settings.hpp"
#include "formats/thumbnail_sizes.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace kiv::formats {

// B of a package path: its file name without its last extension (UTF-8).
std::string packageBaseNameUtf8(const std::filesystem::path &packagePath);

// isPlainFileName (layout_package.hpp) on valid UTF-8 text.
bool isPlainFileNameUtf8(std::string_view name);

// The work folder of a package named B: TEMP (else the platform's temporary folder), the
// application folder, then B.
std::filesystem::path packageWorkFolderPath(std::string_view baseName);

// exportLayoutPackage (layout_package.hpp) with a file-system path and a UTF-8 reason.
bool writeLayoutPackage(const core::CustomLayoutList &list, const ThumbnailSettings &settings,
                        const std::filesystem::path &packagePath, std::string *error);

} // namespace kiv::formats
